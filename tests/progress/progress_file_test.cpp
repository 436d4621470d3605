// The progress file: its line layout, loading files of any length or content, completion, reset, and
// saves that fail part way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene/scene_keys.h"
#include "app/progress/progress_keys.h"
#include "support/app_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Eighty lines: the first 40 hold each scene's status, the last 40 its resume subscene, ten scenes
// to a level. Scene s of level l, both counted from 1, has its status at index (l - 1) * 10 + s -
// 1 and its resume value 40 further on.
Lines newFile() {
  Lines lines(40, "0");
  lines.insert(lines.end(), 40, "1");
  return lines;
}

const std::string& kFile = fwtest::kProgressFile;

// A file that is missing or cannot be read comes back as an empty list, so a comparison with
// expected lines fails instead of throwing on an empty optional.
Lines fileLines(fwtest::AppFixture& f) { return f.fake.files.readAllLines(kFile).value_or(Lines{}); }

// Searches everything logged since the fixture was made, start-up included, so a false result
// means the text did not appear at any point up to the call.
bool logged(const fwtest::AppFixture& f, const std::string& part) {
  return std::any_of(f.fake.device.lines.begin(), f.fake.device.lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// An app started on a progress file with these lines already in private storage.
struct StartedOn : fwtest::AppFixture {
  // The file has to be written before start(), because starting is what loads it. Tests that need
  // a storage fault during loading do these two steps by hand and set the fault between them.
  explicit StartedOn(const Lines& lines) {
    fake.files.writeAllLines("myDB.txt", lines);
    start();
  }
};

TEST(ProgressFile, NoFileAtStartUpCreatesANewOne) {
  fwtest::AppFixture f;
  f.start();
  EXPECT_EQ(fileLines(f), newFile());
  EXPECT_TRUE(logged(f, "creating = 80"));
  EXPECT_FALSE(logged(f, "file exists"));
  for (const auto& [key, done] : f.ui.levelCompletion) EXPECT_FALSE(done) << key;
}

TEST(ProgressFile, Level3Scene7IsLine27AndResumesFromLine67) {
  // Level 3, scene 7 is index 2 * 10 + 6 = 26 for the status and 40 + 26 = 66 for the resume
  // value. The maps hold one array per level, so both are read at [6] below.
  Lines lines = newFile();
  lines[26] = "1";
  lines[66] = "2";
  StartedOn f(lines);
  EXPECT_TRUE(logged(f, "file exists"));
  EXPECT_TRUE(logged(f, f.fake.files.privateDir() + "/" + kFile));
  EXPECT_EQ(f.ui.scene_completion.at(progress::statusKey(3))[6], 1);
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(3))[6], 2);

  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(3)][6] = 3;
  f.ui.updateDatabase();
  lines[66] = "3";
  EXPECT_EQ(fileLines(f), lines);
}

TEST(ProgressFile, FilesOfEveryLength) {
  const struct {
    // 79 and 80 sit on either side of the shortest length that is accepted. 85 shows that surplus
    // lines do not cause a file to be replaced.
    std::size_t length;
    bool kept;  // the lines were loaded rather than replaced by a new file
  } cases[] = {{0, false}, {79, false}, {80, true}, {85, true}};
  for (const auto& c : cases) {
    // A status of "1" tells a loaded file from a new one, which has "0" there. The resume half
    // could not, since a new file also holds "1" in it.
    Lines lines(c.length, "1");  // every scene finished, every resume subscene 1
    StartedOn f(lines);
    EXPECT_EQ(f.ui.scene_completion.at(progress::statusKey(2))[4], c.kept ? 1 : 0) << c.length;
    EXPECT_EQ(f.ui.levelCompletion.at(progress::kAll4Completed), c.kept) << c.length;
    EXPECT_EQ(fileLines(f), c.kept ? lines : newFile()) << c.length;  // loading never rewrites a good file

    // A save writes exactly the 80 known lines, so the 85-line file loses its last five here
    // although loading left them in place.
    f.ui.updateDatabase();
    EXPECT_EQ(fileLines(f).size(), 80u) << c.length;
  }
}

