// Entering play: where the play button resumes, the level screen and its counters, the level popup,
// the back arrow and the back key out of a scene.
#include <functional>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;

// One state of progress and the place where play must resume. Level and subscene count from 1,
// scene from 0.
struct ResumeCase {
  const char* name;
  std::function<void(UI&)> given;
  int level, scene, subscene;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class PlayResumes : public ::testing::TestWithParam<ResumeCase> {};

// The level is the first one not completed, the scene is the first unfinished one in it, and the
// subscene is that scene's saved one. level_check holds the same level counted from 0.
TEST_P(PlayResumes, AtTheFirstOpenLevelSceneAndItsSavedSubscene) {
  SceneFixture f;
  GetParam().given(f.ui);
  f.ui.hitPlay();
  EXPECT_EQ(f.ui.level_selection, GetParam().level);
  EXPECT_EQ(f.ui.level_check, GetParam().level - 1);
  EXPECT_EQ(f.ui.currentGameNo, GetParam().scene);
  EXPECT_EQ(f.ui.subSceneNo, GetParam().subscene);
  EXPECT_EQ(f.ui.currentScreenName, screen::kGameScene);
}

const ResumeCase kResumeCases[] = {
    {"FreshProgress", [](UI&) {}, 1, 0, 1},
    {"LevelOneDone",
     [](UI& ui) {
       // The flags are set in memory without loading a file, so the level's completion has to be
       // set along with its ten scenes. Level 2 then has scenes 0 and 1 finished, which makes
       // index 2, with saved subscene 3, the place to resume.
       ui.scene_completion[progress::statusKey(1)].fill(1);
       ui.levelCompletion[progress::completedKey(1)] = true;
       ui.scene_completion[progress::statusKey(2)][0] = 1;
       ui.scene_completion[progress::statusKey(2)][1] = 1;
       ui.LevelsubsceneCompletedStatus[progress::resumeKey(2)][2] = 3;
     },
     2, 2, 3},
    {"AllDoneKeepsTheLastLevelAndScene",
     [](UI& ui) {
       for (int l = 1; l <= 4; ++l) {
         ui.scene_completion[progress::statusKey(l)].fill(1);
         ui.levelCompletion[progress::completedKey(l)] = true;
       }
       // With no open level left to find, the current level and scene stay as they are, and only
       // the subscene is looked up: level 3, scene 7, saved subscene 2.
       ui.level_selection = 3;
       ui.currentGameNo = 7;
       ui.LevelsubsceneCompletedStatus[progress::resumeKey(3)][7] = 2;
     },
     3, 7, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlayResumes, ::testing::ValuesIn(kResumeCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PlayButton, OpensTheSceneWithItsSentenceSlidingIn) {
  SceneFixture f;
  // The video is brought to its end and one frame is run before the play button is tapped.
  f.fake.video.prepare();
  f.fake.video.end();
  f.step();
  ASSERT_TRUE(f.tapPicture("test/playBTN"));
  EXPECT_EQ(f.ui.currentScreenName, screen::kGameScene);
  EXPECT_TRUE(f.ui.slideLeft);
  f.fake.runFor(f.ui, 0.5);
  const fw::DrawCmd* word = f.text("Tam");
  ASSERT_TRUE(word);
  // Taken half a second in, while the sentence is still sliding, to compare with where the word
  // comes to rest.
  const float midway = word->rect.x;
  f.settle();
  ASSERT_TRUE(f.text("Tam"));
  EXPECT_LT(midway, f.text("Tam")->rect.x);  // it came in from the left
  EXPECT_FALSE(f.ui.slideLeft);
  EXPECT_TRUE(f.picture("scenes/Sun Hat/bw01"));
}

// The counter shows what was played; only ten finished scenes complete a level. A level whose ten
// clips merely started is not complete, or the play button would skip it (and, after four such
// levels, start everything over).
TEST(LevelScreen, CountsPlayedScenesAndMarksALevelWhoseTenScenesAreFinished) {
  SceneFixture f;
  f.ui.currentScreenName = screen::kLevelSelect;
  f.ui.levelManager[progress::playedKey(2)] = {1, 1, 1};
  for (int l : {3, 4}) f.ui.levelManager[progress::playedKey(l)].fill(0);
  for (int l : {3, 4})
    for (int s = 0; s < 10; ++s) f.ui.levelManager[progress::playedKey(l)][s] = 1;
  f.ui.scene_completion[progress::statusKey(3)].fill(1);
  f.ui.scene_completion[progress::statusKey(4)].fill(0);
  f.ui.scene_completion[progress::statusKey(4)][0] = 1;
  f.step();
  EXPECT_TRUE(f.text("You played 3 of 10"));
  EXPECT_TRUE(f.text("You played 10 of 10"));
  EXPECT_EQ(fwtest::drawnCount(f.fake.drawn(), "UI/level/level_counter_new"), 3);  // level 1 played nothing
  EXPECT_EQ(fwtest::drawnCount(f.fake.drawn(), "UI/common/quillamo_check"), 1);
  EXPECT_TRUE(f.ui.levelCompletion[progress::completedKey(3)]);
  EXPECT_FALSE(f.ui.levelCompletion[progress::completedKey(2)]);
  EXPECT_FALSE(f.ui.levelCompletion[progress::completedKey(4)]) << "ten clips started, one scene finished";
  EXPECT_TRUE(f.event("Level_3_Completed"));
  EXPECT_FALSE(f.event("Level_4_Completed"));
}

TEST(LevelScreen, ALevelTileLeadsToTheLevelsSceneChooser) {
  SceneFixture f;
  f.ui.currentScreenName = screen::kLevelSelect;
  f.step();
  ASSERT_TRUE(f.tapPicture("UI/level/l3_n"));
  EXPECT_EQ(f.ui.level_selection, 3);
  EXPECT_EQ(f.ui.currentScreenName, screen::kLevelScrollChooser);
  EXPECT_TRUE(f.ui.screengrabBoolean);
}

// A desktop has no back key: the level screen's home button, where the scene header has it, is the
// way out.
TEST(LevelScreen, TheHomeButtonLeadsHomeFromWhereTheSceneHeaderHasIt) {
  SceneFixture f;
  f.play(1, 0, 1);
  const fw::DrawCmd* header = f.picture("test/homeBTN");
  ASSERT_TRUE(header);
  const fw::Rect inScene = header->rect;
  f.ui.currentScreenName = screen::kLevelSelect;
  f.step();
  const fw::DrawCmd* home = f.picture("test/homeBTN");
  ASSERT_TRUE(home);
  EXPECT_EQ(home->rect, inScene);
  ASSERT_TRUE(f.tapPicture("test/homeBTN"));
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
  EXPECT_TRUE(f.event("Home_Screen"));
}

// The way out goes one screen at a time, from scene to chooser to levels to home. Each press of
// the back key is followed by a frame in which the app can act on it.
TEST(SceneExit, BackArrowLeavesForTheSceneChooserAndTheBackKeyGoesOnToTheLevels) {
  SceneFixture f;
  f.play(1, 0, 1);
  ASSERT_TRUE(f.tapPicture("test/leftArrowGrey"));
  EXPECT_EQ(f.ui.currentScreenName, screen::kLevelScrollChooser);
  f.fake.back();
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kLevelSelect);
  f.fake.back();
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
}

// The chooser a level tile leads to: the level's ten scenes; a tap opens one at its first subscene,
// whatever its saved subscene, and the back arrow goes to the level screen.
TEST(SceneChooser, ShowsTheTenScenesAndOpensTheTappedOneAtItsFirstSubscene) {
  SceneFixture f;
  // A saved subscene other than 1, so that opening at 1 shows it was not used. Index 6 is the
  // scene whose picture is numbered 7.
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(3)][6] = 3;
  f.ui.currentScreenName = screen::kLevelSelect;
  f.step();
  ASSERT_TRUE(f.tapPicture("UI/level/l3_n"));
  f.settle();  // the white flash is over
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f.fake.findPicture("UI/menu/scene" + std::to_string(i + 1))) << i;
  ASSERT_TRUE(f.tapPicture("UI/menu/scene7"));
  EXPECT_EQ(f.ui.currentScreenName, screen::kGameScene);
  EXPECT_EQ(f.ui.level_selection, 3);
  EXPECT_EQ(f.ui.currentGameNo, 6);
  EXPECT_EQ(f.ui.subSceneNo, 1);

