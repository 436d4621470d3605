// The activity of a subscene: the tap that starts its game, the idle hint, the per-scene extras, and
// the tracing view of level 2.
#include <functional>

#include <gtest/gtest.h>

#include "app/scene/scene_keys.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;

// Plays short stretches of a scene against a fake clock and checks what the activity word does.
// Each test opens a level, scene and subscene with `play`, then taps or lets time pass, and reads
// the result from the UI's fields, the sounds played and the commands drawn. Outlines are set
// before `play`; states that block the game or the hint are set after it, on the open scene. Two
// parameterized suites share one body per table, one for where a tap lands and one for what holds
// the idle hint back.
TEST(Activity, TappingTheWordStartsTheLevelsGameAfterAShortDelay) {
  SceneFixture f;
  f.play(1, 0, 1);
  ASSERT_TRUE(f.tapText("sat", "objectHolder_scene"));
  EXPECT_TRUE(f.soundPlayed("Sounds/words/sat"));
  EXPECT_FALSE(f.ui.gamescene_activity);
  f.fake.runFor(f.ui, 0.75);
  EXPECT_TRUE(f.ui.gamescene_activity);
  EXPECT_EQ(f.ui.gamescene_activity_no, 0);
  EXPECT_EQ(f.ui.DICEword, "sat");
  EXPECT_TRUE(f.soundPlayed("Sounds/effects/jumpToSpelling"));
  // The marker is the rectangle of "sat." in the sentence row, full stop included: 260 wide and
  // 156 high, its left edge without the fraction.
  EXPECT_EQ(f.ui.startMarker, (fw::Vec4{1051, f.ui.phraseYpos, 260, 156}));
  f.fake.runFor(f.ui, 0.8);  // the zoom into the game is over
  EXPECT_FALSE(f.ui.jumpIn || f.ui.jumpInMid);
}

// The object drawn at (1500..1800, 500..800) of the picture; taps in design units of the canvas,
// which a wide display shows with more picture at each side.
struct PictureTapCase {
  const char* name;
  fw::Vec2 display;
  // An x below 0 lies left of the canvas, where only a wide display has picture to tap.
  fw::Vec2 at;
  bool onObject;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const PictureTapCase& c, std::ostream* os) { *os << c.name; }

class PictureTap : public ::testing::TestWithParam<PictureTapCase> {};

TEST_P(PictureTap, OnlyATapOnTheObjectStartsTheGameAndAMissGivesTheHintAtOnce) {
  const PictureTapCase& c = GetParam();
  SceneFixture f(c.display);
  // Each part is x, y, width, height. The second spans -600..-400 by 900..1100, so (-500, 1000)
  // hits it and (-500, 700) passes above it.
  f.ui.activityOutlines[0][0].parts = {{1500, 500, 300, 300}, {-600, 900, 200, 200}};
  f.play(1, 0, 1);
  f.fake.tap(f.ui, c.at);
  EXPECT_TRUE(f.soundPlayed("Sounds/words/sat"));  // either way the word is heard
  // Keeps the largest turn of all frames, since a single frame could catch the wiggling word
  // upright.
  float turned = 0;
  for (int i = 0; i < 45; ++i) {  // 0.75 s, past the game's start
    f.step();
    if (const fw::DrawCmd* w = f.text("sat", "objectHolder_scene")) turned = std::max(turned, std::abs(w->transform.rotationDegrees()));
  }
  EXPECT_EQ(f.ui.gamescene_activity, c.onObject);
  EXPECT_EQ(f.soundCount("Sounds/effects/wiggle"), c.onObject ? 0 : 1);
  EXPECT_EQ(turned > 5, !c.onObject);
}

