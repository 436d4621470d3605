// The controller's side of tracing: choosing the letter object, the level-2 overlay reacting once to
// a done letter, the tile sent on its flight, and the next letter when the tile has landed.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/tracing/tracing_fixture.h"

namespace fwtest {
namespace {

bool logged(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

void traceA(TracingFixture& f) {
  f.stroke({kP1, kP2, kP3});
  f.tapAt(kP4);
  f.stroke({kP3, kP5});
}

struct Level2Fixture : TracingFixture {
  explicit Level2Fixture(const std::string& word = "ab") {
    fake.loader.addClip("Sounds/effects/tileMatch", 0.5);
    fake.loader.addClip("Sounds/Letters/a-final", 0.5);
    ui.gamescene_points[0][0][0] = word;
    ui.DICEword = word;
    ui.level_selection = 2;
    ui.gamescene_activity = true;
    ui.answerbox_array[0] = {400, 1268, 0};
    ui.answerbox_array[1] = {575, 1268, 0};
    ui.tracingLetterCount = 0;
    ui.compareAndLoadLetter(0);
  }
};

TEST(TracingGame, ADoneLetterSendsItsTileOnceWithItsSounds) {
  Level2Fixture f;
  f.step();
  const fw::DrawCmd* marker = f.fake.findPicture("UI/gameplay/indicator");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->rect, (fw::Rect{450, 1433, 72, 44}));

  traceA(f);
  EXPECT_TRUE(f.handler().letterDone);
  // The GUI pass of the frame that finished the letter has reacted.
  EXPECT_TRUE(f.ui.LetterDoneLocal);
  EXPECT_TRUE(logged(f.fake.device.lines, "LetterDone"));
  EXPECT_TRUE(f.ui.tween);
  EXPECT_EQ(f.ui.tweenStart, 0);
  EXPECT_EQ(f.ui.draggable_obj, 0);
  EXPECT_EQ(f.ui.greyBoxnum, 0);
  EXPECT_EQ(f.ui.dummybox_array[0], (std::array<float, 2>{1600, 1100}));
  EXPECT_EQ(f.ui.startMarker, (fw::Vec4{1600, 1100, 0, 0}));
  // The tile flies to its answer box, wherever the game's answer row put it.
  const auto& box = f.ui.answerbox_array[0];
  EXPECT_EQ(f.ui.endMarker, (fw::Vec4{box[0], box[1], 0, 0}));
  EXPECT_FLOAT_EQ(f.ui.journeyLength, std::hypot(1600.0f - box[0], 1100.0f - box[1]));
  EXPECT_EQ(f.ui.answerbox_array[0][2], 1);
  EXPECT_EQ(f.ui.dictionary["Answer_found_blue_0"], 1);
  const auto& sounds = f.fake.sound.log;
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "channel 3: play Sounds/effects/tileMatch"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "channel 2: play Sounds/Letters/a-final"), 1);

  f.step(3);
  EXPECT_EQ(f.ui.dictionary["Answer_found_blue_0"], 1) << "the overlay reacts once";

  f.ui.grow = true;
  f.step();
  EXPECT_EQ(f.fake.findPicture("UI/gameplay/indicator"), nullptr) << "no marker while the read-back pulses";
}

TEST(TracingGame, TheLandedTileBringsTheNextLetterUntilTheLast) {
  Level2Fixture f;
  WritingHandler& h = f.handler();
  traceA(f);
  ASSERT_EQ(h.drawnLines().size(), 3u);
  f.ui.tween = false;  // the flight has ended
  f.ui.tracingLetterLanded();
  EXPECT_EQ(f.ui.tracingLetterCount, 1);
  EXPECT_EQ(h.currentLetterIndex, 1);
  EXPECT_TRUE(h.letters[1]->shown);
  EXPECT_FALSE(h.letters[0]->shown);
  EXPECT_TRUE(h.drawnLines().empty());
  EXPECT_FALSE(h.letterDone);
  EXPECT_FALSE(f.ui.LetterDoneLocal);

  f.stroke({kP1, kP2});
  EXPECT_TRUE(h.letterDone);
  EXPECT_EQ(f.ui.endMarker, (fw::Vec4{f.ui.answerbox_array[1][0], f.ui.answerbox_array[1][1], 0, 0}));
  EXPECT_EQ(f.ui.dictionary["Answer_found_blue_0"], 2);
  f.ui.tracingLetterLanded();
  EXPECT_EQ(f.ui.tracingLetterCount, 1) << "no letter after the last";
  EXPECT_EQ(h.currentLetterIndex, 1);
}

TEST(TracingGame, ADoubleLetterLoadsTheSameObjectAgainWithItsStrokesCleared) {
  Level2Fixture f("aa");
  WritingHandler& h = f.handler();
  traceA(f);
  f.ui.tracingLetterLanded();
  EXPECT_EQ(h.currentLetterIndex, 0);
  EXPECT_TRUE(h.letters[0]->shown);
  for (const TracingPart& p : f.parts(0)) EXPECT_FALSE(p.succeded);
  EXPECT_TRUE(h.drawnLines().empty());
  EXPECT_EQ(h.letters[0]->children[1]->picture, "UI/gameplay/dotted/a1");
  traceA(f);
  EXPECT_EQ(f.ui.dictionary["Answer_found_blue_0"], 2);
}

// The guide sheet is the largest picture of the game: once the view has closed, a release of loaded
// assets frees it with the letter picture, and the next game loads them again and plays as before.
TEST(TracingGame, ClosingTheViewLetsTheGuideSheetAndTheLetterPictureBeReleased) {
  Level2Fixture f;
  traceA(f);
  std::weak_ptr<const fw::PictureData> guide = f.handler().loadLine.at(0), letter = f.handler().TracingDifficulty;
  ASSERT_FALSE(guide.expired());
  ASSERT_FALSE(letter.expired());
  f.ui.closeTracingView();
  f.step();
  f.ui.releaseLoadedAssets();
  EXPECT_TRUE(guide.expired());
  EXPECT_TRUE(letter.expired());

  f.ui.openTracingView();
  f.ui.compareAndLoadLetter(0);
  EXPECT_EQ(f.fake.loader.loads["UI/gameplay/dotted"], 2);
  EXPECT_EQ(f.handler().letters[0]->children[1]->picture, "UI/gameplay/dotted/a1");
  traceA(f);
  EXPECT_TRUE(f.handler().letterDone);
}

TEST(TracingGame, ALetterWithoutALetterObjectStopsTheGameAndTheHomeButtonStillLeaves) {
  Level2Fixture f("aZ");
  WritingHandler& h = f.handler();
  traceA(f);
  ASSERT_TRUE(f.ui.LetterDoneLocal);
  f.ui.tracingLetterLanded();
  EXPECT_EQ(f.ui.tracingLetterCount, 1);
  EXPECT_TRUE(logged(f.fake.device.lines, "tracingLetterCount1"));
  EXPECT_EQ(h.currentLetterIndex, 0) << "nothing loaded";
  EXPECT_TRUE(f.ui.LetterDoneLocal) << "keeps its value";
  EXPECT_TRUE(h.letterDone);
  f.step(5);
  EXPECT_EQ(f.ui.dictionary["Answer_found_blue_0"], 1) << "the game does not go on";

  f.ui.hitHome();
  EXPECT_EQ(f.ui.currentScreenName, "Home");
  EXPECT_FALSE(f.ui.gamescene_activity);
}

}  // namespace
}  // namespace fwtest
