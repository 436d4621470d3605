// The tile flight, the word-completion test and the read-back that follows: the tiles pulse one by
// one with their letter sounds, then all together with the word (one pulse of the word tile in
// level 4), and the game hands over to the scene. With less motion the tile is in its box at once
// and the pulses draw no growth, while the sounds keep their order and timing.
#include "app/games/tile_text.h"
#include "app/scene/scene_keys.h"
#include "app/scene/word_text.h"
#include "app/shell/ui.h"

namespace {

constexpr float kFlightSpeed = 800;  // design units per second
constexpr float kPulseSize = 70;
constexpr double kStartFrom = 0.3, kStartUntil = 0.4;  // the read-back starts once inside this window

}  // namespace

using games::letterAt;

void UI::tileFlight() {
  tweenSpeed = kFlightSpeed;
  const auto now = static_cast<float>(platform.clock.now());
  const float t = journeyAt(kFlightSpeed);  // with less motion the tile is in its box at once
  // At t = 1 the tile stands exactly on the end point, whatever the rounding of the interpolation.
  const float x = t >= 1 ? endMarker.x : startMarker.x + (endMarker.x - startMarker.x) * t;
  const float y = t >= 1 ? endMarker.y : startMarker.y + (endMarker.y - startMarker.y) * t;
  dummybox_array[tweenStart] = {x, y};
  // Over once the tile is on its box: a tile dropped straight above its box still flies down.
  if (x != endMarker.x || y != endMarker.y) return;
  elapsedTimer = 0;
  shareOffset = 0;
  Letter_elapsedTimer = 0;
  tracingLetterLanded();  // level 2: the next letter to trace
  const int placed = dictionary[scenekey::answerFoundKey(gamescene_activity_no)];
  if (placed == static_cast<int>(gameWord().size())) {
    debug("word match");
    startTimer = now;
    startwordReading = true;
    readBackBegun = false;
    alphaValue = 0;
    releaseLoadedAssets();
  }
  if (placed == 1 && level_selection == 4) {
    debug("level 4 found **********");
    startTimer = now;
    startwordReading = true;
    readBackBegun = false;
    alphaValue = 0;
  }
  tween = false;
}

void UI::readBackTimer() { Letter_elapsedTimer = platform.clock.now() - startTimer; }

void UI::letterPulse() {
  const float t = fw::clamp01((static_cast<float>(platform.clock.now()) - startTime) * 2);
  letterReadingtmp = {startMarker.x + (endMarker.x - startMarker.x) * t, startMarker.y + (endMarker.y - startMarker.y) * t,
                      startMarker.z + (endMarker.z - startMarker.z) * t, startMarker.w + (endMarker.w - startMarker.w) * t};
}

namespace {

// The colour fade of a picture activity starts with the read-back; a word of the sentence has none.
void startFade(UI& ui, float now, bool running) {
  if (ui.fadeIn || ui.gamescene_points[ui.currentGameNo][ui.gamescene_activity_no][2] == scenetext::decimalText(ui.phraseYpos))
    return;
  ui.LetterstartMarker = {0, 0, 0, 0};
  ui.LetterendMarker = {100, 0, 0, 0};
  ui.LetterDistance = 100;
  ui.LetterstartTime = now;
  ui.fadeIn = running;
}

// The first growing half; the frame step then moves letterReadingtmp from 0 to 70 in half a second.
void startPulse(UI& ui, float now) {
  ui.shareOffset = 0;
  ui.startMarker.x = 0;
  ui.endMarker.x = kPulseSize;
  ui.journeyLength = kPulseSize;
  ui.startTime = now;
  ui.letterReadingtmp = {};
  ui.grow = true;
}

// One GUI pass of a running pulse: the drawing follows the frame step's value, and at the end of a
// half the other half starts (`last`: the pulse stops there). True when a shrinking half has ended.
// `still` (less motion): the pulse times the sounds as ever but draws no growth.
bool followPulse(UI& ui, float now, bool last, bool still) {
  ui.shareOffset = still ? 0 : ui.letterReadingtmp.x;
  if (ui.letterReadingtmp.x != ui.endMarker.x) return false;
  if (last) ui.grow = false;
  const bool shrunk = ui.endMarker.x == 0;
  ui.startMarker.x = shrunk ? 0 : kPulseSize;
  ui.endMarker.x = shrunk ? kPulseSize : 0;
  ui.startTime = now;
  return shrunk;
}

bool inStartWindow(double elapsed) { return elapsed > kStartFrom && elapsed < kStartUntil; }

}  // namespace

// Levels 1 to 3, once per GUI pass while the word is complete and no tile flies: each letter's
// pulse with its sound, the whole word's, one more half, then the end.
void UI::readBack(const std::string& W) {
  const int n = static_cast<int>(W.size());
  const auto now = static_cast<float>(platform.clock.now());
  if (inStartWindow(Letter_elapsedTimer) && !readBackBegun) {
    readBackBegun = true;
    for (int k = 0; k < n && k < static_cast<int>(answerbox_array.size()); ++k)
      dummybox_array[k] = {answerbox_array[k][0], answerbox_array[k][1]};
    startFade(*this, now, true);
    alphaValue = 0;
    letter_timer = 0;
    startPulse(*this, now);
    Phonemes(letterAt(W, 0));  // after the pulse starts: every letter of the read-back has the same variant
  } else if (grow && followPulse(*this, now, letter_timer > n, lessMotion())) {
    letter_timer += 1;
    if (letter_timer < n) Phonemes(letterAt(W, letter_timer));
    if (letter_timer == n) words(W);
  }
  if (!grow && letter_timer > n) endOfGame();
}

// Level 4: the word tile pulses once while the word is spoken, then half a pulse passes.
void UI::readBackOneWord(const std::string& W) {
  const auto now = static_cast<float>(platform.clock.now());
  if (inStartWindow(Letter_elapsedTimer) && !readBackBegun) {
    readBackBegun = true;
    startFade(*this, now, false);
    alphaValue = 1;
    letter_timer = 1;
    words(W);
    startPulse(*this, now);
  } else if (grow && followPulse(*this, now, letter_timer >= 2, lessMotion())) {
    letter_timer += 1;
  }
  if (!grow && letter_timer >= 2) endOfGame();
}
