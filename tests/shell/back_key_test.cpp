// The back-key chain: the first matching case acts, in a fixed precedence.
#include <functional>

#include <gtest/gtest.h>

#include "app/scene/scene_keys.h"
#include "support/app_fixture.h"

namespace {

// One row of the table: given puts the running app into a state, and expect checks it after a
// single back key.
struct BackCase {
  const char* name;
  std::function<void(UI&)> given;
  std::function<void(UI&, fw::fake::FakePlatform&)> expect;
};

// GoogleTest finds this by argument lookup, so it must stay in BackCase's namespace; without it a
// failure prints the struct's raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKey : public ::testing::TestWithParam<BackCase> {};

// Each case has an app of its own, so nothing carries over. The first step settles the app on home
// before given changes it; the key is queued by back() and acted on in the step after it, so
// expect must come last.
TEST_P(BackKey, FirstMatchingCaseActs) {
  fwtest::AppFixture f;
  f.start();
  f.step();
  GetParam().given(f.ui);
  f.fake.back();
  f.step();
  GetParam().expect(f.ui, f.fake);
}

// The whole line has to match; a part of it is not enough.
bool logged(const fw::fake::FakePlatform& p, const std::string& line) {
  return std::find(p.device.lines.begin(), p.device.lines.end(), line) != p.device.lines.end();
}

// The order of the rows is not the precedence. That shows in the rows where two cases apply at
// once, such as a gate over a page, and the expectations say which of them took the key.
const BackCase kCases[] = {
    // A gate over the cross-promotion page closes first, then (next back) the page.
    {"GateOverCrossPromotionClosesFirst",
     [](UI& ui) {
       ui.playmore = true;
       ui.parentgate_no = 1;
     },
     [](UI& ui, fw::fake::FakePlatform& p) {
       // One press closes one layer: the page under the gate is still open.
       EXPECT_TRUE(ui.playmore);
       EXPECT_EQ(ui.parentgate_no, 0);
       EXPECT_TRUE(logged(p, "parent gate close"));
       EXPECT_FALSE(p.device.quitRequested);
     }},
    {"CrossPromotionClosesWithItsBanner",
     [](UI& ui) {
       // Opened by its own method and not by the flag alone, so that whatever opening sets going
       // is there to be stopped.
       ui.playMorePage();
       ui.bannerSlide = true;
     },
     [](UI& ui, fw::fake::FakePlatform& p) {
       EXPECT_FALSE(ui.playmore);
       EXPECT_FALSE(ui.bannerSlide);
       // A timer still repeating would go on firing after the page has closed.
       EXPECT_FALSE(p.tasks.repeating(UI::kBannerTimer));
       EXPECT_TRUE(logged(p, "play more close"));
       EXPECT_FALSE(p.device.quitRequested);
     }},
    {"GateForBooksCloses", [](UI& ui) { ui.parentgate_no = 1; },
     [](UI& ui, fw::fake::FakePlatform& p) {
       EXPECT_EQ(ui.parentgate_no, 0);
       EXPECT_TRUE(logged(p, "parent gate close"));
       EXPECT_FALSE(p.device.quitRequested);
     }},
    {"GateForAboutCloses", [](UI& ui) { ui.parentgate_no = 2; },
     [](UI& ui, fw::fake::FakePlatform&) { EXPECT_EQ(ui.parentgate_no, 0); }},
    {"GateForPrivacyOnHomeCloses", [](UI& ui) { ui.parentgate_no = 5; },
     [](UI& ui, fw::fake::FakePlatform& p) {
       EXPECT_EQ(ui.parentgate_no, 0);
       EXPECT_EQ(ui.currentScreenName, screen::kHome);
       // Home alone would quit on this key, so this shows the gate being tried before the screen.
       EXPECT_FALSE(p.device.quitRequested);
     }},
    {"StartOverGateOnSettingsClosesAndThePageStays",
     [](UI& ui) {
       // Without the gate, back on this screen leads home; with it, the key is used up by closing
       // the gate, and the reset popup does not open either.
       ui.currentScreenName = screen::kOptions;
       ui.parentgate_no = gate::kStartOver;
     },
     [](UI& ui, fw::fake::FakePlatform& p) {
       EXPECT_EQ(ui.parentgate_no, 0);
       EXPECT_TRUE(logged(p, "parent gate close"));
       EXPECT_EQ(ui.currentScreenName, screen::kOptions);
       EXPECT_FALSE(ui.resetPopup);
     }},
    {"HomeQuits", [](UI&) {},
     [](UI&, fw::fake::FakePlatform& p) {
       // Nothing needs setting up, as the app starts on home with no gate or page open.
       EXPECT_TRUE(p.device.quitRequested);
       EXPECT_TRUE(logged(p, "application quit"));
     }},
    {"ActivityWithThreeLettersKeepsCount",
     [](UI& ui) {
       ui.currentScreenName = screen::kGameScene;
       ui.gamescene_activity = true;
       ui.gamescene_activity_no = 2;
       // A count of 3 survives leaving the activity, while the next case shows 2 going back to 0:
       // a finished word is kept and a partly found one starts again.
       ui.dictionary[scenekey::answerFoundKey(2)] = 3;
       ui.grow = ui.tween = ui.startwordReading = true;
       ui.shareOffset = 12;
     },
     [](UI& ui, fw::fake::FakePlatform&) {
       EXPECT_FALSE(ui.gamescene_activity);
       EXPECT_FALSE(ui.grow || ui.tween || ui.startwordReading);
       EXPECT_EQ(ui.shareOffset, 0);
       EXPECT_EQ(ui.dictionary[scenekey::answerFoundKey(2)], 3);
       // Back leaves just the activity; the scene stays, and it takes another press to reach the
       // chooser.
       EXPECT_EQ(ui.currentScreenName, screen::kGameScene);
     }},
    {"ActivityWithTwoLettersResetsCount",
     [](UI& ui) {
       ui.currentScreenName = screen::kGameScene;
       ui.gamescene_activity = true;
       ui.gamescene_activity_no = 1;
       // The key is built from the activity's number, so the count belongs to activity 1, the one
       // being left.
       ui.dictionary[scenekey::answerFoundKey(1)] = 2;
     },
     [](UI& ui, fw::fake::FakePlatform&) {
       EXPECT_FALSE(ui.gamescene_activity);
       EXPECT_EQ(ui.dictionary[scenekey::answerFoundKey(1)], 0);
     }},
    {"SceneOutsideActivityGoesToChooser",
     [](UI& ui) {
       ui.currentScreenName = screen::kGameScene;
       ui.AllThreeFound = 2;
       // Left partly faded on purpose: the chooser must be reached with alpha back at 1, not at
       // 0.3.
       ui.alphaValue = 0.3f;
     },
     [](UI& ui, fw::fake::FakePlatform&) {
       EXPECT_EQ(ui.currentScreenName, screen::kLevelScrollChooser);
       EXPECT_EQ(ui.AllThreeFound, 0);
       EXPECT_EQ(ui.alphaValue, 1);
       EXPECT_FALSE(ui.dragging);
     }},
    {"ChooserAlwaysGoesToLevelSelect",
     [](UI& ui) {
       ui.currentScreenName = screen::kLevelScrollChooser;
       // The open menu does not take the key for itself; the screen changes at the first press.
       ui.scene_menu = true;
     },
     [](UI& ui, fw::fake::FakePlatform&) { EXPECT_EQ(ui.currentScreenName, screen::kLevelSelect); }},
    {"SettingsWithResetPopupGoesHome",
     [](UI& ui) {
       ui.currentScreenName = screen::kOptions;
       // Unlike a gate, this popup does not use up the press: the same key closes it and goes
       // home.
       ui.resetPopup = true;
     },
     [](UI& ui, fw::fake::FakePlatform& p) {
       EXPECT_EQ(ui.currentScreenName, screen::kHome);
       EXPECT_FALSE(ui.resetPopup);
       EXPECT_FALSE(p.device.quitRequested);
     }},
    {"AboutGoesHomeAndClosesPopup",
     [](UI& ui) {
       ui.currentScreenName = screen::kAbout;
       // The same rule as for the reset popup: one press does both.
       ui.popupEnable = true;
     },
     [](UI& ui, fw::fake::FakePlatform&) {
       EXPECT_EQ(ui.currentScreenName, screen::kHome);
       EXPECT_FALSE(ui.popupEnable);
     }},
    {"GatesForAppsAndBannersClose",
     [](UI& ui) {
       ui.playmore = true;
       // The first case again with another gate number, so the gate goes before the page for 3 as
       // it does for 1.
       ui.parentgate_no = 3;
     },
     [](UI& ui, fw::fake::FakePlatform&) {
       EXPECT_EQ(ui.parentgate_no, 0);
       EXPECT_TRUE(ui.playmore);
     }},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Cases, BackKey, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Calls hitHome() directly, with no key and no step afterwards, so all that is checked must be
// done by the time it returns.
TEST(HitHome, ClearsWhatItListsAndKeepsTheRest) {
  fwtest::AppFixture f;
  f.start();
  f.ui.currentScreenName = screen::kGameScene;
  f.ui.scene_menu = f.ui.level_selection_popup = f.ui.roadBlockscreen = true;
  f.ui.subsceneCompleted = true;  // a game-scene popup flag hitHome does not list
  // Set to the opposite of what is expected, so the check below fails unless hitHome() itself
  // resets the camera.
  f.fake.scene.mainCamera().orthographic = true;
  f.ui.hitHome();
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
  EXPECT_FALSE(f.ui.scene_menu || f.ui.level_selection_popup || f.ui.roadBlockscreen);
  EXPECT_TRUE(f.ui.subsceneCompleted);
  EXPECT_FALSE(f.fake.scene.mainCamera().orthographic);
  EXPECT_EQ(f.fake.scene.find("VideoManager")->localPosition, (fw::Vec3{0, -1000, 10}));
  EXPECT_EQ(f.ui.wiggleObject, 5);  // the idle-hint timers were restarted
}

}  // namespace
