// The phases of a subscene and what follows its reading: the advance and its conditions, the
// progress written at each end, the end-of-scene and level-complete popups with their arrows, the
// congratulation screen and the whole-scene replay.
#include <functional>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;

// Drives subscenes by hand through a SceneFixture and checks the session's state, its sounds and
// events, and the saved progress lines. A test enters a subscene with play(level, scene index from
// 0, subscene from 1), or fills the progress maps and calls hitPlay. It then goes through game and
// return, clip, sentence, clip end and pause, in that order, because the advance needs all of
// them. Waits run on the fixture's fake clock, which this helper reads as a float so that a test
// can set a timer relative to the present.
float now(SceneFixture& f) { return static_cast<float>(f.fake.clock.now()); }

TEST(Subscene, RunsFromTheGameThroughTheClipAndTheReadingToTheNextSubscene) {
  SceneFixture f;
  f.play(1, 0, 1);
  f.endGameAndReturn();
  EXPECT_FALSE(f.ui.jumpBack || f.ui.jumpBackMid);
  EXPECT_EQ(f.ui.alphaValue, 0);  // the picture has faded out
  EXPECT_EQ(f.fake.video.log.back(), "play Sun Hat/bw01_video.mp4");
  EXPECT_TRUE(f.soundPlayed("Sounds/effects/jumpFromSpelling"));
  EXPECT_TRUE(f.soundPlayed("Sounds/effects/colorScene"));
  f.prepareClip();
  EXPECT_TRUE(f.ui.startPhraseReading);
  EXPECT_TRUE(f.soundPlayed("Sounds/phrases/Sun Hat_01"));
  f.readSentence();
  EXPECT_EQ(f.ui.subSceneNo, 1);  // the clip has not ended yet
  f.fake.video.end();
  // The clip's end only starts a pause of 2 s; 2.1 s is just long enough to see the advance.
  f.fake.runFor(f.ui, 2.1);
  EXPECT_EQ(f.ui.subSceneNo, 2);
  EXPECT_FALSE(f.ui.sceneCompleted);
  // The count is cleared on the advance, so the new subscene's game part counts as unfinished.
  EXPECT_EQ(f.ui.AllThreeFound, 0);
  EXPECT_TRUE(f.event("Level_1_Sun_Hat_Completed"));
  EXPECT_TRUE(f.event("Level_1_Sun_Hat_Played"));
  f.settle();
  EXPECT_TRUE(f.text("Tam"));
  EXPECT_TRUE(f.text("had", "objectHolder_scene"));  // the new activity word
}

