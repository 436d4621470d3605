// The scene screen's blocks and the phases of a subscene: picture and word, game, return of the
// word, video with the sentence read, the pause, then the next subscene or a popup. Every write to
// progress happens here, at the moment the subscene's reading ends.
#include <cmath>

#include "app/content/activity_outline.h"
#include "app/content/resource_paths.h"
#include "app/content/scene_exceptions.h"
#include "app/content/story_tables.h"
#include "app/games/game_keys.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

namespace {

const fw::Color kActivityOrange = fw::Color::rgba8(246, 67, 2, 255);
const fw::Color kBlack{0, 0, 0, 1};
constexpr float kMenuUp = -395;
constexpr float kDropDistance = 2536;

float length4(fw::Vec4 a, fw::Vec4 b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
  return std::sqrt(x * x + y * y + z * z + w * w);
}

float distance3(fw::Vec4 a, fw::Vec4 b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

const std::string& UI::activityWord() const { return gamescene_points[currentGameNo][subSceneNo - 1][0]; }

const std::vector<float>& UI::timingRow(int N) {
  return subscene_phrase_audios[phraseAudioKey(currentGameNo)][static_cast<std::size_t>(N - 1)];
}

void UI::sceneScreen() {
  fw::Gui& gui = platform.gui;
  const auto now = static_cast<float>(platform.clock.now());
  const std::string& T = thumbnail_array[currentGameNo];
  const fw::Rect P = scenePictureRect(centerAllign, {static_cast<float>(AppWidth), static_cast<float>(AppHeight)});
  const std::string picture = respath::subscenePicture(T, subSceneNo);
  if (!gamescene_activity) {
    drawLayout = false;  // no answer row layout
    const bool gamePartOver = AllThreeFound == wordinscene_count[currentGameNo];
    if (gamePartOver) {  // scene or idle timer
      if (!fadeIn && !jumpBack) elapsedTimer = now - startTimer;
    } else if (onoff && !level_selection_popup && !slideLeft) {
      idle_elapsedTimer = now - idle_startTimer;
    }
    if (gamePartOver && elapsedTimer > 1) {  // picture fading out
      fw::Color c = passColor_;
      c.a = alphaValue;
      gui.setColor(c);
      gui.drawPicture(P, picture);
      c.a = 1;
      gui.setColor(c);
      endOfReadingTest();  // end-of-reading test
    } else {
      gui.drawPicture(P, picture);
    }
    if (elapsedTimer < 1) activityButton();  // activity button
    sentence();
    if (!sceneCompleted && AllThreeFound != wordinscene_count[currentGameNo] && elapsedTimer < 1) {  // back arrow
      const float M = BGStretchRatio;
      const float lift = backArrowLift(currentGameNo, M != 0);
      if (gui.button({32 - M, static_cast<float>(AppHeight) - lift, 207, 157}, "", skin->style("leftArrowGrey"))) {
        platform.tasks.start(grabTheScreen(0));
        scaleUp = false;
        toSceneChooser();
      }
    }
  }
  if (gamescene_activity) {  // the game on screen
    if (level_selection == 1 || level_selection == 4) gui.drawPicture(P, picture);
    gameScreen();
  }
  if (!PlayButtonclicked) sceneHeader();
}

// Fires once the clip has ended and the sentence channel is at or past the scene's threshold (or
// stopped), after a 2-second pause. The flags make each step act once while the test keeps firing.
void UI::endOfReadingTest() {
  const double p = Phrase_source->time();
  if (fadeOut || !ends || !(p >= gamescene_text_audio[currentGameNo] || p == 0)) return;
  if (!pauseFORfewseconds) {  // one pause task at a time
    if (!platform.tasks.running(pauseTask)) pauseTask = sceneTasks.start(animationWait());
    if (!pauseFORfewseconds) return;
  }
  startPhraseReading = false;  // sentence reading off
  const int S = currentGameNo, N = subSceneNo, L = level_selection;
  const std::string level = std::to_string(L);
  const std::string& T = thumbnail_array[S];
  const float M = BGStretchRatio;
  const float W = static_cast<float>(AppWidth), H = static_cast<float>(AppHeight);
  if (!sceneCompleted) {  // first pass: popup drop
    nextPage_sound();
    skin->style("objectHolder_text").fontSize = sentenceFontsize;
    releaseLoadedAssets();
    startMarker = {-M, -kDropDistance, W, H};
    endMarker = {-M, 0, W, H};
    startTime = static_cast<float>(platform.clock.now());
    dropDownArrowY = -kDropDistance;
    dropDownArrow = true;
    pushAnalytics("Level_" + level + "_" + T + "_Completed");
  }
  sceneCompleted = true;  // subscene done
  if (N == 1 || N == 2) {  // on to the next subscene
    subSceneNo = N + 1;
    LevelsubsceneCompletedStatus[progress::resumeKey(L)][S] = N + 1;
    updateDatabase();
    scene_menu_slidedown_y = kMenuUp;
    startSubscene();
    pushAnalytics("Level_" + level + "_Played");
    pushAnalytics("Level_" + level + "_" + T + "_Played");
    subsceneCompleted = false;
    alphaValue = 1;
    return;
  }
  if (N != 3 || PlayButtonclicked) return;  // last subscene: scene finished
  LevelsubsceneCompletedStatus[progress::resumeKey(L)][S] = 3;
  auto& status = scene_completion[progress::statusKey(L)];
  status[S] = 1;
  int finished = 0;
  for (int v : status) finished += v == 1;
  if (finished == totalScenes) {
    if (fullscenelevelCompleted || roadBlockscreen) return;
    levelCompletion[progress::completedKey(L)] = true;
    debug("Ribbon popup");
    Sound_Effects("enterNextScene");
    platform.tasks.start(Sound_EffectsDelay("success_playful_22"));
    fullscenelevelCompleted = true;
    startTime = static_cast<float>(platform.clock.now());
    dropDownArrowY = -kDropDistance;
    dropDownArrow = true;
    bool all = true;
    for (int l = 1; l <= progress::kLevels; ++l) all = all && levelCompletion[progress::completedKey(l)];
    if (all && !levelCompletion[progress::kAll4Completed]) {
      levelCompletion[progress::kAll4Completed] = true;
      debug("confetti popup");
      fullscenelevelCompleted = false;  // the popup shows on the next pass, with its sounds again
      scene_menu_slidedown_y = kMenuUp;
      pushAnalytics("All_4_levels_Completed");
    }
    updateDatabase();  // the level's last scene is saved at once, not at some later save
    return;
  }
  if (subsceneCompleted) return;
  subsceneCompleted = true;
  fullscenelevelCompleted = false;
  Sound_Effects("enterNextScene");
  updateDatabase();
  scene_menu_slidedown_y = kMenuUp;
}

void UI::stopSceneSession() {
  resetGame();
  sceneTasks.stopAll();
  jumpBack = jumpBackMid = fadeIn = fadeOut = false;
}

// Back to the chooser of the level's scenes, from the scene outside a game.
void UI::toSceneChooser() {
  stopSceneSession();
  elapsedTimer = 0;
  AllThreeFound = 0;
  releaseLoadedAssets();
  currentScreenName = screen::kLevelScrollChooser;
  nextPage_sound();
  alphaValue = 1;
  dragging = false;
}

fw::Routine UI::animationWait() {
  co_await platform.tasks.seconds(2);
  pauseFORfewseconds = true;
  dropdownReset();
}

// The read-back of a game has ended: the word flies back, the picture turns to the clip's first
// frame, and the subscene's game part is over.
void UI::endOfGame() {
  activityEnds(true);  // before the tracing view and its wiped strokes go
  debug("end");  // fade-in stopped
  fadeIn = false;
  if (hand && hand->shown) closeTracingView();  // tracing view closed
  startMarker = {25, 25, 0, 0};                 // return zoom markers
  middleMarker = {50, 50, 0, 0};
  endMarker = {100, 100, 0, 0};
  Sound_Effects("jumpFromSpelling");
  const auto now = static_cast<float>(platform.clock.now());
  startTime = now;
  jumpBack = true;
  setScenePoster(subSceneNo);                                        // scene poster
  skin->style("objectHolder_scene").normal.textColor = kBlack;       // activity word black
  jumpBackMid = false;                                               // game part over
  elapsedTimer = 0;
  AllThreeFound = 1;
  if (wordinscene_count[currentGameNo] == 1) {
    debug("all 3 found");
    startTimer = now;
    elapsedTimer = 0;
  }
  startwordReading = false;  // game closed
  alphaValue = 1;
  debug("game scene actitivty false lettertimer>wordlength");
  gamescene_activity = false;
  DICE = false;  // the columns close with the game, or every later screen scrolls as they do
  for (int r0 = 0; r0 <= 3; ++r0) lockDice[gamekey::lockKey(r0)] = false;
}

// The return's second leg has ended. With the game part over, the picture fades out and the
// subscene's clip starts 1.7 s later.
void UI::afterReturn() {
  jumpBack = jumpBackMid = false;
  elapsedTimer = 0;
  debug("reached jumpbackmid " + std::to_string(AllThreeFound));
  const auto now = static_cast<float>(platform.clock.now());
  if (AllThreeFound == wordinscene_count[currentGameNo]) {
    Sound_Effects("colorScene");
    releaseLoadedAssets();
    alphaValue = 1;
    LetterstartMarker.x = 1;
    LetterendMarker.x = 0;
    LetterDistance = 1;
    LetterstartTime = now;
    letter_timer = 0;
    shareOffset = 0;
    fadeOut = true;
    startDelayedSceneVideo();
  }
  startTime = now;
  letter_timer = 0;
  grow = false;
  Letter_elapsedTimer = 0;
}

// Fade-out from 1 to 0 in a second; the read-back's fade-in at 0.5 per second until past 1.
void UI::pictureFades() {
  const auto now = static_cast<float>(platform.clock.now());
  const float a = LetterstartMarker.x, b = LetterendMarker.x;
  if (fadeOut) {
    alphaValue = a + (b - a) * fw::clamp01(LetterDistance == 0 ? 1 : (now - LetterstartTime) / LetterDistance);
    if (alphaValue == 0) fadeOut = false;
  }
  if (fadeIn) {
    alphaValue = a + (b - a) * fw::clamp01(LetterDistance == 0 ? 1 : (now - LetterstartTime) * 0.5f / LetterDistance);
    if (alphaValue > 1) {
      fadeIn = false;
      if (!gamescene_activity && AllThreeFound == wordinscene_count[currentGameNo])
        pushAnalytics("Level_" + std::to_string(level_selection) + "_Played");
    }
  }
}

// How far the journey from startMarker (started at startTime, journeyLength long) has come at
// `unitsPerSecond`, 1 once over. A journey of no length, or any with less motion, is over at once.
float UI::journeyAt(float unitsPerSecond) const {
  if (journeyLength == 0 || lessMotion()) return 1;
  return fw::clamp01((static_cast<float>(platform.clock.now()) - startTime) * unitsPerSecond / journeyLength);
}

// The popups fall from y -2536 to 0 in one second.
void UI::popupDrop() {
  tweenSpeed = length4(startMarker, endMarker);
  journeyLength = distance3(startMarker, endMarker);
  const float t = journeyAt(tweenSpeed);
  dropDownArrowY = t >= 1 ? endMarker.y : startMarker.y + (endMarker.y - startMarker.y) * t;
  if (dropDownArrowY == endMarker.y) dropDownArrow = false;
}

// The zoom of the activity word into its game and back: two legs each way, the first at most a
// quarter of a second, the second at most half a second. A leg ends on its exact end value.
void UI::zoomTween() {
  const float now = static_cast<float>(platform.clock.now());
  auto lerp = [](fw::Vec4 a, fw::Vec4 b, float t) -> fw::Vec4 {
    t = fw::clamp01(t);
    if (t >= 1) return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  };
  // Leg parameter: elapsed time x speed / length; a leg of no length is over at once.
  auto leg = [&](fw::Vec4 a, fw::Vec4 b, float legSpeed) {
    journeyLength = distance3(a, b);
    return lerp(a, b, journeyLength == 0 ? 1 : (now - startTime) * legSpeed / journeyLength);
  };
  if (jumpInMid) {  // in: second leg
    tweenSpeed = 2 * length4(middleMarker, endMarker);
    const fw::Vec4 v = leg(middleMarker, endMarker, tweenSpeed);
    if (v.x == endMarker.x) jumpIn = jumpInMid = false;
  }
  if (jumpIn && gamescene_activity && !jumpInMid) {  // in: first leg
    const fw::Vec4 v = leg(startMarker, middleMarker, 4 * length4(startMarker, middleMarker));
    if (v.y == middleMarker.y) {
      jumpInMid = true;
      startTime = now;
    }
  }
  if (jumpBackMid) {  // back: second leg
    tweenSpeed = 2 * length4(middleMarker, endMarker);
    const fw::Vec4 v = leg(middleMarker, endMarker, tweenSpeed);
    if (v.x == endMarker.x) afterReturn();
  }
  if (jumpBack && !gamescene_activity && !jumpBackMid) {  // back: first leg
    const fw::Vec4 v = leg(startMarker, middleMarker, 4 * length4(startMarker, middleMarker));
    if (v.y == middleMarker.y) {
      startTimer = now;
      jumpBackMid = true;
      startTime = now;
    }
  }
}
