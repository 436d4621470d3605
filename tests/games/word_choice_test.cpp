// Level 4 with pointer events: the blank in the sentence, wrong and right words, drops in the
// upper area, the sentence with its word twice, and the one-pulse read-back.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/content/scene_exceptions.h"
#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;

// "Tam sat.": the word tiles are "sat" (row 0) and three other activity words.
struct SatGame : ::testing::Test {
  void SetUp() override { f.enter(4, 0, 1); }
  const fw::DrawCmd* wordTile(int row) const { return f.text(f.ui.levelFourWordsPick[row][0], "textHolder_bigBlueBox"); }
  fw::Vec2 blank() const { return {f.ui.answerbox_array[0][0], f.ui.answerbox_array[0][1]}; }
  // A tile has two places: the home it returns to, read here, and the place it is drawn at now,
  // read by drawn(). A drop is judged by comparing the two.
  fw::Vec2 home(int i) const { return {f.ui.bluebox_array[i][0], f.ui.bluebox_array[i][1]}; }
  fw::Vec2 drawn(int i) const { return {f.ui.dummybox_array[i][0], f.ui.dummybox_array[i][1]}; }
  GameFixture f{fwtest::validContent()};
};

TEST_F(SatGame, TheBlankTakesTheSentencesPlaceOfTheWordWithItsGreyHint) {
  EXPECT_NE(f.text("_____", "objectHolder_text"), nullptr);
  EXPECT_EQ(f.text("sat.", "objectHolder_text"), nullptr);
  const fw::DrawCmd* grey = f.text("sat", "grey_box");
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(blank(), (fw::Vec2{f.ui.greyBoxstartPosX, grey->rect.y}));
  EXPECT_EQ(f.ui.answerbox_letter[0], "sat");
  EXPECT_EQ(f.text("s", "objectHolder_box_blue"), nullptr);  // no letter tiles in level 4
}

TEST_F(SatGame, AWrongWordOnTheBlankGoesHome) {
  const fw::Vec2 was = home(2);
  ASSERT_TRUE(f.dragOnto(wordTile(2), blank()));
  EXPECT_EQ(f.effectCount("tileMismatch"), 1);
  EXPECT_EQ(drawn(2), was);
  EXPECT_FALSE(f.ui.tween);
}

struct UpperCase {
  fw::Vec2 corner;
  bool newHome;
};

class UpperArea : public SatGame, public ::testing::WithParamInterface<UpperCase> {};

// The dropped sound is expected in both cases. Outside the area the old home stays and the tile
// goes back to it, so the drawn place equals the home either way.
TEST_P(UpperArea, ADropThereBecomesTheTilesHome) {
  const fw::Vec2 was = home(1);
  ASSERT_TRUE(f.dragOnto(wordTile(1), GetParam().corner));
  EXPECT_EQ(f.effectCount("tileDropped"), 1);
  EXPECT_EQ(home(1), GetParam().newHome ? GetParam().corner : was);
  EXPECT_EQ(drawn(1), home(1));
}

// The corners pin the edges to the unit: x = 1670 and y = 1004 still count as inside, 1671 and
// 1005 do not.
INSTANTIATE_TEST_SUITE_P(Sat, UpperArea,
                         ::testing::Values(UpperCase{{600, 300}, true}, UpperCase{{1670, 1004}, true},
                                           UpperCase{{1671, 300}, false}, UpperCase{{600, 1005}, false}));

TEST_F(SatGame, TheRightWordFliesLeftOfTheBlankPulsesOnceWhileSpokenAndEndsTheGame) {
  ASSERT_TRUE(f.dragOnto(wordTile(0), blank() + fw::Vec2{40, 0}));
  ASSERT_TRUE(f.ui.tween);
  EXPECT_EQ(f.effectCount("tileMatch"), 1);
  for (int i = 0; i < 120 && f.ui.tween; ++i) f.step();
  EXPECT_EQ(drawn(0), (blank() - fw::Vec2{30, 0}));
  EXPECT_TRUE(f.logged("level 4 found **********"));
  const double completed = f.ui.startTimer;
  double spoken = -1, end = -1;
  int pulsed = 0;
  for (int i = 0; i < 300 && f.ui.gamescene_activity; ++i) {
    const std::size_t before = f.fake.sound.log.size();
    f.step();
    for (std::size_t l = before; l < f.fake.sound.log.size(); ++l)
      if (f.fake.sound.log[l] == "channel 2: play " + respath::wordSound("sat")) spoken = f.fake.clock.now();
    if (f.ui.letter_timer == 1 && f.ui.shareOffset > 0) {
      const fw::DrawCmd* t = wordTile(0);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->fontSize, 130 + static_cast<int>(f.ui.shareOffset) / 2);
      EXPECT_FLOAT_EQ(t->rect.w, 377 + f.ui.shareOffset);
      ++pulsed;
    }
    if (!f.ui.gamescene_activity) end = f.fake.clock.now();
  }
  EXPECT_NEAR(spoken - completed, 0.3, 2.0 / 60);
  EXPECT_NEAR(end - spoken, 1.5, 3.0 / 60);
  EXPECT_GT(pulsed, 50);
  EXPECT_TRUE(f.logged("end"));
  EXPECT_FLOAT_EQ(f.ui.alphaValue, 1);
}