// All six conditions of the advance hold at the end of the clip; each case withholds one.
struct AdvanceCase {
  const char* name;
  // Runs after untilTheClipEnds and before any more time passes, so the withheld condition is
  // missing for the whole wait.
  std::function<void(SceneFixture&)> withhold;
  // Seconds of fake time after the clip's end. The pause lasts 2 s, so 1.9 falls short of it and
  // 2.1 passes it.
  double wait;
  bool advances;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// output instead of the struct's raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

// The instantiated suite is called Cases/Advance, so the plain TEST(Advance, ...) further down is
// in a suite of its own and does not use this fixture.
class Advance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(Advance, NeedsEveryConditionOfTheSubscenesEnd) {
  SceneFixture f;
  f.play(1, 0, 1);
  f.untilTheClipEnds();
  GetParam().withhold(f);
  f.fake.runFor(f.ui, GetParam().wait);
  // A case that must not advance still has to be in subscene 1, so a jump to some other subscene
  // fails too.
  EXPECT_EQ(f.ui.subSceneNo, GetParam().advances ? 2 : 1);
}

const AdvanceCase kAdvanceCases[] = {
    {"AllHold", [](SceneFixture&) {}, 2.1, true},
    {"PauseNotOver", [](SceneFixture&) {}, 1.9, false},
    {"GamePartNotOver", [](SceneFixture& f) { f.ui.AllThreeFound = 0; }, 2.1, false},
    {"ReturnEndedLessThanASecondAgo", [](SceneFixture& f) { f.ui.startTimer = now(f) + 100; }, 2.1, false},
    {"FadeOutRunning",
     [](SceneFixture& f) {
       f.ui.fadeOut = true;
       // A start 100 s ahead keeps the fade from finishing during the 2.1 s wait; the flag alone
       // could be cleared by then.
       f.ui.LetterstartTime = now(f) + 100;
     },
     2.1, false},
    {"ClipNotEnded", [](SceneFixture& f) { f.ui.ends = false; }, 2.1, false},
    {"SentenceBeforeTheThreshold",
     [](SceneFixture& f) {
       f.fake.loader.addClip("Sounds/phrases/long", 10);
       // The pause can start only at 1.5 s and would end at 1.5 + 2 = 3.5 s, so nothing may have
       // moved after 3.0 s.
       f.ui.Phrases("long");  // passes the scene's threshold of 1.5 s only after 1.5 s
     },
     3.0, false},
    {"SentencePastTheThresholdThenThePause",
     [](SceneFixture& f) {
       f.fake.loader.addClip("Sounds/phrases/long", 10);
       // The same sum gives 3.5 s, and 3.7 s is past it. The 10 s sentence is still playing then,
       // so the advance waits for the threshold and not for the sentence's end.
       f.ui.Phrases("long");
     },
     3.7, true},
};

// The case names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Advance, ::testing::ValuesIn(kAdvanceCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Advance, APauseRunningWhenAnotherSceneIsChosenDoesNotCarryOver) {
  SceneFixture f;
  f.play(1, 0, 1);
  f.untilTheClipEnds();
  f.fake.runFor(f.ui, 1.0);  // half way through the pause
  f.ui.selectScene(3);
  // 1.0 + 1.5 = 2.5 s is longer than the pause, so one carried over from the old scene would have
  // ended by now and moved the new scene on.
  f.fake.runFor(f.ui, 1.5);
  EXPECT_FALSE(f.ui.pauseFORfewseconds);  // the new subscene will have its own pause
  EXPECT_EQ(f.ui.currentGameNo, 3);
  EXPECT_EQ(f.ui.subSceneNo, 1);
}

TEST(Progress, TheEndOfSubsceneTwoSavesSubsceneThree) {
  SceneFixture f;
  f.play(2, 4, 2);
  f.finishSubscene();
  EXPECT_EQ(f.ui.subSceneNo, 3);
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(2)][4], 3);
  // The last argument picks the line of the progress file: true for the subscene to resume at,
  // false for the scene's completion status.
  EXPECT_EQ(f.fileLine(2, 4, true), "3");
  EXPECT_EQ(f.fileLine(2, 4, false), "0");
}

TEST(Progress, TheEndOfSubsceneThreeFinishesTheSceneAndShowsTheEndOfScenePopup) {
  SceneFixture f;
  f.play(1, 4, 3);
  f.finishSubscene();
  EXPECT_TRUE(f.ui.subsceneCompleted);
  EXPECT_FALSE(f.ui.fullscenelevelCompleted);
  EXPECT_EQ(f.fileLine(1, 4, false), "1");
  // The resume value stays at 3 after the last subscene; there is no fourth to point to.
  EXPECT_EQ(f.fileLine(1, 4, true), "3");
  EXPECT_EQ(f.soundCount("Sounds/effects/enterNextScene"), 1);
  // Picture names count scenes from 1, so scene index 4 shows scene5.
  EXPECT_TRUE(f.picture("UI/subsceneend/S&E/scene5_ce"));
  f.fake.runFor(f.ui, 1.1);
  EXPECT_FALSE(f.ui.dropDownArrow);  // the popup has fallen into place
  EXPECT_EQ(f.ui.dropDownArrowY, 0);
}

