// Usage events: every event name goes through pushAnalytics, which normalises it and sends it with
// the one integer parameter "Event" = 1.
#include <algorithm>
#include <string>

#include "app/shell/ui.h"

// Hyphens, then spaces, become "_"; nothing else changes. Scene titles hold spaces, so a name built
// from a title reaches the service as letters, digits and "_" only.
void UI::pushAnalytics(const std::string& st) {
  std::string name = st;
  std::replace(name.begin(), name.end(), '-', '_');
  std::replace(name.begin(), name.end(), ' ', '_');
  platform.analytics.logEvent(name, "Event", 1);
  debug(name);
}