// Every activity word of the content: the grey hint box holds the whole word, at least 165 wide,
// and stands on the sentence's line, centred on the blank it covers.
TEST(GreyHint, HoldsItsWholeWordOnTheSentencesLine) {
  for (int S = 0; S < 10; ++S)
    for (int N = 1; N <= 3; ++N) {
      GameFixture f{fwtest::validContent()};
      f.enter(4, S, N);
      const std::string& W = f.content.scenes[S].subscenes[N - 1].activity;
      SCOPED_TRACE(W);
      // A word there twice has two blanks and two boxes, the first box over the last blank.
      const int n = activityIsRepeated(S, N) ? 2 : 1;
      for (int k = 0; k < n; ++k) {
        const fw::DrawCmd* grey = f.text(W, "grey_box", k);
        const fw::DrawCmd* blank = f.text("_____", "objectHolder_text", n - 1 - k);
        ASSERT_TRUE(grey && blank) << k;
        const fw::Vec2 word = f.fake.text.measure("", grey->fontSize, W);
        EXPECT_GE(grey->rect.w, std::max(165.0f, word.x));
        EXPECT_FLOAT_EQ(grey->rect.h, 157);
        EXPECT_FLOAT_EQ(grey->rect.x + grey->rect.w / 2, blank->rect.x + blank->rect.w / 2) << k;
        EXPECT_FLOAT_EQ(grey->rect.y + grey->rect.h / 2, blank->rect.y + blank->rect.h / 2) << k;
      }
    }
}

// "Bud can go up, up and away.": the right word also fits the second grey box and lands at 762.
TEST(WordTwice, TheRightWordOverTheSecondGreyBoxLandsThere) {
  GameFixture f{fwtest::validContent()};
  f.enter(4, 4, 2);
  EXPECT_NE(f.text("up", "grey_box", 1), nullptr);
  const float y = f.ui.answerbox_array[0][1];
  // A drop at 792 lands at 762, the same 30 to the left as on the single blank above.
  ASSERT_TRUE(f.dragOnto(f.text("up", "textHolder_bigBlueBox"), {792, y}));
  ASSERT_TRUE(f.ui.tween);
  EXPECT_EQ(f.ui.endMarker, (fw::Vec4{762, y, 0, 0}));
}

TEST(FullStop, StandsAfterTheBlankOnlyWhereTheWordEndsItsSentence) {
  for (int S = 0; S < 10; ++S)
    for (int N = 1; N <= 3; ++N) {
      GameFixture f{fwtest::validContent()};
      f.enter(4, S, N);
      // Comparing both sides as truth values also catches a stop drawn where the word does not end
      // its sentence.
      EXPECT_EQ(f.text(" .", "dot_holder") != nullptr, activityIsSentenceFinal(S, N)) << S << "," << N;
    }
}

// Every activity word of the shipped story on level 4: the four word tiles the game draws, and the
// homes of many more deals, keep 40 units clear of each canvas edge (the first column's slots
// start at the edge).
TEST(WordTileHomes, KeepFortyUnitsFromEveryCanvasEdgeForEachShippedWord) {
  const fw::StoryContent story = fwtest::shippedContent();
  auto clear = [](fw::Rect r) { return r.x >= 40 && r.y >= 40 && r.x + r.w <= 2048 - 40 && r.y + r.h <= 1536 - 40; };
  for (std::size_t S = 0; S < story.scenes.size(); ++S)
    for (std::size_t N = 1; N <= story.scenes[S].subscenes.size(); ++N) {
      const std::string& W = story.scenes[S].subscenes[N - 1].activity;
      SCOPED_TRACE(W);
      GameFixture f{story};
      f.enter(4, static_cast<int>(S), static_cast<int>(N));
      for (int row = 0; row < 4; ++row) {
        const fw::DrawCmd* t = f.text(f.ui.levelFourWordsPick[row][0], "textHolder_bigBlueBox");
        ASSERT_NE(t, nullptr) << "word tile " << row;
        EXPECT_TRUE(clear(t->rect)) << f.ui.levelFourWordsPick[row][0] << " drawn at " << t->rect.x << "," << t->rect.y;
      }
      for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        f.fake.random = fw::SeededRandom(seed);
        f.ui.pick4words(W);
        for (int row = 0; row < 4; ++row) {
          const auto& home = f.ui.bluebox_array[static_cast<std::size_t>(row)];
          EXPECT_TRUE(clear({home[0], home[1], 377, 157})) << "seed " << seed << " home " << home[0] << "," << home[1];
        }
      }
    }
}

}  // namespace
