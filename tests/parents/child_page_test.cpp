// A child's page through the app on the fake backend: what it draws of the fixture fortnight, its
// clear with the confirm, its report read back with a real HTML parser, its sharing switch and its
// ways back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/parents/child_figures.h"
#include "parents/child_page_fixture.h"
#include "support/draw_find.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;
using namespace parentsart;

// The cell picture each scene of Ava's fixture progress shows, level by level.
std::vector<std::string> avasCells() {
  // The index is (level - 1) * 10 + (scene - 1), the order in which the page draws its cells, so
  // 39 is level 4 scene 10 and 10 is level 2 scene 1. This mirrors avasProgress(): a "1" among the
  // first 40 lines marks a scene finished, a "2" or "3" among the last 40 marks it started.
  std::vector<std::string> cells(40, kCellUntouched);
  cells[0] = cells[1] = cells[2] = cells[39] = kCellFinished;
  cells[3] = cells[10] = kCellStarted;
  return cells;
}

TEST(ChildPage, DrawsTheScenesMinutesWordsAndLastPlayedOfThatChildOnly) {
  ChildPageFixture f;
  f.open();
  EXPECT_EQ(f.ui.currentScreenName, screen::kChildPage);
  EXPECT_TRUE(f.drewText("Ava"));
  // Her last session began at 10:00 local and ran 10 minutes, hence 10:10. The other child's began
  // at the same moment and ran an hour, so a page that mixed the two histories would say 11:00.
  EXPECT_TRUE(f.drewText("Last played: Thursday 14 January 2027, 10:10"));
  EXPECT_EQ(f.cells(), avasCells());

  // A bar a day, today last, as tall as its minutes against the longest day (30 minutes).
  const std::vector<fw::Rect> bars = f.bars();
  // Days without play count too: they draw a bar of height zero, which keeps the bar's index equal
  // to the day's.
  ASSERT_EQ(bars.size(), 14u);
  const float bottom = bars[0].y + bars[0].h;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // The eighth day, 30 minutes, sets the scale: the second day's 12 minutes must come out at 12
    // / 30 = 0.4 of its height.
    EXPECT_NEAR(bars[i].h, bars[7].h * static_cast<float>(kMinutes[i]) / 30.0f, 0.01f) << "day " << i + 1;
    EXPECT_FLOAT_EQ(bars[i].y + bars[i].h, bottom) << "day " << i + 1;
    if (i > 0) {
      EXPECT_GT(bars[i].x, bars[i - 1].x);
    }
    if (kMinutes[i] > 0) {
      EXPECT_TRUE(f.drewText(std::to_string(kMinutes[i]))) << "day " << i + 1;
    }
    EXPECT_TRUE(f.drewText(std::to_string(i + 1))) << "the date under day " << i + 1;
  }
  // The proportions above would also hold if all the bars were flat, so one real height is needed
  // to give them meaning.
  EXPECT_GT(bars[7].h, 0);

  // Finished activities by level, with their tries; the unfinished one and the other child's are not.
  EXPECT_TRUE(f.drewText("cat: 2 times, 3 tries"));
  // The singular is for exactly one, so zero takes "tries". The cat line above sums two finished
  // rows, 1 + 2 tries.
  EXPECT_TRUE(f.drewText("dog: 1 time, 0 tries"));
  EXPECT_TRUE(f.drewText("sun: 1 time, 4 tries"));
  for (const std::string& t : f.texts()) {
    EXPECT_EQ(t.find("hat"), std::string::npos) << t;
    EXPECT_EQ(t.find("zebra"), std::string::npos) << t;
  }
}

