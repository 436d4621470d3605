// The set-up of a game: tile homes on the free grid cells, the cyclic shuffles, the letters of the
// word columns and the four word choices of level 4.
#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/games/game_keys.h"
#include "support/app_fixture.h"

namespace {

using fwtest::AppFixture;

// Always the lowest number of the range: the shuffles become fixed rotations and jitter is 0.
struct LowestRandom : fw::Random {
  int range(int lo, int) override { return lo; }
};

// The braces fill fw::Platform by position, so their order has to match its declaration;
// everything but the random source is passed on from the fake's own services.
fw::Platform withRandom(fw::fake::FakePlatform& fake, fw::Random& random) {
  fw::Platform p = fake.services();
  return fw::Platform{p.gui,   p.resources, p.sound, p.video, p.scene, p.world,     p.widgets, p.input, p.clock,
                      p.tasks, random,      p.files, p.web,   p.links, p.analytics, p.device,  p.settings, p.history};
}

// A word length and the number of free cells the deal must report in tileCells for it.
struct TileCase {
  int length, cells;
};

// The seed is set before start(), so draws made during start-up repeat from run to run as well.
// Each seed is a fresh deal of the same word, checked cell by cell and then tile by tile.
class TileHomes : public ::testing::TestWithParam<TileCase> {};

// Cells are 290 wide at a pitch of 292 from (10, 10): row 0 lies under the top band, and row 4
// keeps clear of the answer row.
TEST_P(TileHomes, UseOnlyFreeCellsWithAJitterBelowForty) {
  const TileCase c = GetParam();
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    AppFixture f;
    f.fake.random = fw::SeededRandom(seed);
    f.start();
    f.ui.level_selection = 1;
    // Marks the first answer box as filled, so the check after the deal can tell that bluebox()
    // emptied it.
    f.ui.answerbox_array[0][2] = 1;
    f.ui.bluebox(c.length);
    ASSERT_EQ(f.ui.tileCells, c.cells);
    std::set<std::pair<int, int>> cells;
    for (int t = 0; t < f.ui.tileCells; ++t) {
      // Integer division turns a corner back into its column and row: x = 302 gives 292 / 292 =
      // column 1.
      const int i = static_cast<int>(f.ui.TILES[t][0] - 10) / 292, j = static_cast<int>(f.ui.TILES[t][1] - 10) / 292;
      EXPECT_NE(j, 0);
      // Word lengths divisible by three block columns 2 to 4 of row 4, and other lengths block
      // columns 1 to 5.
      const bool nextToRow = c.length % 3 == 0 ? (i > 1 && i < 5) : (i > 0 && i < 6);
      EXPECT_FALSE(j == 4 && nextToRow) << "cell " << i << "," << j;
      cells.insert({i, j});
    }
    std::set<std::pair<int, int>> used;
    for (int k = 0; k < c.length; ++k) {
      const auto& home = f.ui.bluebox_array[k];
      // The jitter stays below 40, far less than the pitch of 292, so the same division still
      // finds the cell: a home at x = 330 gives 320 / 292 = column 1.
      const int i = static_cast<int>(home[0] - 10) / 292, j = static_cast<int>(home[1] - 10) / 292;
      EXPECT_TRUE(cells.count({i, j})) << "tile " << k;
      EXPECT_TRUE(used.insert({i, j}).second) << "two tiles share cell " << i << "," << j;
      // What is left after taking off the cell's corner is the jitter. A first-column tile moved
      // in from 10 to 40 shows up here as 30, still under the limit.
      const float dx = home[0] - (10 + 292.0f * static_cast<float>(i)), dy = home[1] - (10 + 292.0f * static_cast<float>(j));
      EXPECT_TRUE(dx >= 0 && dx < 40 && dy >= 0 && dy < 40) << dx << "," << dy;
      // On level 1 a tile is drawn at its home from the start, so both arrays hold the same point.
      EXPECT_EQ(f.ui.dummybox_array[k], home);
    }
    EXPECT_EQ(f.ui.answerbox_array[0][2], 0);
  }
}

// Rows 1 to 4 of seven columns make 28 cells. A length of 3 loses three of them beside the answer
// row, leaving 25; lengths 1, 2 and 4 lose five, leaving 23.
INSTANTIATE_TEST_SUITE_P(WordLengths, TileHomes, ::testing::Values(TileCase{1, 23}, TileCase{2, 23}, TileCase{3, 25}, TileCase{4, 23}));

// dummybox_array holds where a tile is drawn and bluebox_array its home. On these levels the two
// differ after the deal: x = 2800 is beyond the 2048-wide canvas.
TEST(TileHomes, LevelsTwoAndThreeStartTheTilesOffTheCanvasAndUnderTheColumns) {
  for (const auto& [level, at] : {std::pair{2, std::array<float, 2>{2800, 1300}}, std::pair{3, std::array<float, 2>{830, 447}}}) {
    AppFixture f;
    f.start();
    f.ui.level_selection = level;
    f.ui.bluebox(3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(f.ui.dummybox_array[k], at) << "level " << level;
      EXPECT_NE(f.ui.bluebox_array[k], at);
    }
  }
}

