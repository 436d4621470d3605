// The activity of a subscene: the activity word drawn over its place in the sentence, the tap on
// the picture's object (inside its outline) or the word, the idle hint that wiggles the word (at
// once after a tap elsewhere on the picture), and the start of the level's game.
#include <cmath>

#include "app/content/activity_outline.h"
#include "app/content/resource_paths.h"
#include "app/content/scene_exceptions.h"
#include "app/games/game_keys.h"
#include "app/scene/scene_keys.h"
#include "app/scene/word_text.h"
#include "app/shell/ui.h"

namespace {

constexpr float kMenuUp = -395;
constexpr float kIdleSeconds = 5;
constexpr float kWiggleSeconds = 0.85f;
// Where the zoom into a game ends: the rectangle the word's return leaves behind. The zoom draws
// nothing; its legs time the game's start.
constexpr fw::Vec4 kZoomEnd{100, 100, 0, 0};

// A triangle wave between 0 and `length`, period 2 x `length`.
float pingpong(float t, float length) {
  const float m = std::fmod(t, 2 * length);
  return length - std::fabs(m - length);
}

}  // namespace

// Done once its game has placed every letter (in level 4 the one word).
bool UI::activityDone(int j) {
  const int needed = level_selection == 4 ? 1 : static_cast<int>(gamescene_points[currentGameNo][j][0].size());
  return dictionary[scenekey::answerFoundKey(j)] >= needed;
}

void UI::activityButton() {
  fw::Gui& gui = platform.gui;
  const fw::Affine saved = gui.matrix();  // matrix saved
  const int S = currentGameNo, N = subSceneNo, i = N - 1;
  const std::string& T = thumbnail_array[S];
  const std::string& W = activityWord();
  const fw::Picture& picture = platform.resources.optionalPicture(respath::activityPicture(T, W));
  const auto now = static_cast<float>(platform.clock.now());
  const float M = BGStretchRatio;
  const bool hintAllowed = onoff && !level_selection_popup && !slideLeft && !scene_menu;

  if (wiggle && hintAllowed) {  // wiggle rotation
    wiggle_elapsedTimer = now - wiggle_startTimer;
    wiggleRotation = lessMotion() ? 0 : 10 * pingpong(wiggle_elapsedTimer, 0.05f) / 0.05f;  // still, but spoken
    if (wiggle_elapsedTimer > kWiggleSeconds) {
      wiggleObject = 3;
      wiggle_elapsedTimer = 0;
      wiggle_startTimer = now;
      wiggleRotation = 0;
      wiggle = false;
    }
  }

  const auto& cells = gamescene_points[S][i];  // activity word's rect
  const fw::Rect R{static_cast<float>(scenetext::cellInt(cells[1])) - slideLeft_X, static_cast<float>(scenetext::cellInt(cells[2])),
                   static_cast<float>(scenetext::cellInt(cells[3])), static_cast<float>(scenetext::cellInt(cells[4]))};

  if (idle_elapsedTimer > kIdleSeconds && hintAllowed) {  // idle hint starts
    wiggle_elapsedTimer = 0;
    wiggle_startTimer = now;
    idle_elapsedTimer = 0;
    idle_startTimer = now;
    const bool candidate = dictionary[scenekey::answerFoundKey(i)] == 0;  // the one activity of the subscene
    if (candidate) {
      const int candidates = 1;
      wiggleArrayNum = wiggleArrayNum < candidates - 1 ? wiggleArrayNum + 1 : 0;
      wiggleObject = i;
      Sound_Effects("wiggle");
      debug("hint: \"" + W + "\" wiggles");
      return;
    }
  }

  if (wiggleObject == i) {  // wiggle applied
    wiggle = true;
    gui.rotateAroundPivot(wiggleRotation, {AppOffset + yRatio * (R.x + R.w / 2), yRatio * (R.y + R.h / 2)});
  } else {
    gui.setMatrix(saved);
  }

  const std::string caption = textObject() ? W : "";  // caption and style
  fw::Style& style = skin->style("objectHolder_scene");
  style.fontSize = sentenceFontsize;

  if (scene_menu_slidedown_y == kMenuUp && !level_selection_popup) {  // the picture tap
    // Tested in the picture's own units, where the outline was measured: the wiggle turns only the word.
    const fw::Affine turned = gui.matrix();
    gui.setMatrix(saved);
    const fw::Rect band{-M, kPictureTapTop, 2 * M + static_cast<float>(AppWidth),
                        static_cast<float>(AppHeight) - kPictureTapTop - kPictureTapBottomGap};
    const bool tapped = gui.button(band) && !jumpBack;
    const fw::Vec2 at = gui.mouse();
    gui.setMatrix(turned);
    if (tapped && activityOutlines[S][i].contains(at)) {
      startActivityFromTap(i, caption);
    } else if (tapped) {  // a miss: the word is spoken and the idle hint comes in the next pass
      debug("picture tap off the activity object at " + scenetext::decimalText(at.x) + ", " + scenetext::decimalText(at.y));
      words(W);
      idle_startTimer = now - kIdleSeconds - 1;
    }
  }

  if (goodButton(R, caption, style) && !scene_menu_slidedown && !roadBlockscreen) {  // the word's tap
    if (!picture) {
      debug("its a text = " + std::to_string(i));
    } else {
      debug("its a graphic");
      AlphaButton(picture, R);
      debug("alphaPixel =" + scenetext::decimalText(alphaPixel) + "jumpBack = " + (jumpBack ? "True" : "False"));
      if (alphaPixel > 0 && !jumpBack) startActivityFromTap(i, caption);
    }
  }
  gui.setMatrix(saved);  // matrix restored

  if (activityIsSentenceFinal(S, N))  // sentence's full stop
    gui.label({R.x + R.w / 2.5f, R.y, R.w, R.h}, " .", skin->style("dot_holder"));
  if (activityIsRepeated(S, N) && wordRectarray[kRepeatedActivitySecondWord][0] != 0)
    goodButton({wordRectarray[kRepeatedActivitySecondWord][0] - slideLeft_X, R.y, R.w, R.h}, caption, style);
}