TEST(ProgressFile, LevelCompletionFromTheStatusLines) {
  const struct {
    // A level counts as complete when all ten of its status lines are "1": 9 lines finish no level
    // and 10 finish the first. With 39, scene 10 of level 4 is still open, which holds back both
    // that level and the overall flag.
    std::size_t finishedLines;  // lines 1 to this one hold "1"
    bool levels[4];
    bool all;
  } cases[] = {
      {0, {false, false, false, false}, false},
      {9, {false, false, false, false}, false},
      {10, {true, false, false, false}, false},
      {39, {true, true, true, false}, false},
      {40, {true, true, true, true}, true},
  };
  for (const auto& c : cases) {
    Lines lines = newFile();
    std::fill_n(lines.begin(), c.finishedLines, "1");
    StartedOn f(lines);
    for (int l = 0; l < 4; ++l)
      EXPECT_EQ(f.ui.levelCompletion.at(progress::completedKey(l + 1)), c.levels[l])
          << c.finishedLines << " level " << l + 1;
    EXPECT_EQ(f.ui.levelCompletion.at(progress::kAll4Completed), c.all) << c.finishedLines;
  }
}

// Lines with values the app never writes take the new file's values; the file is kept as
// myDB.txt.bad-1 before it is saved with them, and only the first three are logged one by one.
TEST(ProgressFile, UnreadableLinesTakeTheNewFileValues) {
  // "1" is valid in both halves, so the lines spoiled below are the only bad ones. They cover
  // text, an empty line, a fraction, trailing characters, values just outside each half's range
  // and a number too large for an integer.
  Lines lines(80, "1");
  const struct {
    std::size_t line;  // from 1
    const char* text;
  } bad[] = {{3, "abc"}, {4, ""}, {5, "2.5"}, {6, "1x"}, {7, "2"}, {8, "-1"},
             {41, "x"}, {42, "0"}, {43, "4"}, {44, "99999999999999999999"}};
  for (const auto& b : bad) lines[b.line - 1] = b.text;
  StartedOn f(lines);
  UI& ui = f.ui;
  Lines saved = lines;
  for (const auto& b : bad) {
    // The fallback depends on the half the line is in: 0 for a status line, 1 for a resume line.
    const int expected = b.line <= 40 ? 0 : 1;
    const int got = b.line <= 40 ? ui.scene_completion.at(progress::statusKey(1))[b.line - 1]
                                 : ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(1))[b.line - 41];
    EXPECT_EQ(got, expected) << "line " << b.line;
    // The table is in ascending line order, so the three lines logged one by one are 3, 4 and 5.
    // The other seven of the ten are covered by the summary message checked after the loop.
    EXPECT_EQ(logged(f, "myDB.txt line " + std::to_string(b.line) + ": "), b.line <= 5) << "line " << b.line;
    saved[b.line - 1] = std::to_string(expected);
  }
  EXPECT_TRUE(logged(f, "myDB.txt: 7 more lines are not valid values"));
  EXPECT_EQ(ui.scene_completion.at(progress::statusKey(1))[8], 1);  // the good lines around them still count
  EXPECT_TRUE(ui.levelCompletion.at(progress::completedKey(2)));
  EXPECT_FALSE(ui.levelCompletion.at(progress::completedKey(1)));
  // The copy holds the original text, bad values included, whereas the main file holds the values
  // now in memory.
  EXPECT_EQ(f.fake.files.readAllLines(kFile + ".bad-1"), lines);
  EXPECT_EQ(fileLines(f), saved);
}

TEST(ProgressFile, ShortFileOnStorageThatCannotBeWrittenStartsFromNothing) {
  Lines lines(79, "1");
  fwtest::AppFixture f;
  f.fake.files.writeAllLines("myDB.txt", lines);
  // Set after the short file is in place, since the fault would also stop the test's own write,
  // and before start(), so that replacing the file fails.
  f.fake.files.failWrites = true;
  f.start();  // returns: no endless re-creation
  EXPECT_EQ(f.ui.scene_completion.at(progress::statusKey(4))[9], 0);
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(4))[9], 1);
  EXPECT_FALSE(f.ui.levelCompletion.at(progress::completedKey(1)));
  EXPECT_TRUE(logged(f, "still has 79 lines"));
  EXPECT_EQ(fileLines(f), lines);
}