TEST(TileHomes, TakeEveryChoiceFromThePlatformsRandomSource) {
  fw::fake::FakePlatform fake;
  fw::Skin skin = fw::Skin::parse(fwtest::kMinimalSkin, "test-skin.json");
  const fw::StoryContent content = fwtest::validContent();
  LowestRandom lowest;
  // Built by hand instead of through AppFixture, so that the random source can be replaced. The
  // platform, skin, content and source are declared first and therefore outlive the UI.
  UI ui(withRandom(fake, lowest), skin, content);
  ui.awake();
  ui.startUp();
  ui.bluebox(2);
  // Always swapping with element 0 rotates the indices by one: tile j gets cell j + 1 (those of the
  // first column, 10 from the edge, are moved in to 40).
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ(ui.bluebox_array[k], (std::array<float, 2>{std::max(ui.TILES[k + 1][0], 40.0f), ui.TILES[k + 1][1]}));
  ui.DICEword = "hen";
  ui.DICErandomText();
  // This is h, a, b, c, d rotated by one, which puts the right letter at the bottom.
  EXPECT_EQ(ui.DiceRow[gamekey::rowKey(1)], (std::array<std::string, 5>{"a", "b", "c", "d", "h"}));
}

TEST(Shuffles, NeverLeaveAnElementInPlace) {
  AppFixture f;
  f.start();
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    f.fake.random = fw::SeededRandom(seed);
    // Starts at 2 because a single element has no other place to go.
    for (int n = 2; n <= 35; ++n) {
      std::vector<int> a(static_cast<std::size_t>(n));
      // Filling each array with its own indices makes "left in place" simply a value equal to its
      // index.
      std::iota(a.begin(), a.end(), 0);
      f.ui.RandomizerArray(a);
      std::vector<std::string> s;
      for (int i = 0; i < n; ++i) s.push_back(std::to_string(i));
      f.ui.RandomizeStringArray(s);
      for (int i = 0; i < n; ++i) {
        EXPECT_NE(a[static_cast<std::size_t>(i)], i);
        EXPECT_NE(s[static_cast<std::size_t>(i)], std::to_string(i));
      }
      // Sorting must give back 0 to n - 1, which shows that the shuffle neither lost nor repeated
      // a value.
      std::vector<int> sorted = a;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    }
  }
}

std::string lower(const std::string& s) {
  std::string out = s;
  // The cast matters because std::tolower is undefined for negative values other than EOF, which a
  // plain char may hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each column: the letter as written, off the top, and four different lower-case wrong letters.
TEST(ColumnLetters, HoldTheRightLetterOnceNeverOnTopAndFourOtherLowerCaseLetters) {
  // The words cover capitals, a single letter and doubled letters; in "egg" each g has a column of
  // its own and is judged there alone.
  for (const std::string word : {"She", "A", "off", "egg", "moon", "Tom"}) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
      AppFixture f;
      f.fake.random = fw::SeededRandom(seed);
      f.start();
      f.ui.DICEword = word;
      f.ui.DICErandomText();
      for (int i = 0; i < static_cast<int>(word.size()); ++i) {
        // Row keys count from 1, while letters in the word count from 0.
        const auto& column = f.ui.DiceRow[gamekey::rowKey(i + 1)];
        const std::string right(1, word[static_cast<std::size_t>(i)]);
        EXPECT_NE(column[0], right) << word << " column " << i;
        EXPECT_EQ(std::count(column.begin(), column.end(), right), 1) << word << " column " << i;
        std::set<std::string> seen;
        for (const std::string& l : column) {
          // Comparing in lower case catches a pair that differs only in case: beside the "S" of
          // "She", an "s" would fail to insert.
          EXPECT_TRUE(seen.insert(lower(l)).second) << word << ": \"" << l << "\" twice";
          if (l != right) {
            EXPECT_EQ(l, lower(l));
            EXPECT_NE(l, lower(right));
          }
        }
      }
    }
  }
}

TEST(WordChoices, AreFourDifferentWordsWithTheRightOneFirstEachOnItsOwnSlot) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    AppFixture f;
    f.fake.random = fw::SeededRandom(seed);
    f.start();
    // W is a copy, so the comparison below does not depend on what pick4words() does to the list.
    const std::string W = f.ui.levelFourWords[7];
    f.ui.pick4words(W);
    // Each row holds a word followed by its x and y as text; row 0 is the right answer.
    const auto& pick = f.ui.levelFourWordsPick;
    EXPECT_EQ(pick[0][0], W);
    std::set<std::string> words;
    std::set<std::pair<int, int>> slots;
    for (int r = 0; r < 4; ++r) {
      words.insert(pick[r][0]);
      EXPECT_NE(std::find(f.ui.levelFourWords.begin(), f.ui.levelFourWords.end(), pick[r][0]), f.ui.levelFourWords.end());
      const int x = std::stoi(pick[r][1]), y = std::stoi(pick[r][2]);
      // Rounds the point down to its slot, 500 apart across and 200 apart down from 200. For
      // example, (1085, 437) belongs to slot (1000, 400), with offsets 85 and 37.
      const int sx = x / 500 * 500, sy = (y - 200) / 200 * 200 + 200;
      EXPECT_TRUE(sx <= 1500 && sy >= 200 && sy <= 1000) << x << "," << y;
      EXPECT_TRUE(x - sx <= 122 && y - sy <= 42) << x << "," << y;
      slots.insert({sx, sy});
      // The tile's home has to agree with the position written as text, and the tile starts out
      // drawn there.
      EXPECT_EQ(f.ui.bluebox_array[r], (std::array<float, 2>{static_cast<float>(x), static_cast<float>(y)}));
      EXPECT_EQ(f.ui.dummybox_array[r], f.ui.bluebox_array[r]);
    }
    // Sets drop duplicates, so four entries in each mean that no word and no slot was used twice.
    EXPECT_EQ(words.size(), 4u);
    EXPECT_EQ(slots.size(), 4u);
  }
}

}  // namespace