TEST(Progress, TheLastOpenSceneOfTheLastLevelSetsAll4AndThePopupFollowsOnTheNextPass) {
  SceneFixture f;
  for (int l : {1, 3, 4}) {
    f.ui.scene_completion[progress::statusKey(l)].fill(1);
    f.ui.levelCompletion[progress::completedKey(l)] = true;
  }
  // Level 2 is the one level left open, so finishing its last scene completes all four.
  f.ui.levelCompletion[progress::completedKey(2)] = false;
  f.play(2, 9, 3);
  f.untilTheClipEnds();
  f.fake.runFor(f.ui, 2.0);
  // The frame in which the pause ends: All4 is set and saved; the popup comes a pass later.
  int frames = 0;
  while (!f.ui.levelCompletion[progress::kAll4Completed] && frames++ < 30) f.step();
  // The loop above gives up after 30 steps, so a flag that is never set fails here instead of
  // hanging the test.
  EXPECT_TRUE(f.ui.levelCompletion[progress::kAll4Completed]);
  EXPECT_TRUE(f.ui.levelCompletion[progress::completedKey(2)]);
  EXPECT_TRUE(f.event("All_4_levels_Completed"));
  EXPECT_EQ(f.fileLine(2, 9, false), "1");
  EXPECT_TRUE(f.ui.fullscenelevelCompleted);  // set again by the pass after the one that set All4
  // Both passes start the effect, hence 2 where an ordinary end of scene gives 1.
  EXPECT_EQ(f.soundCount("Sounds/effects/enterNextScene"), 2);
  f.fake.runFor(f.ui, 1.1);
  EXPECT_EQ(f.soundCount("Sounds/effects/success_playful_22"), 2);
  EXPECT_TRUE(f.picture("UI/sceneendlevelcomplete/popup"));
  // No level is left to go on to, so the right arrow opens the congratulation screen.
  ASSERT_TRUE(f.tapPicture("test/rightarrowBTN"));
  EXPECT_TRUE(f.ui.roadBlockscreen);
  EXPECT_TRUE(f.soundPlayed("Sounds/effects/playful_reveal_sweep_01"));
  EXPECT_TRUE(f.picture("UI/roadblock/congrats"));
  f.fake.tap(f.ui, {1014, 1246});
  EXPECT_FALSE(f.ui.roadBlockscreen);
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
}

TEST(Progress, TheLastOpenSceneOfALevelIsSavedAtOnce) {
  SceneFixture f;
  f.play(1, 9, 3);
  f.finishSubscene();
  // Other levels are still open, so All4 is not involved, and the popup and the save are both
  // there once the subscene is finished.
  EXPECT_TRUE(f.ui.fullscenelevelCompleted);
  EXPECT_TRUE(f.ui.levelCompletion[progress::completedKey(1)]);
  EXPECT_EQ(f.fileLine(1, 9, false), "1");
}

TEST(SceneEndPopup, TheRightArrowFromTheLastSceneWrapsToTheFirstOpenScene) {
  SceneFixture f;
  auto& status = f.ui.scene_completion[progress::statusKey(1)];
  status.fill(1);
  // Scene 9 is the one being played, which leaves 0 and 4 open at its end. The search goes past
  // the last scene and starts again at 0, so it must find 0 before 4.
  status[0] = status[4] = status[9] = 0;
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(1)][0] = 2;
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(1)][9] = 3;
  f.ui.hitPlay();
  // hitPlay would start from the first open scene, which is 0 here, so the scene and subscene are
  // set by hand afterwards.
  f.ui.currentGameNo = 9;
  f.ui.subSceneNo = 3;
  f.settle();
  f.finishSubscene();
  ASSERT_TRUE(f.ui.subsceneCompleted);
  ASSERT_TRUE(f.tapPicture("test/rightarrowBTN"));
  EXPECT_EQ(f.ui.currentGameNo, 0);
  // The subscene comes from the resume value stored for scene 0 above, not from a fresh start at
  // 1.
  EXPECT_EQ(f.ui.subSceneNo, 2);
  EXPECT_FALSE(f.ui.subsceneCompleted);
  EXPECT_TRUE(f.event("Level_1_Sun_Hat_Played"));  // "Level_1-Sun Hat_Played", normalised
}

