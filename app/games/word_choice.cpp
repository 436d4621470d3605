// The four word tiles of a level-4 game: the right word and three other activity words, each on its
// own slot of the upper screen.
#include <string>
#include <vector>

#include "app/shell/ui.h"

namespace {

constexpr int kSlotWidth = 500, kSlotHeight = 200, kSlotTop = 200;
constexpr int kJitterX = 123, kJitterY = 43;  // exclusive bounds of the random offset in a slot
constexpr float kTileHeight = 157;

}  // namespace

void UI::pick4words(const std::string& W) {
  std::vector<std::string> candidates;
  for (const std::string& w : levelFourWords) {
    if (w == W)
      levelFourWordsPick[0][0] = w;
    else
      candidates.push_back(w);
  }
  for (int row = 1; row <= 3 && !candidates.empty(); ++row) {
    const int k = platform.random.range(0, static_cast<int>(candidates.size()));
    levelFourWordsPick[row][0] = candidates[k];
    candidates.erase(candidates.begin() + k);
  }

  std::vector<std::array<int, 2>> slots;
  const int band = static_cast<int>(greyBoxYaxis - kTileHeight);
  for (int c = 0; c < AppWidth / kSlotWidth; ++c)
    if (band > 199)
      for (int k = 0; k < band / kSlotHeight; ++k) slots.push_back({kSlotWidth * c, kSlotHeight * k + kSlotTop});

  for (int row = 0; row < 4 && !slots.empty(); ++row) {
    const int k = platform.random.range(0, static_cast<int>(slots.size()));
    const std::array<int, 2> slot = slots[k];
    slots.erase(slots.begin() + k);
    levelFourWordsPick[row][1] = std::to_string(slot[0] + platform.random.range(0, kJitterX));
    levelFourWordsPick[row][2] = std::to_string(slot[1] + platform.random.range(0, kJitterY));
  }
  for (int i = 0; i < 4; ++i) {
    bluebox_array[i] = {std::stof(levelFourWordsPick[i][1]), std::stof(levelFourWordsPick[i][2])};
    dummybox_array[i] = bluebox_array[i];
    answerbox_array[i][2] = 0;
  }
}
