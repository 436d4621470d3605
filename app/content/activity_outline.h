// The outline of a subscene's activity object in its picture: the parts (rectangles in design units
// of the scene screen, a finger's margin included) where a tap finds the object. The asset builder
// measures them on the drawn picture; the pack holds one file a subscene (respath::activityOutline).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

struct ActivityOutline {
  std::vector<fw::Rect> parts;
  bool contains(fw::Vec2 p) const;
};
using ActivityOutlines = std::array<std::array<ActivityOutline, 3>, 10>;  // [S][N - 1]

// The scene picture's rectangle in design units: wider than a canvas of `canvas` by centerAllign +
// 46.56, centred on it.
inline fw::Rect scenePictureRect(float centerAllign, fw::Vec2 canvas) {
  return {-centerAllign / 2 - 23.28f, 0, centerAllign + canvas.x + 46.56f, canvas.y};
}

// The band of the scene screen where a tap lands on the picture: from y 300 to 200 above the bottom.
inline constexpr float kPictureTapTop = 300;
inline constexpr float kPictureTapBottomGap = 200;

// Reads an outline file's text into `out`; the fault (after "file: ") when the text is not an
// outline of activity word `word`.
std::optional<std::string> parseActivityOutline(const std::string& text, const std::string& word, ActivityOutline& out);