// A finished scene played again stays finished: the replay starts at subscene 1, and the next save
// (the end of its first subscene) keeps the scene's mark.
TEST(SceneEndPopup, TheLeftArrowPlaysTheSceneAgainFromSubsceneOneAndItStaysFinished) {
  SceneFixture f;
  f.play(1, 4, 3);
  f.finishSubscene();
  ASSERT_TRUE(f.tapPicture("UI/subsceneend/again"));
  EXPECT_EQ(f.ui.currentGameNo, 4);
  EXPECT_EQ(f.ui.subSceneNo, 1);
  EXPECT_EQ(f.ui.scene_completion[progress::statusKey(1)][4], 1);
  f.settle();
  f.finishSubscene();
  EXPECT_EQ(f.ui.subSceneNo, 2);
  EXPECT_EQ(f.fileLine(1, 4, false), "1");
  EXPECT_EQ(f.fileLine(1, 4, true), "2");
}

TEST(LevelCompletePopup, TheLeftArrowChoosesTheNearestLowerOpenLevel) {
  SceneFixture f;
  f.ui.scene_completion[progress::statusKey(1)].fill(1);
  f.ui.levelCompletion[progress::completedKey(1)] = true;
  // Scenes 0 and 1 are done, so level 2 must open at scene 2, at its stored subscene 2.
  f.ui.scene_completion[progress::statusKey(2)][0] = f.ui.scene_completion[progress::statusKey(2)][1] = 1;
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(2)][2] = 2;
  // Scenes 0 to 8 are done, so finishing scene 9 completes level 3 and brings up the level popup.
  for (int s = 0; s < 9; ++s) f.ui.scene_completion[progress::statusKey(3)][s] = 1;
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(3)][9] = 3;
  f.ui.hitPlay();  // level 2 is the first open level: play level 3 instead
  f.ui.level_selection = 3;
  f.ui.currentGameNo = 9;
  f.ui.subSceneNo = 3;
  f.settle();
  f.finishSubscene();
  ASSERT_TRUE(f.ui.fullscenelevelCompleted);
  EXPECT_TRUE(f.text("LEVEL 3"));
  ASSERT_TRUE(f.tapPicture("test/leftarrowBTN"));
  // Going down from 3, level 2 is the first with an open scene; level 1 is complete and is no
  // candidate.
  EXPECT_EQ(f.ui.level_selection, 2);
  EXPECT_EQ(f.ui.currentGameNo, 2);
  EXPECT_EQ(f.ui.subSceneNo, 2);
  EXPECT_FALSE(f.ui.fullscenelevelCompleted);
}

TEST(Replay, PlaysClipsOneTwoThreeWithSentencesAndCaptionsThenThePopupReturns) {
  SceneFixture f;
  f.play(1, 9, 3);
  f.finishSubscene();
  ASSERT_TRUE(f.ui.fullscenelevelCompleted);
  ASSERT_TRUE(f.tapPicture("test/videoplayBTN"));
  EXPECT_TRUE(f.ui.PlayButtonclicked);
  EXPECT_FALSE(f.picture("UI/sceneendlevelcomplete/popup"));
  const char* captions[3] = {"hop", "to", "top"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // Each round expects its clip to be playing already: the tap started the first, and the end of
    // each clip starts the next.
    EXPECT_EQ(f.fake.video.log.back(), "play Top Hop/bw0" + std::to_string(n) + "_video.mp4");
    EXPECT_TRUE(f.soundPlayed("Sounds/phrases/Top Hop_0" + std::to_string(n)));
    f.prepareClip();
    EXPECT_FALSE(f.ui.startPhraseReading);  // no highlighting during the replay
    EXPECT_TRUE(f.text(captions[n - 1], "fullmovie_text"));
    f.fake.runFor(f.ui, 0.5);
    f.fake.video.end();
    // One pass is enough to notice the ended clip and start the next, or to end the replay after
    // the third.
    f.step();
  }
  // The flag drops with the third clip, before the popup is back.
  EXPECT_FALSE(f.ui.PlayButtonclicked);
  f.fake.runFor(f.ui, 2.0);  // the last sentence finishes first
  EXPECT_TRUE(f.ui.fullscenelevelCompleted);
  EXPECT_TRUE(f.picture("UI/sceneendlevelcomplete/popup"));
}

}  // namespace
