// The names of the full-screen pages (`currentScreenName`). Only these values are ever set; using
// the constants makes a misspelt screen fail to compile.
#pragma once

#include <string_view>

namespace screen {

inline constexpr std::string_view kHome = "Home";
inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kAbout = "About";
inline constexpr std::string_view kLevelSelect = "LevelSelect";
inline constexpr std::string_view kLevelScrollChooser = "Level_ScrollChooser";  // only overlays and the video show
inline constexpr std::string_view kGameScene = "gamescene";
inline constexpr std::string_view kProfilePicker = "ProfilePicker";    // who is playing, with two or more profiles
inline constexpr std::string_view kParentsCorner = "ParentsCorner";    // the list of children, behind the gate
inline constexpr std::string_view kChildPage = "ParentsCorner_Child";  // one child's page

}  // namespace screen
