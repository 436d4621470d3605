// The confetti of the celebration screen: fifteen cells of one 3 x 5 sheet, 12 cells a second,
// picked from the clock, so the loop repeats every 1.25 seconds.
#include <cmath>

#include "app/shell/ui.h"

namespace {

constexpr int kColumns = 3, kCells = 15;
constexpr float kCellWidth = 0.33333334f, kCellHeight = 0.2f;

}  // namespace

// Cells count left to right from the top row; texture coordinates start at the bottom left, so the
// top row's origin is at y 0.8.
void UI::confettiFrame() {
  const int f = static_cast<int>(std::floor(platform.clock.now() * 12)) % kCells;
  const int column = f % kColumns, row = f / kColumns;
  const float x = static_cast<float>(column) / 3, y = 0.8f - 0.2f * static_cast<float>(row);
  Atlas_UV_XY = {x, y};
  Atlas_UV = {x, y, kCellWidth, kCellHeight};
}

// With less motion the celebration shows without its confetti.
void UI::drawConfetti() {
  if (lessMotion()) return;
  confettiAtlas = platform.resources.picture("UI/roadblock/dot-yay-3x5");
  platform.gui.drawPictureUV({403, 1, 1250, 790}, confettiAtlas, {Atlas_UV_XY.x, Atlas_UV_XY.y, Atlas_UV.w, Atlas_UV.h});
}
