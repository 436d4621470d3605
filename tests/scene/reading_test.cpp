// The sentence row: its layout as tappable words, the activity rectangle written from it, the
// highlight of the word being heard or tapped, and a tapped word spoken without its punctuation.
#include <gtest/gtest.h>

#include "app/scene/reading_timing.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;

struct WindowCase {
  double position;
  int word;  // -1: none enlarged
};

class SpokenWord : public ::testing::TestWithParam<WindowCase> {};

// A row of four words ending at 2 s (values exact in binary, so the boundaries are exact).
TEST_P(SpokenWord, IsTheWordWhoseWindowHoldsThePosition) {
  const std::vector<float> row{0.25f, 0.75f, 1.25f, 1.5f, 2.0f};
  EXPECT_EQ(reading::litWord(row, GetParam().position), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Windows, SpokenWord,
                         ::testing::Values(WindowCase{0, -1},       // channel stopped
                                           WindowCase{0.125, -1},   // before the first start
                                           WindowCase{0.25, -1},    // exactly on a start
                                           WindowCase{0.5, 0}, WindowCase{0.75, -1}, WindowCase{1.0, 1},
                                           WindowCase{1.375, 2}, WindowCase{1.75, 3},
                                           WindowCase{2.0, -1},     // the end moment
                                           WindowCase{2.5, -1}));   // past the end

TEST(SpokenWord, RepeatedEndMomentsNeverHighlightAndAZeroStartSwitchesAWordOff) {
  const std::vector<float> row{0.25f, 0.75f, 1.5f, 1.5f, 1.5f};  // two words
  for (double p : {1.5, 1.625, 3.0}) EXPECT_EQ(reading::litWord(row, p), -1) << p;
  EXPECT_EQ(reading::litWord(row, 1.25), 1);
  EXPECT_TRUE(reading::sentenceOver(row, 1.625));
  EXPECT_FALSE(reading::sentenceOver(row, 1.5));
  EXPECT_EQ(reading::litWord({0, 0.5f, 1.0f}, 0.2), -1);
}

// A word heard for less than 0.2 s is lit from up to 0.2 s before its end, the time taken from the
// word before it (which keeps 0.2 s) or the quiet before the first word; longer words are lit as
// they are heard.
struct LitCase {
  const char* name;
  std::vector<float> row;
  std::vector<std::pair<double, int>> positions;  // position, the word lit (-1: none)
};

void PrintTo(const LitCase& c, std::ostream* os) { *os << c.name; }

class LitWord : public ::testing::TestWithParam<LitCase> {};

TEST_P(LitWord, LightsAQuickWordLongEnoughToBeSeen) {
  for (const auto& [p, word] : GetParam().positions) EXPECT_EQ(reading::litWord(GetParam().row, p), word) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LitWord,
    ::testing::Values(
        LitCase{"LongWordsAsHeard", {0.25f, 0.75f, 1.25f, 1.5f, 2.0f}, {{0.125, -1}, {0.5, 0}, {1.0, 1}, {1.375, 2}, {2.5, -1}}},
        // "The" heard 0.0625 s from 0.25: lit from 0.1125, taken from the quiet before it.
        LitCase{"AQuickFirstWordFromTheQuietBefore", {0.25f, 0.3125f, 1.0f, 1.5f}, {{0.1, -1}, {0.125, 0}, {0.3, 0}, {0.5, 1}}},
        // "a" heard 0.0625 s after a long word: lit from 0.8625, the word before keeping the rest.
        LitCase{"AQuickWordFromTheWordBefore", {0.25f, 1.0f, 1.0625f, 1.5f}, {{0.85, 0}, {0.875, 1}, {1.05, 1}, {1.25, 2}}},
        // The word before is quick too: it takes its 0.2 s from the quiet, and has none to lend.
        LitCase{"TwoQuickWordsInARow", {0.5f, 0.625f, 0.6875f, 1.5f}, {{0.4, -1}, {0.45, 0}, {0.65, 1}, {0.75, 2}}},
        LitCase{"RepeatedEndMomentsAndAZeroStart", {0, 0.5f, 0.5625f, 0.5625f}, {{0.2, -1}, {0.4, -1}, {0.53, 1}, {0.6, -1}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Sentence, IsLaidOutInThePassAfterTheFirstRepaintAndPlacesTheActivity) {
  SceneFixture f;
  f.ui.hitPlay();
  f.step();
  EXPECT_EQ(f.ui.wordRectarray[0][0], 0);  // the first repaint only arms the layout
  EXPECT_EQ(f.ui.gamescene_points[0][0][2], "0");
  f.step();
  // "Tam sat." at 130: 195 and 260 wide, 60 before each, centred in 2048.
  EXPECT_FLOAT_EQ(f.ui.wordRectarray[0][0], 796.5f);
  EXPECT_FLOAT_EQ(f.ui.wordRectarray[1][0], 1051.5f);
  EXPECT_EQ(f.ui.wordRectarray[1][1], 1300);
  EXPECT_EQ(f.ui.wordRectarray[2][0], 0);
  EXPECT_EQ(f.ui.subscene_text, (std::vector<std::string>{"Tam", "sat."}));
  const auto& cells = f.ui.gamescene_points[0][0];
  EXPECT_EQ(cells[1], "1051.5");
  EXPECT_EQ(cells[2], "1300");
  EXPECT_EQ(cells[3], "260");
  EXPECT_EQ(cells[4], "156");
  EXPECT_TRUE(f.logged("active text = sat - 0"));
}

constexpr const char* kLit = "objectHolder_spoken";
const fw::Color kBlue{0, 84 / 255.0f, 230 / 255.0f, 1};

// The word's font size in `style`, -1 when it is not drawn in that style.
int fontSizeOf(const SceneFixture& f, const std::string& word, const std::string& style = "objectHolder_text") {
  const fw::DrawCmd* c = f.text(word, style);
  return c ? c->fontSize : -1;
}

TEST(Highlight, LightsEachWordWhileItIsHeardAndStopsAfterTheEnd) {
  SceneFixture f;
  f.play(1, 0, 1);  // "Tam sat.": Tam 0.1-0.6 s, sat. 0.6-1.1 s
  f.endGameAndReturn();
  f.prepareClip();
  f.fake.runFor(f.ui, 0.3);
  EXPECT_EQ(fontSizeOf(f, "Tam", kLit), 146);
  ASSERT_NE(f.text("Tam", kLit), nullptr);
  EXPECT_EQ(f.text("Tam", kLit)->textColor, kBlue);
  EXPECT_EQ(fontSizeOf(f, "sat."), 130);
  f.fake.runFor(f.ui, 0.5);
  EXPECT_EQ(fontSizeOf(f, "Tam"), 130);
  EXPECT_EQ(fontSizeOf(f, "sat.", kLit), 146);
  f.fake.runFor(f.ui, 0.4);
  EXPECT_EQ(fontSizeOf(f, "sat."), 130);
  EXPECT_EQ(f.text("sat.")->textColor, (fw::Color{0, 0, 0, 1}));
  EXPECT_FALSE(f.ui.startPhraseReading);
  int logged = 0;
  for (const std::string& l : f.fake.device.lines) logged += l.starts_with("highlight word ");
  EXPECT_EQ(logged, 2);
}

TEST(Highlight, SceneFiveOnAnIPadColoursButDoesNotEnlarge) {
  SceneFixture f;
  f.ui.deviceType = false;
  f.play(1, 5, 1);  // "The dog got wet in the tub."
  f.endGameAndReturn();
  f.prepareClip();
  f.fake.runFor(f.ui, 0.3);
  EXPECT_TRUE(f.ui.startPhraseReading);
  EXPECT_EQ(fontSizeOf(f, "The", kLit), 130);
}

TEST(Highlight, ATappedWordLightsWhileItsClipPlays) {
  SceneFixture f;
  f.play(1, 9, 2);  // "Hop to the top!"
  ASSERT_TRUE(f.tapText("the"));
  f.step();
  EXPECT_EQ(fontSizeOf(f, "the", kLit), 146);
  EXPECT_EQ(fontSizeOf(f, "Hop"), 130);
  f.fake.runFor(f.ui, 0.5);  // the word's clip is over
  EXPECT_EQ(fontSizeOf(f, "the"), 130);
}

TEST(WordTap, SpeaksTheWordWithoutItsPunctuationAndStartsNothing) {
  SceneFixture f;
  f.play(1, 9, 2);  // "Hop to the top!"
  ASSERT_TRUE(f.tapText("top!"));
  EXPECT_TRUE(f.soundPlayed("Sounds/words/top"));
  EXPECT_EQ(f.ui.spellingTextcoord, 3);
  f.fake.runFor(f.ui, 1.0);
  EXPECT_FALSE(f.ui.gamescene_activity);
}

}  // namespace
