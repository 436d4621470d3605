// The settings page: the four switches, the parent gate before the reset popup, the popup and the
// back button.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "grownups/grownups_fixture.h"

namespace {

struct OptionsFixture : fwtest::GrownupsFixture {
  OptionsFixture() {
    tapOn("UI/home/settings");
    EXPECT_EQ(ui.currentScreenName, screen::kOptions);
  }

  // "Start over", then the gate's right answer and its one-second check.
  void openPopup() {
    tapOn("test/reset");
    ASSERT_EQ(ui.parentgate_no, gate::kStartOver);
    type(answer());
    fake.runFor(ui, 1.1);
    ASSERT_EQ(ui.parentgate_no, 0);
    ASSERT_TRUE(ui.resetPopup);
  }

  // What each of the four switches shows, top to bottom.
  std::vector<std::string> switches() const {
    std::vector<std::string> shown;
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.path == "UI/options/on" || c.path == "UI/options/off") shown.push_back(c.path.substr(11));
    return shown;
  }

  // Saves some progress, so a reset has something to undo.
  void saveSomeProgress() {
    ui.scene_completion[progress::statusKey(2)][3] = 1;
    ui.LevelsubsceneCompletedStatus[progress::resumeKey(2)][3] = 3;
    ui.updateDatabase();
  }
  std::vector<std::string> file() const { return fake.files.readAllLines(fwtest::kProgressFile).value_or(std::vector<std::string>{}); }
};

using Shown = std::vector<std::string>;

TEST(OptionsScreen, EachSwitchFlipsItsSettingAndShowsIt) {
  const struct {
    const char* key;
    Shown off;
  } rows[] = {
      {"music", {"off", "on", "on", "on"}},
      {"sound", {"on", "off", "on", "on"}},
      {"hint", {"on", "on", "off", "on"}},
      {"tracing", {"on", "on", "on", "off"}},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].key);
    OptionsFixture f;
    ASSERT_EQ(f.switches(), (Shown{"on", "on", "on", "on"}));
    f.tapOn("UI/options/on", i);
    EXPECT_FALSE(f.ui.field.at(rows[i].key));
    EXPECT_EQ(f.switches(), rows[i].off);
    f.tapOn("UI/options/off");
    EXPECT_TRUE(f.ui.field.at(rows[i].key));
    EXPECT_EQ(f.switches(), (Shown{"on", "on", "on", "on"}));
  }
}

TEST(OptionsScreen, HintsRowAlsoSetsOnoffAndWiggle) {
  OptionsFixture f;
  f.ui.wiggle = true;  // a wiggle in progress
  f.tapOn("UI/options/on", 2);
  EXPECT_FALSE(f.ui.field.at(setting::kHint));
  EXPECT_FALSE(f.ui.onoff);
  EXPECT_FALSE(f.ui.wiggle);
  f.tapOn("UI/options/off");
  EXPECT_TRUE(f.ui.onoff);
  EXPECT_TRUE(f.ui.wiggle);
  f.tapOn("UI/options/on", 0);  // another row leaves them alone
  EXPECT_TRUE(f.ui.onoff);
  EXPECT_TRUE(f.ui.wiggle);
}

TEST(OptionsScreen, OkResetsProgressAndTurnsEverySwitchOnWithThePageStillOpen) {
  OptionsFixture f;
  f.saveSomeProgress();
  f.tapOn("UI/options/on", 2);
  f.tapOn("UI/options/on", 0);
  ASSERT_EQ(f.switches(), (Shown{"off", "on", "off", "on"}));

  f.openPopup();
  EXPECT_TRUE(f.fake.findPicture("UI/common/mask"));
  EXPECT_TRUE(f.fake.findPicture("UI/options/reset_bg"));
  f.tapOn("test/ok");

  EXPECT_FALSE(f.ui.resetPopup);
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  EXPECT_FALSE(f.fake.findPicture("UI/common/mask"));
  EXPECT_EQ(f.switches(), (Shown{"on", "on", "on", "on"}));
  EXPECT_TRUE(f.ui.onoff);
  std::vector<std::string> fresh(80, "0");
  std::fill(fresh.begin() + 40, fresh.end(), "1");
  EXPECT_EQ(f.file(), fresh);
}

TEST(OptionsScreen, EveryWayOfClosingThePopupOtherThanOkKeepsTheProgress) {
  const struct {
    const char* name;
    std::function<void(OptionsFixture&)> close;
  } ways[] = {
      {"reset button again", [](OptionsFixture& f) { f.tapOn("test/reset"); }},
      {"cancel button", [](OptionsFixture& f) { f.tapOn("test/cancel"); }},
      {"close button", [](OptionsFixture& f) { f.tapOn("test/close"); }},
      {"back key", [](OptionsFixture& f) {
         f.fake.back();
         f.step();
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    OptionsFixture f;
    f.saveSomeProgress();
    const std::vector<std::string> saved = f.file();
    f.openPopup();
    w.close(f);
    f.step();
    EXPECT_FALSE(f.ui.resetPopup);
    EXPECT_FALSE(f.fake.findPicture("UI/options/reset_bg"));
    EXPECT_FALSE(f.fake.findPicture("test/ok"));
    EXPECT_EQ(f.ui.scene_completion.at(progress::statusKey(2))[3], 1);
    EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(2))[3], 3);
    EXPECT_EQ(f.file(), saved);
  }
}