const PictureTapCase kPictureTapCases[] = {
    {"OnTheObject", {2048, 1536}, {1650, 650}, true},
    {"JustInsideItsEdge", {2048, 1536}, {1501, 799}, true},
    {"BesideTheObject", {2048, 1536}, {1450, 650}, false},
    {"FarFromTheObject", {2048, 1536}, {300, 700}, false},
    {"OnThePartBeyondTheCanvasOfAWideWindow", {2960, 1440}, {-500, 1000}, true},
    {"OnTheObjectOfAWideWindow", {2960, 1440}, {1650, 650}, true},
    {"OffTheObjectOfAWideWindow", {2960, 1440}, {-500, 700}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureTap, ::testing::ValuesIn(kPictureTapCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Activity, AMissWhileTheWordWigglesStillFindsTheObjectWithTheNextTap) {
  SceneFixture f;
  f.ui.activityOutlines[0][0].parts = {{1500, 500, 300, 300}};
  f.play(1, 0, 1);
  f.fake.tap(f.ui, {300, 700});  // a miss: the word wiggles, the GUI turned about it
  // Three frames are 0.05 s, so the second tap lands while the word is still turned. It must be
  // tested against the unturned picture, or the object would be missed.
  f.step(3);
  f.fake.tap(f.ui, {1650, 650});
  f.fake.runFor(f.ui, 0.75);
  EXPECT_TRUE(f.ui.gamescene_activity);
}

TEST(Activity, ASpelledWordIsOnlySpoken) {
  SceneFixture f;
  f.play(1, 0, 1);
  // Three letters found is the whole of "sat", which makes the word count as spelled.
  f.ui.dictionary[scenekey::answerFoundKey(0)] = 3;
  ASSERT_TRUE(f.tapText("sat", "objectHolder_scene"));
  EXPECT_TRUE(f.soundPlayed("Sounds/words/sat"));
  // Longer than the 0.75 s after which an unspelled word's game is running, so the check below
  // can't pass merely by coming too early.
  f.fake.runFor(f.ui, 1.0);
  EXPECT_FALSE(f.ui.gamescene_activity);
}

TEST(Activity, LevelTwoShowsTheTracingViewForItsGameAndTheEndHidesIt) {
  SceneFixture f;
  f.play(2, 0, 1);
  ASSERT_TRUE(f.tapText("sat", "objectHolder_scene"));
  f.fake.runFor(f.ui, 0.75);
  ASSERT_TRUE(f.ui.gamescene_activity);
  for (const char* name : {"Hand", "Letters", "Background", "General"}) EXPECT_TRUE(f.fake.scene.find(name)->shown) << name;
  EXPECT_TRUE(f.fake.scene.mainCamera().orthographic);
  EXPECT_EQ(f.fake.scene.mainCamera().localPosition, (fw::Vec3{0, 0, -10}));
  // Ends the game directly, with no tracing done; both the camera's projection and its position
  // have to return.
  f.ui.endOfGame();
  for (const char* name : {"Hand", "Letters", "Background", "General"}) EXPECT_FALSE(f.fake.scene.find(name)->shown) << name;
  EXPECT_FALSE(f.fake.scene.mainCamera().orthographic);
  EXPECT_EQ(f.fake.scene.mainCamera().localPosition, (fw::Vec3{0, 0, 0}));
}

TEST(Activity, TheHomeButtonDuringATracingGameHidesTheTracingView) {
  SceneFixture f;
  f.play(2, 0, 1);
  ASSERT_TRUE(f.tapText("sat", "objectHolder_scene"));
  f.fake.runFor(f.ui, 0.75);
  ASSERT_TRUE(f.fake.scene.find("Hand")->shown);
  ASSERT_TRUE(f.tapPicture("test/homeBTN"));
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
  for (const char* name : {"Hand", "Letters", "Background", "General"}) EXPECT_FALSE(f.fake.scene.find(name)->shown) << name;
  EXPECT_FALSE(f.fake.scene.mainCamera().orthographic);
}

TEST(Activity, SentenceFinalAndRepeatedWordsGetTheirExtras) {
  SceneFixture f;
  f.play(1, 0, 1);  // "Tam sat.": the activity ends the sentence
  EXPECT_TRUE(f.text(" .", "dot_holder"));
  // A second fixture, so nothing drawn for the first sentence can satisfy the checks on this one.
  SceneFixture g;
  g.play(1, 4, 2);  // "Bud can go up, up and away.": the word is drawn at both places
  EXPECT_TRUE(fwtest::drawnText(g.fake.drawn(), "up", "objectHolder_scene", 1));
  EXPECT_FALSE(g.text(" .", "dot_holder"));
}

struct HintCase {
  const char* name;
  // Applied once the scene is open, just before the idle wait.
  std::function<void(SceneFixture&)> given;
  bool wiggles;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class IdleHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(IdleHint, WigglesTheWordAfterFiveIdleSecondsOnlyWhenNothingCoversIt) {
  SceneFixture f;
  f.play(1, 0, 1);
  GetParam().given(f);
  f.fake.runFor(f.ui, 3.0);  // 4.6 s since the subscene started
  EXPECT_EQ(f.soundCount("Sounds/effects/wiggle"), 0);
  float turned = 0;
  // Sixty frames are one second, taking the idle time from 4.6 to 5.6 s and so past the first hint
  // at 5 s. The 5 s run afterwards ends at 10.6 s, past the second.
  for (int i = 0; i < 60; ++i) {
    f.step();
    if (const fw::DrawCmd* w = f.text("sat", "objectHolder_scene")) turned = std::max(turned, std::abs(w->transform.rotationDegrees()));
  }
  EXPECT_EQ(f.soundCount("Sounds/effects/wiggle"), GetParam().wiggles ? 1 : 0);
  EXPECT_EQ(turned > 5, GetParam().wiggles);
  f.fake.runFor(f.ui, 5.0);
  EXPECT_EQ(f.soundCount("Sounds/effects/wiggle"), GetParam().wiggles ? 2 : 0);  // and again five seconds on
}

const HintCase kHintCases[] = {
    {"HintsOn", [](SceneFixture&) {}, true},
    {"HintsOff", [](SceneFixture& f) { f.ui.onoff = false; }, false},
    {"MenuOpen",
     [](SceneFixture& f) {
       f.ui.scene_menu = true;
       f.ui.scene_menu_slidedown_y = 0;
     },
     false},
    {"LevelPopupOpen", [](SceneFixture& f) { f.ui.level_selection_popup = true; }, false},
    {"SlideInRunning",
     [](SceneFixture& f) {
       f.ui.slideLeft = true;
       // A start 100 s ahead keeps the slide unfinished for the roughly 9 s the test runs.
       f.ui.slideLeft_startTime = static_cast<float>(f.fake.clock.now()) + 100;
     },
     false},
    {"LettersAlreadyPlaced", [](SceneFixture& f) { f.ui.dictionary[scenekey::answerFoundKey(0)] = 3; }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdleHint, ::testing::ValuesIn(kHintCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
