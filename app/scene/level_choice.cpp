// Entering play: the home screen's play button, the level screen, a scene chosen from the menu, and
// the restart of a subscene that every entry shares.
#include "app/content/resource_paths.h"
#include "app/games/game_keys.h"
#include "app/progress/progress_keys.h"
#include "app/scene/home_button.h"
#include "app/scene/scene_choice.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

namespace {

const fw::Color kActivityOrange = fw::Color::rgba8(246, 67, 2, 255);
constexpr float kMenuUp = -395;
// The level screen counts the ten scenes of a level (its played list has room for 12).
constexpr int kCounterTotal = 10;

const fw::Rect kLevelButtons[4] = {{137, 394, 864, 423}, {1022, 394, 864, 423}, {137, 914, 864, 424}, {1022, 914, 863, 424}};

}  // namespace

// The level is the first one not completed, the scene its first unfinished one, the subscene the
// one that scene resumes at.
void UI::hitPlay() {
  pauseFORfewseconds = false;  // menu and columns reset
  skin->style("objectHolder_scene").normal.textColor = kActivityOrange;
  scene_menu_slidedown = scene_menu_slideup = false;
  scene_menu_slidedown_y = kMenuUp;
  for (int r0 = 0; r0 <= 3; ++r0) lockDice[gamekey::lockKey(r0)] = false;

  scenechoice::LevelsDone done{};  // first open level
  for (int l = 1; l <= progress::kLevels; ++l) done[l] = levelCompletion[progress::completedKey(l)];
  level_selection = scenechoice::firstOpenLevel(done, level_selection);
  level_check = level_selection - 1;
  currentGameNo = scenechoice::firstOpenScene(scene_completion[progress::statusKey(level_selection)], currentGameNo);  // first open scene
  subSceneNo = LevelsubsceneCompletedStatus[progress::resumeKey(level_selection)][currentGameNo];  // resume subscene

  startSubscene();  // subscene started
  fullscenelevelCompleted = subsceneCompleted = false;
  storeCoord = false;

  checkForWordCount();  // word count checked
  firsttimeUser = false;
  releaseLoadedAssets();
  nextPage_sound();
}

void UI::hitlevel() {
  checkForWordCount();
  alphaValue = 1;
  currentScreenName = screen::kLevelScrollChooser;
  nextPage_sound();
  releaseLoadedAssets();
  dragging = false;
  scaleUp = false;
}

// A scene chosen from the menu always starts at subscene 1, whatever its saved subscene.
void UI::selectScene(int i) {
  currentGameNo = i;
  level_check = level_selection - 1;
  init_SlideLeft();
  dropdownReset();
  subSceneNo = 1;
  platform.tasks.start(grabTheScreen(0));
  resetSceneSession();
}

void UI::dropdownReset() {
  if (scene_menu_slidedown_y != 0) return;
  scene_menu_slideup = true;
  sceneMenu_startTime = static_cast<float>(platform.clock.now());
}

void UI::init_AnswerFound() {
  elapsedTimer = 0;
  AllThreeFound = 0;
  for (int j = 0; j <= 5; ++j) dictionary[scenekey::answerFoundKey(j)] = 0;
}

// The subscene subSceneNo of the current scene starts from its picture: white flash, slide-in.
void UI::startSubscene() {
  stopSceneSession();
  skin->style("objectHolder_scene").normal.textColor = kActivityOrange;
  resetWordArray();
  dropDownArrowY = 0;
  platform.tasks.start(grabTheScreen(0));
  releaseLoadedAssets();
  init_AnswerFound();
  resetWordArray();
  init_Wiggle();
  init_SlideLeft();
  sceneCompleted = false;
  currentScreenName = screen::kGameScene;
  nextPage_sound();
  alphaValue = 1;
}

// The session reset of a scene choice; the caller adds the flash and the slide-in it needs. The
// content waits off screen (slideLeft_X) until a slide-in starts.
void UI::resetSceneSession() {
  stopSceneSession();
  resetWordArray();
  subsceneCompleted = fullscenelevelCompleted = false;
  init_AnswerFound();
  skin->style("objectHolder_scene").normal.textColor = kActivityOrange;
  dropDownArrowY = 0;
  releaseLoadedAssets();
  resetWordArray();
  init_Wiggle();
  slideLeft_X = 2725;
  sceneCompleted = false;
  currentScreenName = screen::kGameScene;
  nextPage_sound();
  alphaValue = 1;
}

// Level L at its first open scene, at that scene's saved subscene (the popups' arrows).
void UI::goToLevel(int L) {
  skin->style("objectHolder_scene").normal.textColor = kActivityOrange;
  level_selection = L;
  currentGameNo = scenechoice::firstOpenScene(scene_completion[progress::statusKey(L)], currentGameNo);
  subSceneNo = LevelsubsceneCompletedStatus[progress::resumeKey(L)][currentGameNo];
  startSubscene();
  fullscenelevelCompleted = subsceneCompleted = false;
}

// The home button and the four level tiles, each with the count of scenes played in that level and, once all ten are
// finished, the completion mark (and the level's completion, recorded once). Scenes merely played
// (a clip started) count on the label only: a level is complete when its scenes are finished.
void UI::levelScreen() {
  fw::Gui& gui = platform.gui;
  const float M = BGStretchRatio;
  gui.drawPicture({-M, 0, 2 * M + static_cast<float>(AppWidth), static_cast<float>(AppHeight)}, "UI/level/main_bg");  // background and title
  gui.drawPicture({421, 85, 1236, 114}, "UI/level/where_start_title_text");
  // The way back home for a desktop without a back key, where the scene header has it.
  if (gui.button(homebutton::rect(M, deviceName), "", skin->style("homeBTN"))) {
    hitHome();
    return;
  }

  fw::Style& tile = skin->style("level_button");  // level tiles
  for (int k = 1; k <= 4; ++k) {
    tile.normal.background = "UI/level/l" + std::to_string(k) + "_n";
    tile.hover.background = "UI/level/l" + std::to_string(k) + "_s";
    if (gui.button(kLevelButtons[k - 1], "", tile)) {
      level_selection = k;
      platform.tasks.start(grabTheScreen(0));
      hitlevel();
    }
  }

  fw::Style& counter = skin->style("level_counter_label");  // played counters
  counter.fontSize = 50;
  for (int k = 1; k <= 4; ++k) {
    const fw::Rect& b = kLevelButtons[k - 1];
    int played = 0;
    for (int v : levelManager[progress::playedKey(k)]) played += v == 1;
    if (played == 0) continue;
    const fw::Rect label{b.x + 224, b.y + 350, 560, 120};
    gui.drawPicture(label, "UI/level/level_counter_new");
    gui.label(label, "You played " + std::to_string(played) + " of " + std::to_string(kCounterTotal), counter);
    int finished = 0;
    for (int v : scene_completion[progress::statusKey(k)]) finished += v == 1;
    if (finished != totalScenes) continue;
    if (!levelCompletion[progress::completedKey(k)]) {
      levelCompletion[progress::completedKey(k)] = true;
      pushAnalytics("Level_" + std::to_string(k) + "_Completed");
    }
    bool all = true;
    for (int l = 1; l <= progress::kLevels; ++l) all = all && levelCompletion[progress::completedKey(l)];
    if (all && !levelCompletion[progress::kAll4Completed]) {
      levelCompletion[progress::kAll4Completed] = true;
      pushAnalytics("All_4_levels_Completed");
    }
    gui.drawPicture({b.x + 748, b.y - 26, 176, 172}, "UI/common/quillamo_check");
  }
}