TEST(ProgressFile, FailedSaveKeepsThePreviousFile) {
  enum Fault { WriteFails, DiskFillsDuringWrite, RenameFails };
  for (Fault fault : {WriteFails, DiskFillsDuringWrite, RenameFails}) {
    Lines lines = newFile();
    lines[0] = "1";
    StartedOn f(lines);
    f.ui.scene_completion[progress::statusKey(1)][1] = 1;
    // Counted after start-up, so the check below sees just what the failed save logs: one line
    // that names the file.
    const std::size_t logLines = f.fake.device.lines.size();
    switch (fault) {
      case WriteFails: f.fake.files.failWrites = true; break;
      // Room for 30 of the 80 lines, so the save breaks off in the middle. The previous file
      // survives because the new lines go to the .tmp file, which replaces it only by the final
      // rename.
      case DiskFillsDuringWrite: f.fake.files.linesBeforeWriteFails = 30; break;
      case RenameFails: f.fake.files.failRenames = true; break;
    }
    f.ui.updateDatabase();
    EXPECT_EQ(fileLines(f), lines) << fault;
    EXPECT_EQ(f.fake.device.lines.size(), logLines + 1) << fault;
    EXPECT_NE(f.fake.device.lines.back().find("myDB.txt"), std::string::npos) << f.fake.device.lines.back();
    EXPECT_FALSE(f.fake.files.exists(kFile + ".tmp")) << fault;

    f.fake.files.failWrites = f.fake.files.failRenames = false;  // the next save goes through
    f.fake.files.linesBeforeWriteFails = -1;
    // The failed save did not undo the change in memory, so saving again without setting it anew
    // puts scene 2's "1" on the second line.
    f.ui.updateDatabase();
    lines[1] = "1";
    EXPECT_EQ(fileLines(f), lines) << fault;
  }
}

TEST(ProgressFile, ASaveIsSyncedToStorageBeforeAndAfterTheRename) {
  fwtest::AppFixture f;
  f.start();
  // Start-up created the file and recorded its own steps. Clearing them leaves the steps of a
  // single save.
  f.fake.files.saveSteps.clear();
  f.ui.updateDatabase();
  Lines steps = f.fake.files.saveSteps;
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());  // one "write" a line
  // The order is what protects the file. Syncing the contents before the rename keeps a power cut
  // from leaving the real name on half-written data, and syncing the folder afterwards makes the
  // rename itself last.
  EXPECT_EQ(steps, (Lines{"create " + kFile + ".tmp", "write " + kFile + ".tmp", "sync " + kFile + ".tmp",
                          "rename " + kFile, "sync folder"}));
}

TEST(ProgressFile, AFileThatCannotBeReadIsLeftAlone) {
  Lines lines(80, "1");
  fwtest::AppFixture f;
  f.fake.files.writeAllLines("myDB.txt", lines);
  f.fake.files.readError = "Permission denied";
  f.fake.files.saveSteps.clear();
  const std::size_t before = f.fake.device.lines.size();
  f.start();
  EXPECT_EQ(f.ui.scene_completion.at("Level1_status")[0], 0) << "new-file values in memory";
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at("Level4_subscene_status_count")[9], 1);
  EXPECT_FALSE(f.ui.levelCompletion.at("All4Completed"));
  EXPECT_TRUE(logged(f, "myDB.txt: cannot be read (Permission denied); it is left as it is"));
  EXPECT_FALSE(logged(f, "creating = "));
  EXPECT_LE(f.fake.device.lines.size(), before + 7) << "start-up's own lines, one about the list of profiles and one about the file";

  f.ui.scene_completion["Level1_status"][0] = 1;
  // Three ways to a write are tried: a direct save, a reset, and five seconds in which a retry
  // could run. None may touch the storage, because the unread file may still hold good progress.
  f.ui.updateDatabase();
  f.ui.ResetAll();
  f.fake.runFor(f.ui, 5);
  EXPECT_TRUE(f.fake.files.saveSteps.empty()) << "never written over";
  // The fault would make the test's own read fail too, so it is lifted before the contents are
  // compared.
  f.fake.files.readError.clear();
  EXPECT_EQ(f.fake.files.readAllLines("myDB.txt"), lines) << "not moved while nothing can be read";
}

TEST(ProgressFile, AReplacedFileIsKeptAsTheNewestOfFiveCopies) {
  fwtest::AppFixture f;
  // All five places are taken beforehand, so keeping one more copy has to push the oldest out.
  for (int n = 1; n <= 5; ++n) f.fake.files.writeAllLines("myDB.txt.bad-" + std::to_string(n), {"old" + std::to_string(n)});
  const Lines shortFile(40, "1");
  f.fake.files.writeAllLines("myDB.txt", shortFile);
  f.start();
  EXPECT_EQ(fileLines(f), newFile());
  EXPECT_EQ(f.fake.files.readAllLines(kFile + ".bad-1"), shortFile);
  // Each older copy moves up by one: .bad-2 now holds "old1" and .bad-5 holds "old4", while "old5"
  // is gone.
  for (int n = 2; n <= 5; ++n)
    EXPECT_EQ(f.fake.files.readAllLines(kFile + ".bad-" + std::to_string(n)), Lines{"old" + std::to_string(n - 1)}) << n;
  EXPECT_FALSE(f.fake.files.exists(kFile + ".bad-6"));
  EXPECT_TRUE(logged(f, "myDB.txt: kept as myDB.txt.bad-1"));
}