TEST(ChildPage, TheChildPlayingNowShowsTheProgressInMemory) {
  ChildPageFixture f;
  f.ui.currentProfile = "p1";
  // Memory is made to differ from the file the fixture wrote for "p1": only level 3 scenes 1 and 2
  // are finished here, while the file has scenes of levels 1, 2 and 4 marked. Cells read from the
  // file would not match.
  f.ui.scene_completion["Level3_status"] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int l : {1, 2, 4}) f.ui.scene_completion["Level" + std::to_string(l) + "_status"] = {};
  // 1 is the resume value of a scene not yet begun, the same as in the last 40 lines of a new
  // progress file; a higher one could show the scene as started.
  for (int l = 1; l <= 4; ++l) f.ui.LevelsubsceneCompletedStatus["Level" + std::to_string(l) + "_subscene_status_count"].fill(1);
  f.open();
  std::vector<std::string> expected(40, kCellUntouched);
  expected[20] = expected[21] = kCellFinished;
  EXPECT_EQ(f.cells(), expected);
}

// A progress file the app would make anew shows nothing played, and opening the page leaves it as
// it is.
TEST(ChildPage, ADamagedProgressFileShowsNothingPlayedAndIsNotWrittenOver) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> lines = avasProgress();
  // The line count is right and only the values are wrong, so this case cannot be caught by the
  // length alone.
  const std::vector<std::string> bad(80, "9");
  const Case cases[] = {{"cut short", {lines.begin(), lines.begin() + 50}}, {"values never written", bad}, {"missing", {}}};
  for (const Case& c : cases) {
    ChildPageFixture f;
    // An empty list stands for no file at all. The fixture's constructor has already written a
    // good one, so it has to be removed.
    if (c.lines.empty())
      fs::remove(f.progressPath("p1"));
    else
      f.writeProgress("p1", c.lines);
    f.open();
    EXPECT_EQ(f.cells(), std::vector<std::string>(40, kCellUntouched)) << c.what;
    // For the missing case progressLines() finds nothing to open and returns no lines, which
    // equals the empty list.
    EXPECT_EQ(f.progressLines("p1"), c.lines) << c.what;
  }
}

TEST(ChildPage, ClearingAsksFirstAndBeginsOnlyThatChildsProgressAnew) {
  ChildPageFixture f;
  f.open();
  ASSERT_TRUE(f.tapPicture(kClearButton));
  EXPECT_NE(drawnImage(f.fake.drawn(), kConfirmPanel), nullptr);
  EXPECT_TRUE(f.drewText("Clear Ava's progress? Every scene of the four levels starts again."));
  // Under the confirm the page's own buttons do nothing; Cancel and the back key keep the progress.
  ASSERT_TRUE(f.tapPicture(kReportButton));
  // This tap also shows that the confirm outlived the tap on the report button, since tapPicture()
  // fails when the picture is not drawn.
  ASSERT_TRUE(f.tapPicture("UI/options/cancel"));
  EXPECT_EQ(drawnImage(f.fake.drawn(), kConfirmPanel), nullptr);
  ASSERT_TRUE(f.tapPicture(kClearButton));
  // With the confirm open the back key closes just that; without it, the same key would leave the
  // page for the list of children.
  f.fake.back();
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kChildPage);
  EXPECT_EQ(drawnImage(f.fake.drawn(), kConfirmPanel), nullptr);
  // Checked after both refusals, on disk and on screen, so neither Cancel nor the back key may
  // have touched the progress.
  EXPECT_EQ(f.progressLines("p1"), avasProgress());
  EXPECT_EQ(f.cells(), avasCells());

  ASSERT_TRUE(f.tapPicture(kClearButton));
  ASSERT_TRUE(f.tapPicture("UI/options/ok"));
  // A new file holds 40 finished flags at "0", then 40 resume values at "1".
  std::vector<std::string> fresh(80, "0");
  std::fill(fresh.begin() + 40, fresh.end(), "1");
  EXPECT_EQ(f.progressLines("p1"), fresh);
  // Both children started with the same lines and "p2" is the one playing, so a clear aimed at the
  // current profile instead of the open page would show here.
  EXPECT_EQ(f.progressLines("p2"), avasProgress());
  EXPECT_EQ(f.cells(), std::vector<std::string>(40, kCellUntouched));
  EXPECT_TRUE(f.drewText("Ava's progress is cleared."));
}