// The child found the activity: the word is spoken and, unless it is already spelled, its game
// starts 0.7 s later.
void UI::startActivityFromTap(int i, const std::string& caption) {
  const std::string& W = activityWord();
  debug("onlyText =" + W);
  words(W);
  if (activityDone(i)) return;
  scheduleActivity(i);
  DICEword = caption;
  debug("Game object selected");
}

// A second tap before the set-up (a double tap, on the picture's word or the sentence's) sets
// nothing up again: a second set-up would put the tiles back after the child placed one.
void UI::scheduleActivity(int j) {
  if (!platform.tasks.running(activityTask)) activityTask = gameTasks.start(delayObjectSelect(j));
}

fw::Routine UI::delayObjectSelect(int j) {
  co_await platform.tasks.seconds(0.7);
  tracingLetterCount = 0;  // first letter, jump sound
  Sound_Effects("jumpToSpelling");
  if (level_selection == 2) openTracingView();  // tracing view
  selectActivityObject(j);                      // activity set up
  activityBegins();                             // kept in the play history
  if (level_selection == 2) compareAndLoadLetter(tracingLetterCount);  // first tracing letter
  gamescene_activity = true;  // game on
  DICE = true;
  DICErandomText();
}

void UI::selectActivityObject(int j) {
  const std::string& W = gamescene_points[currentGameNo][j][0];
  gamescene_activity = true;  // game and columns
  for (int c = 1; c <= 4; ++c) DiceColumn[gamekey::columnKey(c)] = {0, 180};
  for (int r0 = 0; r0 <= 3; ++r0) lockDice[gamekey::lockKey(r0)] = false;
  DICE = true;
  DICErandomText();
  gamescene_activity_no = j;
  debug("gamescene_points [currentGameNo, gamescene_activity_no, 0].Length = " + std::to_string(W.size()));
  if (level_selection == 4) pick4words(W);  // level 4's words
  jumpIn = true;                            // zoom in starts
  jumpInMid = false;
  init_Wiggle();
  const auto& cells = gamescene_points[currentGameNo][j];  // zoom start: word rect
  const fw::Vec4 R0{static_cast<float>(scenetext::cellInt(cells[1])), static_cast<float>(scenetext::cellInt(cells[2])),
                    static_cast<float>(scenetext::cellInt(cells[3])), static_cast<float>(scenetext::cellInt(cells[4]))};
  startMarker = R0;
  if (level_selection <= 3) bluebox(static_cast<int>(W.size()));  // tiles' home cells
  const fw::Vec4 E = kZoomEnd;  // zoom end and middle
  endMarker = E;
  middleMarker = {(R0.x + E.x) / 2, E.y - E.z / 3, R0.z + 100, R0.w + 100};
  idle_startTimer = static_cast<float>(platform.clock.now());
  debug("end of the function");
}
