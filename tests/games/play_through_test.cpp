// A child plays each game of every subscene of the shipped story, with pointer events only, at
// places read from what the game drew, from the activity tap to the hand-over at the game's end.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/games/game_keys.h"
#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;

// Scenes count from 0 and subscenes from 1, which is why the lookup in the content subtracts one.
struct Play {
  int level, scene, subscene;
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class PlayThrough : public ::testing::TestWithParam<Play> {
 protected:
  void SetUp() override {
    const Play p = GetParam();
    // The word comes from the content and not from the UI, so the test knows what to expect
    // independently of the game.
    W = f.content.scenes[p.scene].subscenes[p.subscene - 1].activity;
    f.enter(p.level, p.scene, p.subscene);
  }
  // Runs frames while `busy` holds, at most `seconds`.
  template <class Busy>
  void runWhile(Busy busy, double seconds) {
    // Counts 60 frames to the second. Running out of time is not reported, so callers check the
    // state afterwards.
    for (int i = 0; i < static_cast<int>(seconds * 60) && busy(); ++i) f.step();
  }
  void expectHandOver() {
    runWhile([&] { return f.ui.gamescene_activity; }, 12);
    EXPECT_FALSE(f.ui.gamescene_activity) << W;
    EXPECT_TRUE(f.logged("end")) << W;
    EXPECT_TRUE(f.ui.jumpBack) << W << ": the word is on its way back to the picture";
  }
  // The read-back ends with each letter's pulse sound, then the word.
  void expectLetterThenWordSounds() {
    std::vector<std::string> expected;
    for (char c : W) {
      const std::string s = respath::letterSound(std::string(1, c), true);
      // A letter that follows itself gives one entry: "off" expects the sounds of "o" and "f",
      // then the word.
      if (expected.empty() || expected.back() != s) expected.push_back(s);
    }
    expected.push_back(respath::wordSound(W));
    const std::vector<std::string> all = f.played(2);
    // Guards the line below, which would otherwise step back past the start of the list. Only the
    // tail is compared, because picking up tiles also plays letters on channel 2.
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<long>(expected.size()), all.end()), expected) << W;
  }

  GameFixture f{fwtest::shippedContent()};
  std::string W;
};

// Empty classes, so that each level's test is a suite of its own and can be given its own list of
// plays.
class LevelOne : public PlayThrough {};
class LevelThree : public PlayThrough {};
class LevelFour : public PlayThrough {};

TEST_P(LevelOne, DragsEveryTileOntoItsGreyLetter) {
  const int n = static_cast<int>(W.size());
  for (int k = 0; k < n; ++k) {
    const fw::DrawCmd* box = f.box(W, k);
    ASSERT_NE(box, nullptr) << W << " box " << k;
    ASSERT_TRUE(f.dragOnto(f.tile(W, k), {box->rect.x, box->rect.y})) << W << " tile " << k;
    // Lets the tile come to rest before the next one is picked up.
    runWhile([&] { return f.ui.tween; }, 3);
    EXPECT_EQ(f.ui.answerbox_array[k][2], 1) << W << " box " << k;
  }
  // One match for each letter and no mismatch: a doubled letter must not be refused either.
  EXPECT_EQ(f.effectCount("tileMatch"), n);
  EXPECT_EQ(f.effectCount("tileMismatch"), 0);
  EXPECT_TRUE(f.logged("word match"));
  expectHandOver();
  expectLetterThenWordSounds();
}

TEST_P(LevelThree, StepsEachColumnToItsLetterAndTapsIt) {
  const int n = static_cast<int>(W.size());
  for (int i = 0; i < n; ++i) {
    auto rightCell = [&]() -> int {
      // The cells are listed column by column, five to each: column 1, row 2 is entry 7.
      const auto cells = f.texts("DICE_blue");
      for (int j = 0; j < 5; ++j)
        if (lower(cells.at(static_cast<std::size_t>(5 * i + j))->text) == lower(std::string(1, W[i]))) return j;
      return -1;
    };
    const int j = rightCell();
    // Fails both when the letter is missing (-1) and when it is on top (0).
    ASSERT_GT(j, 0) << W << ": the right letter of column " << i << " is never on top";
    for (int step = 0; step < j; ++step) ASSERT_TRUE(f.tap(f.picture(respath::kDownArrow, i)));
    // The letter is still tapped at the row found before the arrow taps: stepping down does not
    // change which cell holds it.
    ASSERT_TRUE(f.tap(f.texts("DICE_blue").at(static_cast<std::size_t>(5 * i + j)))) << W;
    EXPECT_TRUE(f.ui.lockDice[gamekey::lockKey(i)]) << W << " column " << i;
    runWhile([&] { return f.ui.tween; }, 3);
  }
  EXPECT_EQ(f.effectCount("tileMatch"), n);
  EXPECT_TRUE(f.logged("word match"));
  expectHandOver();
  expectLetterThenWordSounds();
}

TEST_P(LevelFour, DragsTheRightWordIntoTheBlank) {
  const fw::DrawCmd* grey = f.text(W, "grey_box");
  ASSERT_NE(grey, nullptr) << W;
  // The same word is drawn twice, told apart by style: the grey one marks the blank and the blue
  // one is dragged.
  ASSERT_TRUE(f.dragOnto(f.text(W, "textHolder_bigBlueBox"), {grey->rect.x + 10, grey->rect.y})) << W;
  EXPECT_TRUE(f.ui.tween);
  runWhile([&] { return f.ui.tween; }, 3);
  EXPECT_TRUE(f.logged("level 4 found **********"));
  expectHandOver();
  // Only the last sound is checked, as this game is expected to end on the word, without a letter
  // sequence.
  EXPECT_EQ(f.played(2).back(), respath::wordSound(W));
}

// Ten scenes of three subscenes give 30 plays for a level.
std::vector<Play> allSubscenes(int level) {
  std::vector<Play> out;
  for (int s = 0; s < 10; ++s)
    for (int n = 1; n <= 3; ++n) out.push_back({level, s, n});
  return out;
}

// Gives names such as "S0N1". Test names must be unique and may hold only letters, digits and
// underscores.
std::string name(const ::testing::TestParamInfo<Play>& param) {
  return "S" + std::to_string(param.param.scene) + "N" + std::to_string(param.param.subscene);
}

INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelOne, ::testing::ValuesIn(allSubscenes(1)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelThree, ::testing::ValuesIn(allSubscenes(3)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelFour, ::testing::ValuesIn(allSubscenes(4)), name);

}  // namespace