TEST(ChildPage, ClearingTheChildPlayingNowClearsTheProgressInMemory) {
  ChildPageFixture f;
  f.ui.currentProfile = "p1";
  // Gives the clear something to undo in memory, at level 1 scene 5.
  f.ui.scene_completion["Level1_status"][4] = 1;
  f.open();
  ASSERT_TRUE(f.tapPicture(kClearButton));
  ASSERT_TRUE(f.tapPicture("UI/options/ok"));
  for (int l = 1; l <= 4; ++l)
    EXPECT_EQ(f.ui.scene_completion["Level" + std::to_string(l) + "_status"], (std::array<int, 10>{})) << l;
  EXPECT_EQ(f.cells(), std::vector<std::string>(40, kCellUntouched));
}

TEST(ChildPage, AClearThatCannotBeWrittenSaysSoAndKeepsTheFile) {
  ChildPageFixture f;
  f.open();
  // Set only after the page is open, so the failure meets the save made by the clear. The old file
  // must survive because a save replaces it only at the final rename.
  f.fake.files.failRenames = true;
  ASSERT_TRUE(f.tapPicture(kClearButton));
  ASSERT_TRUE(f.tapPicture("UI/options/ok"));
  EXPECT_EQ(f.progressLines("p1"), avasProgress());
  EXPECT_EQ(f.cells(), avasCells());
  // Only the start of the note is compared, as the reason after the colon comes from the failed
  // save.
  bool said = false;
  for (const std::string& t : f.texts()) said |= t.starts_with("The progress could not be cleared: ");
  EXPECT_TRUE(said);
}

// The figures the report's HTML gives back through python's html.parser.
nlohmann::json parsedReport(const std::string& file) {
  // The single quotes keep the shell from splitting a path that has spaces in it.
  const std::string command = "python3 " + std::string(FW_SOURCE_DIR) + "/tests/parents/report_figures.py '" + file + "'";
  // pclose as the deleter closes the pipe and waits for python on each way out, including when the
  // parse below throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  // fread returns 0 at the end of the output, which ends the loop. If popen failed, the null pipe
  // skips the loop, out stays empty and parse throws, so the test fails instead of comparing
  // nothing.
  for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return nlohmann::json::parse(out);
}

TEST(ChildPage, TheSavedReportHoldsThePagesFiguresAndItsPathIsShown) {
  ChildPageFixture f;
  // HTML's own characters in a name come back as typed, not as markup or a character reference.
  f.ui.profiles[0].name = "Ava <i>&amp;</i> \"Bo\"";
  const fs::path documents = fs::path(f.fake.files.privateDir()) / "Documents";
  fs::create_directories(documents);
  f.fake.device.documents = documents.string();
  f.open();
  ASSERT_TRUE(f.tapPicture(kReportButton));
  // Each space, quote and markup character of the name becomes one underscore: the "&" and the ">"
  // before it give the two in "i__amp". The profile id and the local date follow the name.
  const fs::path file = documents / "fernwhistle-report-Ava__i__amp___i___Bo_-p1-2027-01-14.html";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(f.drewText("Report saved: " + file.string()));

  const nlohmann::json r = parsedReport(file.string());
  EXPECT_EQ(r["name"], "Ava <i>&amp;</i> \"Bo\"");
  EXPECT_EQ(r["lastPlayed"], "Thursday 14 January 2027, 10:10");
  EXPECT_TRUE(f.drewText("Last played: " + r["lastPlayed"].get<std::string>()));
  EXPECT_EQ(r["lastPlayedIso"], "2027-01-14T10:10");

  // The scenes as the page's cells show them.
  const std::vector<std::string> cells = f.cells();
  ASSERT_EQ(r["scenes"].size(), 4u);
  for (int l = 0; l < 4; ++l)
    for (int s = 0; s < 10; ++s) {
      // The report's mark is the last part of the cell's picture path, so one string comparison
      // ties the two together; l * 10 + s turns level 4 scene 10 into cell 39.
      const std::string mark = r["scenes"][l][s];
      EXPECT_EQ(cells[l * 10 + s], "UI/parents/cell_" + mark) << "level " << l + 1 << " scene " << s + 1;
    }
  // The words as the page lists them.
  ASSERT_EQ(r["words"].size(), 3u);
  // A row holds level, word, times and tries. The page's line is rebuilt from them with the same
  // singular and plural rule.
  for (const auto& w : r["words"]) {
    const int times = w[2], tries = w[3];
    const std::string line = w[1].get<std::string>() + ": " + std::to_string(times) + (times == 1 ? " time, " : " times, ") +
                             std::to_string(tries) + (tries == 1 ? " try" : " tries");
    EXPECT_TRUE(f.drewText(line)) << line;
  }
  // Fixed rows as well, because page and report could agree on the same wrong figures. Rows run by
  // level: cat and dog of level 1, then sun of level 3 at index 2, as level 2 has only the
  // unfinished word.
  EXPECT_EQ(r["words"][0], nlohmann::json::parse(R"([1, "cat", 2, 3])"));
  EXPECT_EQ(r["words"][2], nlohmann::json::parse(R"([3, "sun", 1, 4])"));
  // The chart's days and minutes as the page's bars.
  ASSERT_EQ(r["days"].size(), 14u);
  for (int i = 0; i < 14; ++i) {
    // isoDate() takes a day number counted from 1970, so the first midnight is divided by the
    // seconds of a day; i = 13 gives 2027-01-14.
    EXPECT_EQ(r["days"][i][0], parents::isoDate(kJan1 / kDaySeconds + i));
    EXPECT_EQ(r["days"][i][1], kMinutes[i]);
    if (kMinutes[i] > 0) {
      EXPECT_TRUE(f.drewText(std::to_string(r["days"][i][1].get<int>())));
    }
  }
}

