// The screen groups of the screen art: each queues the pictures of its screens (one file each).
#pragma once

#include "ui_kit.h"

namespace ag::ui {

void homeScreen(Art& a);      // home (posters, title, logo, round buttons), ui_home_settings.cpp
void optionsScreen(Art& a);   // settings and the start-over popup, ui_home_settings.cpp
void levelScreens(Art& a);    // level choice and the scene screen's level popup, ui_levels_menu.cpp
void menuScreens(Art& a);     // the scene menu, its progress bar, home and level buttons, ui_levels_menu.cpp
void popupScreens(Art& a);    // arrows, replay, end-of-scene popups and the celebration, ui_popups.cpp
void gameScreens(Art& a);     // tiles, word columns, tracing, ui_games.cpp
void grownUpScreens(Art& a);  // parent gate and keyboard, ui_grown_ups.cpp
void aboutScreen(Art& a);     // About, ui_grown_ups.cpp
void crossPromotion(Art& a);  // cross-promotion, ui_cross_sell.cpp
void parentsScreens(Art& a);  // the parents' corner's child page, ui_parents.cpp
void profileScreens(Art& a);  // the picker of who plays and the parents' corner's list, ui_profiles.cpp

}  // namespace ag::ui
