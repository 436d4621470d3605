// The settings page: the four switches, the parent gate before the reset popup, the popup and the
// back button.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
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
    // Keeps the draw order, which the tests read as the order of the rows. Cutting 11 characters
    // removes "UI/options/" and leaves "on" or "off".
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
  const Shown fresh{"on", "on", "on", "on", "off", "off"};  // the two kept ones start off
  const char* keys[] = {"music", "sound", "hint", "tracing", "scan", "lessMotion"};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(keys[i]);
    OptionsFixture f;
    ASSERT_EQ(f.switches(), fresh);
    const bool was = fresh[i] == "on";
    const auto tap = [&f](const Shown& shown, std::size_t row) {
      f.tapOn("UI/options/" + shown[row], static_cast<int>(std::count(shown.begin(), shown.begin() + static_cast<long>(row), shown[row])));
    };
    tap(fresh, i);
    Shown flipped = fresh;
    flipped[i] = was ? "off" : "on";
    EXPECT_EQ(f.ui.field.at(keys[i]), !was);
    EXPECT_EQ(f.switches(), flipped);
    tap(flipped, i);
    EXPECT_EQ(f.ui.field.at(keys[i]), was);
    EXPECT_EQ(f.switches(), fresh);
  }
}

// Only the two kept settings go into the user's settings file, beside what it held.
TEST(OptionsScreen, TheKeptSwitchesAreWrittenIntoTheUserSettingsFile) {
  OptionsFixture f;
  ASSERT_TRUE(f.fake.files.writeAllLines(fw::Settings::kFileName, {R"({"websiteUrl": "https://example.org"})"}));
  f.tapOn("UI/options/on", 0);   // music
  f.tapOn("UI/options/off", 2);  // less motion, after music and scan
  auto kept = fw::readUserStrings(f.fake.files, fw::Settings::kFileName);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, (std::map<std::string, std::string>{{"websiteUrl", "https://example.org"}, {"lessMotion", "on"}}));
  f.tapOn("UI/options/on", 3);  // less motion again, after sound, hints and tracing
  kept = fw::readUserStrings(f.fake.files, fw::Settings::kFileName);
  EXPECT_EQ(kept->at("lessMotion"), "off");

  // A file that is no JSON object is left as it is, and that is said once a press.
  ASSERT_TRUE(f.fake.files.writeAllLines(fw::Settings::kFileName, {"{broken"}));
  const std::size_t before = f.fake.device.lines.size();
  f.tapOn("UI/options/off", 1);  // scan, after music
  EXPECT_EQ(f.fake.files.readAllLines(fw::Settings::kFileName), (std::vector<std::string>{"{broken"}));
  ASSERT_EQ(f.fake.device.lines.size(), before + 1);
  EXPECT_NE(f.fake.device.lines.back().find("settings.json: not a JSON object that can be read; \"scan\" is not kept"), std::string::npos)
      << f.fake.device.lines.back();
  EXPECT_TRUE(f.ui.field.at(setting::kScan)) << "the switch still flips for this run";
}

TEST(OptionsScreen, HintsRowAlsoSetsOnoffAndWiggle) {
  OptionsFixture f;
  // Set by hand so that the test shows the hints row ending a wiggle and not merely leaving it
  // false.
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
  f.tapOn("UI/options/off", 3);  // less motion on (after music, hints, scan): kept, and a reset leaves it
  ASSERT_EQ(f.switches(), (Shown{"off", "on", "off", "on", "off", "on"}));

  f.openPopup();
  EXPECT_TRUE(f.fake.findPicture("UI/common/mask"));
  EXPECT_TRUE(f.fake.findPicture("UI/options/reset_bg"));
  f.tapOn("test/ok");

  EXPECT_FALSE(f.ui.resetPopup);
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  EXPECT_FALSE(f.fake.findPicture("UI/common/mask"));
  EXPECT_EQ(f.switches(), (Shown{"on", "on", "on", "on", "off", "on"}));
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
  for (const fw::Vec2 at : {fw::Vec2{380, 590}, fw::Vec2{1000, 650}, fw::Vec2{1668, 710}}) {  // the hints row's corners and middle
    const bool before = f.ui.field.at(setting::kHint);
    f.fake.pointerDownAt(at);
    f.step();
    f.fake.pointerUpAt(at);
    f.step();
    EXPECT_NE(f.ui.field.at(setting::kHint), before) << at.x << ", " << at.y;
  }
  f.fake.pointerDownAt({1000, 720});  // just into the next row: that row's, not this one's
  f.step();
  f.fake.pointerUpAt({1000, 720});
  f.step();
  EXPECT_FALSE(f.ui.field.at(setting::kHint)) << "three flips, then a press on the next row";
  EXPECT_FALSE(f.ui.field.at(setting::kTracing));
}
