// The two screen transitions: the white flash over the whole screen on every change of screen, and
// the slide-in of a new scene's sentence and activity word, with its whistle (with less motion, a
// flash instead of the slide).
#include "app/shell/ui.h"

namespace {

constexpr float kSlideStart = 2725;    // design units left of its place
constexpr float kSlideSeconds = 1.5f;

}  // namespace

// Starting a flash while one runs restarts it at full white. The opacity is set here too, so the
// pass that changes the screen already covers the new page.
fw::Routine UI::grabTheScreen(int) {
  screengrabBoolean = true;
  startTimeX = static_cast<float>(platform.clock.now());
  AlphaFadeIN = 1;
  co_await platform.tasks.nextFrame();
}

// A linear fall from 1 to 0 in one second; clamping makes the end exactly 0.
void UI::whiteFadeStep() {
  AlphaFadeIN = 1 - fw::clamp01(static_cast<float>(platform.clock.now()) - startTimeX);
  if (AlphaFadeIN == 0) screengrabBoolean = false;
}

// The very last thing the pass draws, in the colour the pass started with.
void UI::whiteFade() {
  fw::Gui& gui = platform.gui;
  const float b = BGStretchRatio;
  fw::Color c = passColor_;
  c.a = AlphaFadeIN;
  gui.setColor(c);
  gui.drawPicture({-b, 0, 2 * b + static_cast<float>(AppWidth), static_cast<float>(AppHeight)}, "UI/whiteBox");
  gui.setColor(passColor_);
}

// With less motion the content is in its place at once and fades in under the white flash instead.
void UI::init_SlideLeft() {
  slideLeft_startTime = static_cast<float>(platform.clock.now());
  slideLeft = !lessMotion();
  slideLeft_X = slideLeft ? kSlideStart : 0;
  if (!slideLeft) platform.tasks.start(grabTheScreen(0));
  platform.tasks.start(waitAndSlide());
}

fw::Routine UI::waitAndSlide() {
  co_await platform.tasks.seconds(0.5);
  Sound_Effects("slide_whistle_up_02");
}

// Runs on the clock, which keeps going while the level popup holds the slide back: when the popup
// closes, the content is where the elapsed time puts it.
void UI::slideIn() {
  const float t = fw::clamp01((static_cast<float>(platform.clock.now()) - slideLeft_startTime) / kSlideSeconds);
  slideLeft_X = kSlideStart - t * kSlideStart;
  if (slideLeft_X == 0) slideLeft = false;
}
