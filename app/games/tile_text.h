// Small helpers the games share: the tiles' distance from the canvas edges, the open rectangle
// overlap of the drop tests and one letter of a word as text.
#pragma once

#include <algorithm>
#include <string>

#include "platform/geometry.h"

namespace games {

// A letter tile of levels 1 to 3, in design units.
inline constexpr float kTileW = 165, kTileH = 157;

// A tile's home keeps this far from every canvas edge: a tile against the edge is hard to pick up.
inline constexpr float kEdgeClear = 40;
// The corner `at` of a w x h tile moved in, if need be, to keep kEdgeClear from the edges of a
// canvas of canvasW x canvasH.
inline fw::Vec2 clearOfEdges(fw::Vec2 at, float w, float h, float canvasW, float canvasH) {
  return {std::clamp(at.x, kEdgeClear, canvasW - kEdgeClear - w), std::clamp(at.y, kEdgeClear, canvasH - kEdgeClear - h)};
}

// Rectangles that only share an edge do not overlap.
inline bool overlaps(const fw::Rect& a, const fw::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Letter i of `s` as a one-character string, empty outside the word.
inline std::string letterAt(const std::string& s, int i) {
  return i >= 0 && i < static_cast<int>(s.size()) ? std::string(1, s[static_cast<std::size_t>(i)]) : std::string();
}

}  // namespace games
