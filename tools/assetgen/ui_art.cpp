// The screen art: every picture the screens draw by name (home, settings, level choice, scene menu,
// popups, games, parent gate, keyboard, About, cross-promotion, celebration, profiles, parents' corner), drawn at design size so
// they are sharp on a 2048 x 1536 display. One soft palette and one rounded, "candy" button look:
// the shared shapes are in ui_kit.h, each screen group in a file of its own (ui_screens.h).
#include "ui_art.h"

#include "ui_screens.h"

namespace ag {

void buildUiPictures(const Pack& pack) {
  ui::Art a{pack, {}};
  ui::homeScreen(a);
  ui::optionsScreen(a);
  ui::levelScreens(a);
  ui::menuScreens(a);
  ui::popupScreens(a);
  ui::gameScreens(a);
  ui::grownUpScreens(a);
  ui::aboutScreen(a);
  ui::crossPromotion(a);
  ui::parentsScreens(a);
  ui::profileScreens(a);
  runParallel(a.tasks, pack.jobs);
}

}  // namespace ag
