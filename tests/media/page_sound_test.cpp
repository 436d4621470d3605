// The page sound of the back-key navigation and of the return home, under the "sound" setting.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "media/sound_fixture.h"

namespace {

using fwtest::SoundFixture;

// The sound log starts each line with its channel, so a match on this string proves both the clip
// and that it went out on channel 1.
const std::string kPageSound = "channel 1: play Sounds/Effects/advanceGame";

struct NavCase {
  const char* name;
  std::function<void(UI&)> given;
  std::function<void(SoundFixture&)> act;
  bool plays;  // with "sound" on
};

void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

// The frame after the key press gives the app its chance to react, so the log may be read only
// after this helper returns.
void pressBack(SoundFixture& f) {
  f.fake.back();
  f.step();
}

const NavCase kNavCases[] = {
    {"BackLeavesActivity",
     [](UI& ui) {
       ui.currentScreenName = screen::kGameScene;
       ui.gamescene_activity = true;
     },
     pressBack, true},
    {"BackLeavesScene", [](UI& ui) { ui.currentScreenName = screen::kGameScene; }, pressBack, true},
    {"BackLeavesChooser", [](UI& ui) { ui.currentScreenName = screen::kLevelScrollChooser; }, pressBack, true},
    {"BackFromLevelSelectGoesHome", [](UI& ui) { ui.currentScreenName = screen::kLevelSelect; }, pressBack, true},
    {"BackFromOptionsGoesHome", [](UI& ui) { ui.currentScreenName = screen::kOptions; }, pressBack, true},
    {"HitHome", [](UI& ui) { ui.currentScreenName = screen::kAbout; }, [](SoundFixture& f) { f.ui.hitHome(); }, true},
    {"BackClosingGateIsSilent", [](UI& ui) { ui.parentgate_no = 2; }, pressBack, false},
};

class PageSound : public ::testing::TestWithParam<NavCase> {};

// Each half of the loop builds its own fixture, because heard() searches the whole log and a sound
// from the "on" run would otherwise count in the "off" run.
TEST_P(PageSound, NavigationPlaysThePageSoundUnlessSoundIsOff) {
  const NavCase& c = GetParam();
  for (bool sound : {true, false}) {
    SCOPED_TRACE(std::string("sound ") + (sound ? "on" : "off"));
    SoundFixture f;
    f.step();
    f.ui.field[setting::kSound] = sound;
    c.given(f.ui);
    c.act(f);
    // HitHome, for instance, expects true and then false, while the gate case expects false both
    // times.
    EXPECT_EQ(f.heard(kPageSound), c.plays && sound);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageSound, ::testing::ValuesIn(kNavCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Going home by the back key asks for the page sound twice. The second request finds channel 1
// busy, so a stop is logged between the two plays. Filtering on the channel prefix keeps the lines
// of the other channels out of the exact comparison.
TEST(PageSound, BackKeyToHomeCutsTheReturnHomeSoundAndPlaysItAgain) {
  SoundFixture f;
  f.step();
  f.ui.currentScreenName = screen::kOptions;
  pressBack(f);
  std::vector<std::string> page;
  for (const std::string& line : f.fake.sound.log)
    if (line.rfind("channel 1:", 0) == 0) page.push_back(line);
  EXPECT_EQ(page, (std::vector<std::string>{kPageSound, "channel 1: stop", kPageSound}));
}

}  // namespace
