// The composed keys of the word-columns game's maps.
#pragma once

#include <string>

namespace gamekey {

// `lockDice`: column r (0..3) is locked on its right letter.
inline std::string lockKey(int r) { return "row" + std::to_string(r); }
// `DiceRow`: the letters of column r (1..4).
inline std::string rowKey(int r) { return "DICErow" + std::to_string(r); }
// `DiceColumn`: the scroll position of column c (0..4).
inline std::string columnKey(int c) { return "scrollPositionDICE" + std::to_string(c); }

}  // namespace gamekey