  // Puts the chooser back directly, so that its own back arrow can be tested without leaving the
  // scene first.
  f.ui.currentScreenName = screen::kLevelScrollChooser;
  f.settle();
  ASSERT_TRUE(f.tapPicture("test/leftArrowGrey"));
  EXPECT_EQ(f.ui.currentScreenName, screen::kLevelSelect);
}

struct ArrowCase {
  fw::Vec2 display;
  int scene;
  float y;  // design y of the back arrow
};

class BackArrow : public ::testing::TestWithParam<ArrowCase> {};

// The display size has to go to the fixture's constructor, before the scene is laid out. The
// expected height is in design units, whatever the display.
TEST_P(BackArrow, SitsAtItsSceneAndScreenHeight) {
  SceneFixture f(GetParam().display);
  f.play(1, GetParam().scene, 1);
  const fw::DrawCmd* arrow = f.picture("test/leftArrowGrey");
  ASSERT_TRUE(arrow);
  EXPECT_FLOAT_EQ(arrow->rect.y, GetParam().y);
}

// Scene index 3 moves the arrow up by 130, from 1316 to 1186, but only on the 4:3 display; on the
// wide one it keeps the usual height. Scenes 0 and 8 show the usual height on 4:3.
INSTANTIATE_TEST_SUITE_P(Cases, BackArrow,
                         ::testing::Values(ArrowCase{{2048, 1536}, 0, 1316}, ArrowCase{{2048, 1536}, 8, 1316},
                                           ArrowCase{{2048, 1536}, 3, 1186}, ArrowCase{{2960, 1440}, 3, 1316}));