TEST(OptionsScreen, StartOverOpensTheParentGateAndNothingOfThePageReactsUnderIt) {
  OptionsFixture f;
  f.saveSomeProgress();
  const std::vector<std::string> saved = f.file();
  f.tapOn("test/reset");
  EXPECT_EQ(f.ui.parentgate_no, gate::kStartOver);
  EXPECT_TRUE(f.fake.findPicture("UI/parentgate/box"));
  EXPECT_FALSE(f.ui.resetPopup);
  EXPECT_FALSE(f.fake.findPicture("UI/options/reset_bg"));
  EXPECT_FALSE(f.fake.findPicture("test/ok"));

  f.tapOn("UI/options/on", 3);  // the last switch lies beside the delete key
  f.tapOn("UI/options/back");
  EXPECT_TRUE(f.ui.field.at(setting::kTracing));
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  EXPECT_EQ(f.ui.parentgate_no, gate::kStartOver);

  f.type(f.wrongAnswer());
  f.fake.runFor(f.ui, 1.6);
  EXPECT_EQ(f.ui.parentgate_no, gate::kStartOver) << "asks again";
  EXPECT_FALSE(f.ui.resetPopup);

  f.tapOn("test/close");
  EXPECT_EQ(f.ui.parentgate_no, 0);
  EXPECT_FALSE(f.ui.resetPopup);
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  EXPECT_EQ(f.file(), saved);

  f.openPopup();  // a right answer opens the confirmation, with Cancel beside OK
  f.step();
  EXPECT_TRUE(f.fake.findPicture("UI/options/reset_bg"));
  const auto ok = f.fake.findPicture("test/ok"), cancel = f.fake.findPicture("test/cancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->rect.y, cancel->rect.y);
  EXPECT_LT(cancel->rect.x + cancel->rect.w, ok->rect.x);
  EXPECT_EQ(f.file(), saved);
}

TEST(OptionsScreen, BackButtonGoesHomeOnlyWhileThePopupIsClosed) {
  OptionsFixture f;
  f.openPopup();
  f.tapOn("UI/options/back");
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  EXPECT_TRUE(f.ui.resetPopup);

  f.tapOn("test/close");
  f.fake.runFor(f.ui, 1.5);  // the flash of the way in is over
  ASSERT_FALSE(f.ui.screengrabBoolean);
  // The hit area reaches 100 design units below the picture.
  const fw::Vec2 belowPicture = f.fake.designToDisplay({112, 42 + 131 + 90});
  f.fake.pointerDownAt(belowPicture);
  f.step();
  f.fake.pointerUpAt(belowPicture);
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
  EXPECT_TRUE(f.ui.screengrabBoolean);
}

}  // namespace

// A press on the gate's keys or the confirmation's buttons is theirs, wherever a control of the page
// lies under it: the "Start over" button under the keys' second row, the third switch's row under
// OK's right end, the first switch's row under the close button.
TEST(OptionsScreen, APressOnTheGateOrTheConfirmationNeverReachesThePageUnderIt) {
  const struct {
    const char* name;
    bool confirmation;     // else the gate
    fw::Vec2 at;           // design units = display pixels at 2048 x 1536
    std::function<void(OptionsFixture&)> expect;
  } presses[] = {
      {"the gate's key 7 over Start over", false, {425 + 249 + 90, 1270},
       [](OptionsFixture& f) { EXPECT_EQ(f.ui.parentgate_answerlabel, "7"); }},
      {"OK's right end over the hints row", true, {1590, 790},
       [](OptionsFixture& f) {
         EXPECT_FALSE(f.ui.resetPopup);
         EXPECT_TRUE(f.ui.field.at(setting::kHint)) << "the reset turned it on again";
         EXPECT_EQ(f.file().front(), "0") << "the progress is cleared";
       }},
      {"the close button over the music row", true, {1590, 440},
       [](OptionsFixture& f) {
         EXPECT_FALSE(f.ui.resetPopup);
         EXPECT_TRUE(f.ui.field.at(setting::kMusic));
       }},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    OptionsFixture f;
    f.saveSomeProgress();
    f.tapOn("UI/options/on", 2);  // hints off, so a reset shows
    if (p.confirmation) {
      f.openPopup();
    } else {
      f.tapOn("test/reset");
      ASSERT_EQ(f.ui.parentgate_no, gate::kStartOver);
    }
    f.fake.pointerDownAt(p.at);
    f.step();
    f.fake.pointerUpAt(p.at);
    f.step();
    p.expect(f);
    EXPECT_TRUE(f.ui.field.at(setting::kMusic));
  }
}

TEST(OptionsScreen, APressAnywhereOnASwitchsRowFlipsIt) {
  OptionsFixture f;
  for (const fw::Vec2 at : {fw::Vec2{420, 720}, fw::Vec2{1000, 780}, fw::Vec2{1660, 830}}) {  // the hints row's ends and middle
    const bool before = f.ui.field.at(setting::kHint);
    f.fake.pointerDownAt(at);
    f.step();
    f.fake.pointerUpAt(at);
    f.step();
    EXPECT_NE(f.ui.field.at(setting::kHint), before) << at.x << ", " << at.y;
  }
  f.fake.pointerDownAt({1000, 880});  // between two rows
  f.step();
  f.fake.pointerUpAt({1000, 880});
  f.step();
  EXPECT_FALSE(f.ui.field.at(setting::kHint)) << "three flips, then a press between rows";
}
