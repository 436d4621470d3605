// One switch on the fake backend: with "Scan" on the focus moves by itself at the scan's pace, and a
// press anywhere presses what it is on; the pace comes from the settings, a bad one named once.
#include <gtest/gtest.h>

#include <string>

#include "app/progress/progress_keys.h"
#include "app/shell/screen_names.h"
#include "shell/screen_fixture.h"

namespace {

using fwtest::ScreenFixture;

// Home's controls in reading order: help, settings, play, ... (FocusOrder).
constexpr std::size_t kSettings = 1;

std::optional<std::size_t> focusedStop(const ScreenFixture& f) {
  const auto at = f.fake.gui.focused();
  if (!at) return std::nullopt;
  const auto& order = f.fake.gui.focusOrder();
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] == *at) return k;
  return std::nullopt;
}

TEST(Scan, TheFocusMovesByItselfAndAPressAnywherePressesWhatItIsOn) {
  ScreenFixture f;
  f.homeClipEnds();
  f.fake.runFor(f.ui, 3);
  EXPECT_FALSE(f.fake.gui.focused()) << "scan off: the focus stays where it is";

  f.ui.field[setting::kScan] = true;
  f.fake.runFor(f.ui, 1.6);
  EXPECT_EQ(focusedStop(f), 0u);
  f.fake.runFor(f.ui, 1.5);
  EXPECT_EQ(focusedStop(f), kSettings);

  f.fake.pointerDownAt({20, 1500});  // far from the settings button
  f.step();
  f.fake.pointerUpAt({20, 1500});
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
}

TEST(Scan, ThePaceComesFromTheSettingsAndABadOneIsNamedOnce) {
  const struct {
    const char* value;
    double firstMoveBy;  // seconds after which the first stop is focused
    bool logged;
  } cases[] = {{"3", 3.1, false}, {"1", 1.1, false}, {"9", 1.6, true}, {"soon", 1.6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ScreenFixture f({2048, 1536}, [&](fw::fake::FakePlatform& fake) { fake.settings.set("scanSeconds", c.value); });
    f.homeClipEnds();
    f.ui.field[setting::kScan] = true;
    f.fake.runFor(f.ui, c.firstMoveBy - 0.2);
    EXPECT_FALSE(f.fake.gui.focused());
    f.fake.runFor(f.ui, 0.25);
    EXPECT_EQ(focusedStop(f), 0u);
    const std::string line = std::string("scanSeconds \"") + c.value + "\": not a number of seconds from 1 to 4; 1.5 it is";
    EXPECT_EQ(std::count(f.fake.device.lines.begin(), f.fake.device.lines.end(), line), c.logged ? 1 : 0);
  }
}

}  // namespace
