// The composed keys of the scene session's maps.
#pragma once

#include <string>

namespace scenekey {

// `dictionary`: letters of activity j already placed by its game (j 0..6).
inline std::string answerFoundKey(int j) { return "Answer_found_blue_" + std::to_string(j); }

}  // namespace scenekey
