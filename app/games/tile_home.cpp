// Where the letter tiles of a new game start, and the cyclic shuffle behind it.
#include <algorithm>
#include <numeric>
#include <vector>

#include "app/games/tile_text.h"
#include "app/shell/ui.h"

namespace {

constexpr float kCellSize = 290, kCellPitch = 292, kCellStart = 10;
constexpr float kTopBandHeight = 280;  // the band the scene's top bar covers

bool overlapsOpen(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

// Cyclic shuffle: element n is swapped with one below it, so no element keeps its place.
void UI::RandomizerArray(std::span<int> arr) {
  for (int n = static_cast<int>(arr.size()) - 1; n >= 1; --n) std::swap(arr[n], arr[platform.random.range(0, n)]);
}

void UI::bluebox(int wordLength) {
  const int cols = AppWidth / static_cast<int>(kCellSize), rows = AppHeight / static_cast<int>(kCellSize);
  const bool threeWide = wordLength % 3 == 0;
  tileCells = 0;
  for (int i = 0; i < cols; ++i) {
    for (int j = 0; j < rows; ++j) {
      const float x = kCellStart + kCellPitch * static_cast<float>(i), y = kCellStart + kCellPitch * static_cast<float>(j);
      if (i == 0 && j == 0) continue;
      if (j == 4 && (threeWide ? (i > 1 && i < 5) : (i > 0 && i < 6))) continue;  // next to the answer row
      if (overlapsOpen(x, y, kCellSize, kCellSize, -BGStretchRatio, 0, static_cast<float>(AppWidth) + 2 * BGStretchRatio,
                       kTopBandHeight))
        continue;
      if (tileCells >= static_cast<int>(TILES.size())) continue;
      TILES[tileCells][0] = x;
      TILES[tileCells][1] = y;
      ++tileCells;
    }
  }
  debug("TILES ***" + std::to_string(tileCells * 2));
  debug("count " + std::to_string(tileCells));

  std::vector<int> index(static_cast<std::size_t>(tileCells));
  std::iota(index.begin(), index.end(), 0);
  RandomizerArray(index);
  const int tiles = std::min<int>(wordLength, static_cast<int>(bluebox_array.size()));
  for (int j = 0; j < tiles && j < tileCells; ++j) {
    const auto& cell = TILES[index[j]];
    const float dx = static_cast<float>(platform.random.range(0, 40));
    const float dy = static_cast<float>(platform.random.range(0, 40));
    // The outer cells reach within 10 of the edge.
    const fw::Vec2 home = games::clearOfEdges({cell[0] + dx, cell[1] + dy}, games::kTileW, games::kTileH,
                                              static_cast<float>(AppWidth), static_cast<float>(AppHeight));
    bluebox_array[j] = {home.x, home.y};
    dummybox_array[j] = bluebox_array[j];
  }
  // Level 2's tiles arrive only by flight; level 3's wait hidden under the columns.
  if (level_selection == 2)
    for (int j = 0; j < tiles; ++j) dummybox_array[j] = {2800, 1300};
  if (level_selection == 3)
    for (int j = 0; j < tiles; ++j) dummybox_array[j] = {830, 447};
  for (int k = 0; k < std::min(wordLength, 4); ++k) answerbox_array[k][2] = 0;
}
