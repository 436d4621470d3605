// The animals a child can have as an avatar, and where their pictures are in the pack. The app, the
// tests and the asset builder (which draws each from the icon of the same name) all use this list.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace avatar {

inline constexpr std::array<std::string_view, 12> kAnimals{"fox",  "panda",   "owl",      "frog",        "lion",    "penguin",
                                                           "koala", "unicorn", "hedgehog", "rabbit-face", "turtle", "elephant"};

inline bool known(std::string_view animal) {
  for (std::string_view a : kAnimals)
    if (a == animal) return true;
  return false;
}

// The avatar drawn large (picker tiles, choice of animals) and small (the corner's rows) alike.
inline std::string picture(std::string_view animal) {
  return "UI/profiles/avatar_" + std::string(known(animal) ? animal : kAnimals[0]);
}

}  // namespace avatar