TEST(ProgressFile, AFailedSaveIsRetriedUntilTheFileHoldsWhatTheScreenShows) {
  // Every line differs from a new file's, "1" against "0" and "3" against "1", so the old contents
  // and the reset ones cannot be confused.
  Lines lines(40, "1");
  lines.insert(lines.end(), 40, "3");
  StartedOn f(lines);
  f.fake.files.linesBeforeWriteFails = 10;  // the storage is full
  f.ui.ResetAll();  // "Start over"
  f.fake.runFor(f.ui, 40);
  EXPECT_EQ(fileLines(f), lines) << "the previous file stays while saves fail";
  const auto failures = std::count_if(f.fake.device.lines.begin(), f.fake.device.lines.end(),
                                      [](const std::string& l) { return l.find("could not be saved") != std::string::npos; });
  EXPECT_EQ(failures, 1) << "logged once, not on every retry";
  // Each attempt starts by creating the .tmp file, so these entries count the attempts. A fixed
  // retry every second would make about 40 in this time, well over the upper limit.
  const auto tries = std::count(f.fake.files.saveSteps.begin(), f.fake.files.saveSteps.end(), "create " + kFile + ".tmp");
  EXPECT_GE(tries, 5);
  EXPECT_LE(tries, 12) << "retries back off";
  EXPECT_FALSE(f.fake.files.exists(kFile + ".tmp"));

  f.fake.files.linesBeforeWriteFails = -1;  // room again
  // No new save is asked for here. The pending retry has to come round within these 61 seconds, so
  // a longer wait between retries would fail the test.
  f.fake.runFor(f.ui, 61);
  EXPECT_EQ(fileLines(f), newFile());
  EXPECT_TRUE(logged(f, "myDB.txt: saved after all"));
  f.fake.files.saveSteps.clear();
  f.fake.runFor(f.ui, 120);
  EXPECT_TRUE(f.fake.files.saveSteps.empty()) << "no retry once saved";
}

TEST(ProgressFile, ResetAllLeavesExactlyANewFile) {
  Lines lines(40, "1");
  lines.insert(lines.end(), 40, "3");
  StartedOn f(lines);
  UI& ui = f.ui;
  ASSERT_TRUE(ui.levelCompletion.at(progress::kAll4Completed));
  // From here on, each value is moved away from its reset state first, since a check on something
  // already at its default would pass even if the reset skipped it.
  for (const char* key : setting::kAll) ui.field[key] = false;
  ui.onoff = false;
  ui.wordRectarray[2] = {300, 1363, 120, 150};
  ui.dictionary[scenekey::answerFoundKey(1)] = 2;
  ui.levelManager[progress::playedKey(2)][3] = 1;
  ui.DiceRow["DICErow2"][0] = "c";
  ui.lockDice["row1"] = true;
  f.skin.style("objectHolder_text").fontSize = 140;
  // Moves the clock on so that idle_startTimer, which the reset sets to the current time, can be
  // told from zero. 12.5 is exact in a float, so the plain equality check below holds.
  f.fake.clock.advance(12.5);

  ui.ResetAll();

  EXPECT_EQ(fileLines(f), newFile());
  for (const auto& [key, done] : ui.levelCompletion) EXPECT_FALSE(done) << key;
  for (const char* key : setting::kAll) EXPECT_TRUE(ui.field.at(key)) << key;
  EXPECT_TRUE(ui.onoff);
  EXPECT_EQ(ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(4))[9], 1);
  EXPECT_EQ(ui.wordRectarray[2], (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(f.skin.style("objectHolder_text").fontSize, 130);
  EXPECT_EQ(ui.wiggleObject, 5);
  EXPECT_EQ(ui.idle_startTimer, 12.5f);
  EXPECT_EQ(ui.dictionary.at(scenekey::answerFoundKey(1)), 0);
  EXPECT_EQ(ui.levelManager.at(progress::playedKey(2))[3], 0);
  EXPECT_EQ(ui.DiceRow.at("DICErow2")[0], "");
  EXPECT_FALSE(ui.lockDice.at("row1"));
}

}  // namespace
