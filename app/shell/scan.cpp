// One switch: with "Scan" on, the focus ring moves to the next control by itself every
// `scanSeconds` (the setting "scanSeconds", 1 to 4, else 1.5), and one press anywhere (a click, a
// tap, or Space) presses what it is on. After a press the ring stays where it is for a whole interval.
#include <cstdlib>
#include <string>

#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

void UI::readScanSeconds() {
  scanSeconds = kScanSecondsDefault;
  if (!platform.settings.has(kScanSecondsSetting)) return;
  const std::string text = platform.settings.get(kScanSecondsSetting);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !(v >= 1 && v <= 4)) {
    log(std::string(kScanSecondsSetting) + " \"" + text + "\": not a number of seconds from 1 to 4; 1.5 it is");
    return;
  }
  scanSeconds = v;
}

void UI::scanStep() {
  const bool on = field[setting::kScan];
  platform.gui.setSwitchPress(on);
  const double now = platform.clock.now();
  // A press keeps the ring where it is for another interval, so the same control can be pressed again.
  if (platform.gui.focusPresses() != scanPressesSeen) {
    scanPressesSeen = platform.gui.focusPresses();
    scanMovedAt = now;
  }
  if (!on || now - scanMovedAt < scanSeconds) {
    if (!on) scanMovedAt = now;
    return;
  }
  scanMovedAt = now;
  platform.gui.keyDown(fw::Key::Tab);
}
