// The letters of the word columns: the right letter and four different wrong ones per column.
#include <algorithm>
#include <cctype>
#include <vector>

#include "app/games/game_keys.h"
#include "app/shell/ui.h"

namespace {

std::vector<std::string> alphabet() {
  std::vector<std::string> pool;
  for (char c = 'a'; c <= 'z'; ++c) pool.emplace_back(1, c);
  return pool;
}

std::string lower(char c) { return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))); }

}  // namespace

void UI::RandomizeStringArray(std::span<std::string> arr) {
  for (int n = static_cast<int>(arr.size()) - 1; n >= 1; --n) std::swap(arr[n], arr[platform.random.range(0, n)]);
}

// Entry 0 is the word's letter as written; the wrong letters are lower case, never the right letter
// and never repeated. The cyclic shuffle then moves the right letter off the top.
void UI::DICErandomText() {
  const int columns = std::min<int>(static_cast<int>(DICEword.size()), 4);
  const int perColumn = std::min<int>(DICERowCount, 5);
  for (int p = 1; p <= columns; ++p) {
    std::vector<std::string> pool = alphabet();
    const char letter = DICEword[p - 1];
    std::erase(pool, lower(letter));
    std::string listed;
    for (const std::string& l : pool) listed += l;
    debug("iList = " + listed);
    std::array<std::string, 5>& column = DiceRow[gamekey::rowKey(p)];
    column[0] = std::string(1, letter);
    for (int e = 1; e < perColumn && !pool.empty(); ++e) {
      const int k = platform.random.range(0, static_cast<int>(pool.size()));
      column[e] = pool[k];
      pool.erase(pool.begin() + k);
    }
    RandomizeStringArray(std::span<std::string>(column.data(), static_cast<std::size_t>(perColumn)));
  }
}