TEST(ChildPage, AReportWithNowhereToGoSaysWhy) {
  struct Case {
    const char* what;
    std::string documents;
    std::string said;  // the start of the page's note
  };
  const Case cases[] = {
      {"no folder at all", "", "There is no documents folder or home folder to save the report in."},
      {"a folder that is not there", "/nonexistent-fernwhistle-docs", "The report could not be saved in /nonexistent-fernwhistle-docs: "},
  };
  for (const Case& c : cases) {
    ChildPageFixture f;
    f.fake.device.documents = c.documents;
    f.open();
    ASSERT_TRUE(f.tapPicture(kReportButton));
    bool said = false;
    // The second case's text stops at the colon, before the reason, so a prefix is all that can be
    // compared.
    for (const std::string& t : f.texts()) said |= t.starts_with(c.said);
    EXPECT_TRUE(said) << c.what;
  }
}

TEST(ChildPage, TheSharingSwitchIsOffUntilAGrownUpTurnsItOn) {
  ChildPageFixture f;
  f.open();
  EXPECT_FALSE(f.fake.analytics.sharing());
  EXPECT_TRUE(f.drewText("Not sharing usage events"));
  bool explained = false;
  for (const std::string& t : f.texts()) explained |= t.find("no name, no address, no history") != std::string::npos;
  EXPECT_TRUE(explained);
  // The switch draws the picture of its present state, so tapping "off" turns sharing on and the
  // next tap has to look for "on".
  ASSERT_TRUE(f.tapPicture("UI/options/off"));
  EXPECT_TRUE(f.fake.analytics.sharing());
  EXPECT_TRUE(f.drewText("Sharing usage events"));
  ASSERT_TRUE(f.tapPicture("UI/options/on"));
  EXPECT_FALSE(f.fake.analytics.sharing());
}

TEST(ChildPage, TheBackButtonAndTheBackKeyReturnToTheListOfChildren) {
  for (const bool key : {false, true}) {
    ChildPageFixture f;
    f.open();
    if (key) {
      f.fake.back();
      f.step();
    } else {
      ASSERT_TRUE(f.tapPicture("UI/options/back"));
    }
    EXPECT_EQ(f.ui.currentScreenName, screen::kParentsCorner) << key;
    EXPECT_EQ(f.ui.cornerChild, "") << key;
  }
}

}  // namespace
}  // namespace fwtest
