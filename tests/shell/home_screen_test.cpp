// The home screen: what the home clip's state lets act, the parent gate's hold on the buttons, the
// play button's reset after all four levels, edge anchoring, and a screen change seen by the blocks
// later in the same GUI pass.
#include <gtest/gtest.h>

#include <functional>

#include "app/progress/progress_keys.h"
#include "shell/screen_fixture.h"

namespace {

using fwtest::ScreenFixture;

TEST(HomeScreen, WhileTheClipPlaysOnlyMoreAndPrivacyReact) {
  ScreenFixture f;
  f.fake.video.prepare();  // the home clip shows from now on
  f.step();
  EXPECT_TRUE(f.fake.findPicture("UI/home/logo"));
  EXPECT_FALSE(f.fake.findPicture("UI/home/Fernwhistle"));

  EXPECT_FALSE(f.whereIs("test/playBTN"));  // play is not there to press (help and settings: below)

  ASSERT_TRUE(f.pressOn("UI/home/more-dot"));
  EXPECT_NE(f.fake.gui.hotControl(), 0);  // the more button took the press
  f.release();
  EXPECT_TRUE(f.ui.playmore);
  f.fake.back();  // closes the cross-promotion page
  f.step();

  f.tapOn("UI/about/privacy_policy_text");
  EXPECT_EQ(f.ui.parentgate_no, 5);
  EXPECT_EQ(f.fake.sound.log.back(), "click");
}

// A tap during the clip, on an empty place or on a button that waits for the clip (help, settings,
// where play will be), ends it: the title and play show, and the tap itself presses nothing. Taps
// on more and privacy keep their own action, and with the cross-promotion page or a gate open the
// clip plays on.
TEST(HomeScreen, ATapDuringTheClipEndsItAndShowsPlay) {
  const struct {
    const char* name;
    fw::Vec2 at;  // design units
    std::function<void(ScreenFixture&)> given;
    bool ends;
  } cases[] = {
      {"empty place", {1024, 1300}, [](ScreenFixture&) {}, true},
      {"help", {1762, 127}, [](ScreenFixture&) {}, true},
      {"settings", {1948, 127}, [](ScreenFixture&) {}, true},
      {"where play will be", {1482, 670}, [](ScreenFixture&) {}, true},
      {"cross-promotion page open", {1024, 1300}, [](ScreenFixture& f) { f.ui.playmore = true; }, false},
      {"privacy gate open", {1024, 1300}, [](ScreenFixture& f) { f.ui.parentgate_no = 5; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f;
    f.fake.video.prepare();
    f.step();
    c.given(f);
    f.fake.tap(f.ui, c.at);
    f.step();
    if (c.ends) {
      EXPECT_EQ(f.ui.parentgate_no, 0) << "help's gate stays closed";
    }
    EXPECT_EQ(f.fake.video.isPlaying(), !c.ends);
    EXPECT_EQ(f.whereIs("test/playBTN").has_value(), c.ends);
    EXPECT_EQ(f.fake.findPicture("UI/home/Fernwhistle") != nullptr, c.ends);
    EXPECT_FALSE(f.ui.screengrabBoolean) << "the tap only ends the clip";
    EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
  }

  ScreenFixture f;
  f.fake.video.prepare();
  f.step();
  f.tapOn("UI/about/privacy_policy_text");
  EXPECT_EQ(f.ui.parentgate_no, 5);
  EXPECT_TRUE(f.fake.video.isPlaying()) << "a button's tap is the button's";
  f.fake.back();
  f.step();
  f.tapOn("UI/home/more-dot");
  EXPECT_TRUE(f.ui.playmore);
  EXPECT_TRUE(f.fake.video.isPlaying());
}

TEST(HomeScreen, WhenTheClipHasEndedTitleHelpSettingsAndPlayAct) {
  ScreenFixture f;
  f.homeClipEnds();
  EXPECT_TRUE(f.fake.findPicture("UI/home/Fernwhistle"));
  EXPECT_TRUE(f.whereIs("test/playBTN"));
  f.tapOn("UI/home/help");
  EXPECT_EQ(f.ui.parentgate_no, 2);
  f.fake.back();  // closes the gate
  f.step();
  f.tapOn("UI/home/settings");
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  EXPECT_TRUE(f.ui.screengrabBoolean);
}

// With the gate closed (0) or open for each action (1 to 5), by button: whether its picture is
// highlighted under the pointer, and whether a tap acts. Privacy acts whatever the gate: it opens the
// gate for the privacy page with a new question.
TEST(HomeScreen, GateTableByButton) {
  struct Button {
    const char* name;
    const char* picture;  // what is pointed at and tapped
    std::function<bool(const ScreenFixture&)> acted;
  };
  const Button buttons[] = {
      {"help", "UI/home/help", [](const ScreenFixture& f) { return f.ui.parentgate_no == 2 && !f.ui.parentgate_questionlabel.empty(); }},
      {"settings", "UI/home/settings", [](const ScreenFixture& f) { return f.ui.currentScreenName == screen::kOptions; }},
      {"play", "test/playBTN", [](const ScreenFixture& f) { return f.ui.screengrabBoolean; }},
      {"more", "test/playmore", [](const ScreenFixture& f) { return f.ui.playmore; }},
      {"privacy", "UI/about/privacy_policy_text",
       [](const ScreenFixture& f) { return f.ui.parentgate_no == 5 && !f.ui.parentgate_questionlabel.empty(); }},
  };
  const struct {
    int gate;
    bool highlighted[2];  // help, settings
    bool acts[5];         // help, settings, play, more, privacy
  } rows[] = {
      {0, {true, true}, {true, true, true, true, true}},     {1, {false, true}, {false, false, false, false, true}},
      {2, {false, true}, {false, false, false, false, true}}, {3, {false, true}, {false, false, false, false, true}},
      {4, {true, true}, {false, false, false, false, true}},  {5, {true, true}, {false, false, false, false, true}},
  };
  for (const auto& row : rows) {
    for (std::size_t b = 0; b < std::size(buttons); ++b) {
      const Button& button = buttons[b];
      SCOPED_TRACE(std::string(button.name) + " with gate " + std::to_string(row.gate));
      ScreenFixture f;
      f.homeClipEnds();
      f.ui.parentgate_no = row.gate;
      f.step();
      if (b < 2) {
        f.pointAt(button.picture);
        EXPECT_EQ(f.fake.findPicture(std::string(button.picture) + "-selected") != nullptr, row.highlighted[b]);
      }
      const bool drawn = f.whereIs(button.picture).has_value();
      if (!drawn) {
        EXPECT_FALSE(row.acts[b]) << "not on screen";
        continue;
      }
      f.ui.parentgate_questionlabel.clear();
      f.tapOn(button.picture);
      EXPECT_EQ(button.acted(f), row.acts[b]);
    }
  }
}

TEST(HomeScreen, PlayAfterAllFourLevelsResetsProgressFirst) {
  ScreenFixture f;
  f.homeClipEnds();
  for (int l = 1; l <= 4; ++l) f.ui.scene_completion[progress::statusKey(l)].fill(1);
  f.ui.levelCompletion[progress::kAll4Completed] = true;
  f.tapOn("test/playBTN");
  EXPECT_TRUE(f.ui.screengrabBoolean);
  EXPECT_FALSE(f.ui.levelCompletion.at(progress::kAll4Completed));
  for (int v : f.ui.scene_completion.at(progress::statusKey(4))) EXPECT_EQ(v, 0);
  EXPECT_EQ(f.ui.currentScreenName, screen::kGameScene);  // then play starts from the beginning
  EXPECT_EQ(f.ui.level_selection, 1);
  EXPECT_EQ(f.ui.currentGameNo, 0);
  EXPECT_EQ(f.ui.subSceneNo, 1);
  const auto lines = f.fake.files.readAllLines(fwtest::kProgressFile);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->front(), "0");
}

TEST(HomeScreen, EdgeElementsKeepToTheEdgesOfAWideDisplay) {
  ScreenFixture f({2960, 1440});
  f.homeClipEnds();
  const float B = f.ui.BGStretchRatio;
  ASSERT_GT(B, 500);
  const struct {
    const char* picture;
    float x;
  } cases[] = {
      {"UI/home/logo", 75 - B},          {"UI/about/privacy_policy_text", 75 - B}, {"UI/home/help", B + 1688},
      {"UI/home/settings", B + 1874},    {"UI/home/more-dot", B + 1754},           {"UI/home/Fernwhistle", 198},
  };
  for (const auto& c : cases) {
    const fw::DrawCmd* cmd = f.fake.findPicture(c.picture);
    ASSERT_TRUE(cmd) << c.picture;
    EXPECT_NEAR(cmd->rect.x, c.x, 1e-3) << c.picture;
  }
  f.tapOn("UI/home/settings");  // the hit area moved with its picture
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
}

// The settings button changes the screen in the pass of the release; the settings page block later
// in that same pass already runs. Only repaint passes record draw commands, so the pass is checked
// by the pictures it asks the resource store for.
TEST(GuiPass, ScreenChangeIsSeenByTheBlocksLaterInTheSamePass) {
  ScreenFixture f;
  f.homeClipEnds();
  ASSERT_TRUE(f.pressOn("UI/home/settings"));
  ASSERT_EQ(f.fake.loader.loads["UI/options/bg"], 0);

  fw::Gui& gui = f.fake.gui;
  gui.beginPass({fw::EventType::Layout, f.pressedAt, {}}, f.fake.device.size);
  f.ui.guiPass();
  gui.endPass();
  gui.beginPass({fw::EventType::MouseUp, f.pressedAt, {}}, f.fake.device.size);
  f.ui.guiPass();
  gui.endPass();

  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  for (const char* picture : {"UI/options/bg", "UI/options/back", "UI/options/bg_music", "UI/options/tracing"})
    EXPECT_EQ(f.fake.loader.loads[picture], 1) << picture;
}

}  // namespace