// Opening the popup must not disturb the place in the game, so scene 4 and subscene 2 are checked
// before a tile is chosen. Choosing level 3 closes the popup, sets level_check to 2 and slides the
// sentence in again.
TEST(LevelPopup, TheLevelButtonOpensItAndATileChoosesTheLevel) {
  SceneFixture f;
  f.play(1, 4, 2);
  ASSERT_TRUE(f.tapPicture("test/levelBTN"));
  EXPECT_TRUE(f.ui.level_selection_popup);
  EXPECT_EQ(f.ui.currentGameNo, 4);
  EXPECT_EQ(f.ui.subSceneNo, 2);
  EXPECT_TRUE(f.picture("UI/gameselect/checkmark"));
  ASSERT_TRUE(f.tapPicture("UI/gameselect/level3"));
  EXPECT_FALSE(f.ui.level_selection_popup);
  EXPECT_EQ(f.ui.level_selection, 3);
  EXPECT_EQ(f.ui.level_check, 2);
  EXPECT_TRUE(f.ui.slideLeft);
  EXPECT_EQ(f.ui.subSceneNo, 2);  // the subscene restarts in the new level
}

// The chosen level is shown bright in its frame with the tick, never under the dark mask.
TEST(LevelPopup, TheChosenLevelIsFramedAndTickedNotDimmed) {
  SceneFixture f;
  f.play(2, 0, 1);
  ASSERT_TRUE(f.tapPicture("test/levelBTN"));
  const fw::DrawCmd* tile = f.picture("UI/gameselect/level2");
  ASSERT_TRUE(tile);
  const fw::Rect t = tile->rect;
  bool framed = false, ticked = false, dimmed = false;
  for (const fw::DrawCmd& c : f.fake.drawn()) {
    if (c.path == "UI/common/mask" && t.contains({c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2}) && c.rect.w <= t.w)
      dimmed = true;
    if (c.path == "UI/menu/scene-active-selection" && c.rect.x < t.x && c.rect.x + c.rect.w > t.x + t.w) framed = true;
    if (c.path == "UI/gameselect/checkmark" && t.contains({c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2})) ticked = true;
  }
  EXPECT_TRUE(framed);
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(dimmed);
}

TEST(LevelPopup, APressOutsideClosesIt) {
  SceneFixture f;
  f.play(1, 0, 1);
  ASSERT_TRUE(f.tapPicture("test/levelBTN"));
  // A point beside the popup: the press closes it and leaves the level as it was.
  f.fake.tap(f.ui, {1900, 700});
  EXPECT_FALSE(f.ui.level_selection_popup);
  EXPECT_EQ(f.ui.level_selection, 1);
}

}  // namespace

// A child who opens every scene of every level from the menu and plays one subscene of each has
// started 40 clips and finished no scene: the level screen and the play button keep every saved
// entry (the play button starts everything over only when all four levels are complete).
TEST(LevelScreen, ScenesPlayedButNotFinishedKeepEveryEntryThroughThePlayButton) {
  SceneFixture f;
  for (int L = 1; L <= 4; ++L) {
    f.ui.level_selection = L;
    for (int S = 0; S < 10; ++S) {
      f.ui.selectScene(S);
      f.settle();
      f.ui.endOfGame();
      f.finishSubscene();
      ASSERT_EQ(f.ui.subSceneNo, 2) << "level " << L << " scene " << S;
    }
  }
  const auto saved = f.fake.files.readAllLines(fwtest::kProgressFile);
  ASSERT_TRUE(saved && saved->size() == 80);
  for (int i = 0; i < 40; ++i) EXPECT_EQ((*saved)[static_cast<std::size_t>(40 + i)], "2") << "resume entry " << i;
  f.ui.currentScreenName = screen::kLevelSelect;
  f.step();
  EXPECT_TRUE(f.text("You played 10 of 10"));
  for (int L = 1; L <= 4; ++L) EXPECT_FALSE(f.ui.levelCompletion[progress::completedKey(L)]) << L;
  f.ui.hitHome();
  f.fake.runFor(f.ui, 1);
  f.fake.video.prepare();
  f.fake.video.end();
  f.step();
  ASSERT_TRUE(f.tapPicture("test/playBTN"));
  f.settle();
  EXPECT_EQ(f.ui.level_selection, 1);
  EXPECT_EQ(f.ui.subSceneNo, 2) << "play resumes where the child left off";
  EXPECT_EQ(f.fake.files.readAllLines(fwtest::kProgressFile), saved) << "nothing saved was lost";
}
