// The idle hint's timers: restarted whenever an activity or subscene starts.
#include "app/shell/ui.h"

void UI::init_Wiggle() {
  const auto now = static_cast<float>(platform.clock.now());
  wiggleObject = 5;  // no activity wiggles
  wiggle_elapsedTimer = 0;
  wiggle_startTimer = now;
  elapsedTimer = 0;
  startTime = now;
  idle_elapsedTimer = 0;
  idle_startTimer = now;
}
