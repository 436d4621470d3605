// The SQLite play history: rows kept across runs, unusable files kept aside for a new history, a
// file of the first schema brought up to date, and a full disk that loses rows only.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <mutex>

#include "child_process.h"
#include "platform/sqlite/sqlite_history.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

using fw::sqlite::SqliteHistory;

// Every test gets an empty folder and its own log list. The histories are locals of the tests, so
// they close before the folder, the mutex and the list they log into are destroyed.
struct HistoryTest : ::testing::Test {
  TempDir dir;
  std::mutex logMutex;
  std::vector<std::string> logged;
  // Captures this, so a history given this sink must not outlive the fixture. The lock lets lines
  // arrive from another thread while problems() copies the list.
  SqliteHistory::Log log = [this](const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    logged.push_back(line);
  };
  std::string file() const { return dir / SqliteHistory::kFileName; }
  std::vector<std::string> problems() {  // the log lines but the first run's "not found"
    std::lock_guard<std::mutex> lock(logMutex);
    std::vector<std::string> out;
    for (const std::string& l : logged)
      if (l != "history.sqlite: not found; a new history begins") out.push_back(l);
    return out;
  }
  // A history in the folder with one session and one activity of "ada".
  void writeSome() {
    // The history closes when the function returns, which puts both rows in the file before a test
    // opens, locks or alters it.
    SqliteHistory h(dir.path(), log);
    h.sessionBegan("ada", 100);
    h.activityBegan({"ada", 1, 2, 3, "cat", 110, 0, 0});
  }
};

// Sqlite's own view of a file, for checks the history does not offer.
std::string query(const std::string& file, const std::string& sql) {
  // Errors are not reported: a failed open or statement yields an empty or partial string, which
  // the callers' comparisons with the expected text then reject. Columns are joined by "|", NULL
  // becomes empty text and each row ends in a newline, so one session reads "ada|100\n".
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string out;
  // The lambda captures nothing, so it converts to the C callback SQLite expects; the string
  // therefore travels through the void pointer. Returning 0 lets the query go on to the next row.
  sqlite3_exec(db, sql.c_str(), [](void* o, int n, char** values, char**) {
        for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(values[i] ? values[i] : "") + (i + 1 < n ? "|" : "\n");
        return 0;
      }, &out, nullptr);
  sqlite3_close(db);
  return out;
}

TEST_F(HistoryTest, RowsOutliveTheRunEachProfileApart) {
  {
    SqliteHistory h(dir.path(), log);
    h.sessionBegan("ada", 100);
    h.sessionBegan("bo", 100);
    h.activityBegan({"ada", 1, 2, 3, "it's", 120, 999, 9});  // finished and tries are not taken yet
    h.activityBegan({"ada", 2, 10, 1, "dog", 110, 0, 0});
    h.activityBegan({"bo", 4, 1, 1, "sun", 130, 0, 0});
    // The profile and the start time pick the row to end. The zeros and the empty word do not
    // overwrite anything: the row started at 120 keeps 1, 2, 3 and "it's" and gains only 150 and
    // 2.
    h.activityEnded({"ada", 0, 0, 0, "", 120, 150, 2});
    h.sessionEnded("ada", 100, 200);
  }  // the queued writes are made before it closes
  SqliteHistory h(dir.path(), log);
  const fw::ProfileHistory ada = h.load("ada");
  EXPECT_EQ(ada.sessions, (std::vector<fw::SessionRow>{{"ada", 100, 200}}));
  // Activities are expected in order of their start, so 110 precedes 120 although it was recorded
  // after it.
  EXPECT_EQ(ada.activities, (std::vector<fw::ActivityRow>{{"ada", 2, 10, 1, "dog", 110, 0, 0},
                                                          {"ada", 1, 2, 3, "it's", 120, 150, 2}}));
  // Both profiles have a session started at 100, so forgetting by start time alone would also
  // remove bo's and fail the checks below.
  h.forget("ada");
  EXPECT_TRUE(h.load("ada").sessions.empty());
  EXPECT_TRUE(h.load("ada").activities.empty());
  const fw::ProfileHistory bo = h.load("bo");
  EXPECT_EQ(bo.sessions, (std::vector<fw::SessionRow>{{"bo", 100, 0}}));
  EXPECT_EQ(bo.activities.size(), 1u);
  EXPECT_TRUE(problems().empty());
}

TEST_F(HistoryTest, AnUnusableFileIsKeptAsideAndANewHistoryBegins) {
  // damage makes the unusable file in an empty folder; why is the reason expected in the log line
  // between the file name and "; kept as".
  struct Case {
    const char* name;
    std::function<void(HistoryTest&)> damage;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"garbage", [](HistoryTest& t) { writeFile(t.file(), std::string(8192, '\x5a')); }, "not a database"},
      {"text", [](HistoryTest& t) { writeFile(t.file(), "1\n2\n3\n"); }, "not a database"},
      {"truncated",
       [](HistoryTest& t) {
         {
           SqliteHistory h(t.dir.path(), t.log);
           for (int i = 0; i < 2000; ++i) h.activityBegan({"ada", 1, 1, 1, std::string(100, 'w'), i, 0, 0});
         }
         const std::string whole = readFile(t.file());
         // Without this, a write-ahead log left beside the file could supply the pages that are
         // about to be cut off.
         std::filesystem::remove(t.dir / "history.sqlite-wal");
         // The first half still has the SQLite header, so the file passes as a database and fails
         // as damaged, unlike the garbage and text cases.
         writeFile(t.file(), whole.substr(0, whole.size() / 2));
       },
       "damaged"},
      {"newer",
       [](HistoryTest& t) {
         t.writeSome();
         sqlite3* db = nullptr;
         sqlite3_open(t.file().c_str(), &db);
         // One above version 2, the schema that the upgrade test below ends with.
         sqlite3_exec(db, "PRAGMA user_version=3", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "written by a newer version of the app (schema 3)"},
      {"foreign",
       [](HistoryTest& t) {
         sqlite3* db = nullptr;
         sqlite3_open(t.file().c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE recipes(name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "not a history database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case means the copy is bad-1 every time and no side file of the
    // previous case is left.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    c.damage(*this);
    // Drops the lines logged by histories that the damage step itself opened, so only the
    // reopening is judged.
    logged.clear();
    const std::string damaged = readFile(file());
    {
      SqliteHistory h(dir.path(), log);
      h.sessionBegan("ada", 5);
      EXPECT_EQ(h.load("ada").sessions, (std::vector<fw::SessionRow>{{"ada", 5, 0}})) << "a new history is kept";
    }
    EXPECT_EQ(problems(), (std::vector<std::string>{"history.sqlite: " + c.why +
                                                    "; kept as history.sqlite.bad-1 and a new history begins"}));
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
    EXPECT_TRUE(readFile(dir / "history.sqlite.bad-1") == damaged) << "kept as it was";
    logged.clear();
    SqliteHistory again(dir.path(), log);
    EXPECT_EQ(again.load("ada").sessions.size(), 1u);
    EXPECT_TRUE(problems().empty()) << "the new file is used from then on";
  }
}

TEST_F(HistoryTest, TheLastFiveBadCopiesAreKept) {
  for (int i = 1; i <= 6; ++i) {
    writeFile(file(), "damage " + std::to_string(i));
    SqliteHistory h(dir.path(), log);
    h.flush();
  }
  // Copy 1 is the newest: bad-1 holds "damage 6" and bad-5 holds "damage 2", while "damage 1" has
  // been dropped.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(readFile(dir / SqliteHistory::badCopyName(n)), "damage " + std::to_string(7 - n));
  EXPECT_FALSE(std::filesystem::exists(dir / "history.sqlite.bad-6"));
}

TEST_F(HistoryTest, ADatabaseLockedByAnotherProcessIsKeptAside) {
  writeSome();
  ChildProcess holder({FW_HISTORY_HELPER, "lock", file()});
  std::string line;
  // The helper prints only once it holds the lock; opening the history earlier would race with it.
  ASSERT_TRUE(holder.readLine(line, 10000));
  ASSERT_EQ(line, "locked");
  {
    fw::sqlite::HistoryOptions shortWait;
    shortWait.busyMillis = 200;
    SqliteHistory h(dir.path(), log, shortWait);
    h.sessionBegan("bo", 7);
    EXPECT_EQ(h.load("bo").sessions.size(), 1u);
    EXPECT_TRUE(h.load("ada").sessions.empty()) << "a new history";
  }
  EXPECT_EQ(problems(), (std::vector<std::string>{
                            "history.sqlite: locked by another process; kept as history.sqlite.bad-1 and a new history begins"}));
  // End of input makes the helper commit and exit. Its open handle follows the renamed file, so
  // the commit lands in the copy kept aside.
  holder.closeInput();
  EXPECT_EQ(holder.wait(), 0) << "the holder's own transaction went on undisturbed";
  // Read only after the helper has exited, since its exclusive lock would leave the query empty.
  EXPECT_EQ(query(dir / "history.sqlite.bad-1", "SELECT profile, started FROM sessions"), "ada|100\n");
}

TEST_F(HistoryTest, AFileOfTheFirstSchemaIsBroughtUpToDate) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE sessions(profile TEXT NOT NULL, started INTEGER NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"
                           "CREATE TABLE activities(profile TEXT NOT NULL, level INTEGER NOT NULL, scene INTEGER NOT NULL,"
                           " subscene INTEGER NOT NULL, word TEXT NOT NULL, started INTEGER NOT NULL,"
                           " finished INTEGER NOT NULL DEFAULT 0, tries INTEGER NOT NULL DEFAULT 0);"
                           "INSERT INTO sessions VALUES('ada', 100, 0);"
                           "INSERT INTO activities VALUES('ada', 3, 4, 2, 'hat', 110, 0, 0);"
                           "PRAGMA user_version=1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string v1 = readFile(file());
  {
    fw::sqlite::HistoryOptions full;  // no room for the indexes
    // The two tables already take more than one page, so the file cannot grow to hold an index.
    full.maxPages = 1;
    SqliteHistory h(dir.path(), log, full);
    h.flush();
  }
  // A full disk is not damage, so unlike the unusable files above this one is not renamed or
  // replaced.
  EXPECT_EQ(problems(), (std::vector<std::string>{
                            "history.sqlite: cannot be used now (its schema cannot be brought from version 1 to 2 "
                            "(database or disk is full)); it is left as it is and no history is kept this run"}));
  EXPECT_TRUE(readFile(file()) == v1) << "a full disk keeps the file as it was, where it was";
  logged.clear();
  {
    SqliteHistory h(dir.path(), log);
    // Ends rows that the first schema stored, showing that they survive the upgrade and can still
    // be found and updated.
    h.sessionEnded("ada", 100, 300);
    h.activityEnded({"ada", 0, 0, 0, "", 110, 140, 4});
    const fw::ProfileHistory ada = h.load("ada");
    EXPECT_EQ(ada.sessions, (std::vector<fw::SessionRow>{{"ada", 100, 300}}));
    EXPECT_EQ(ada.activities, (std::vector<fw::ActivityRow>{{"ada", 3, 4, 2, "hat", 110, 140, 4}}));
  }
  EXPECT_EQ(query(file(), "PRAGMA user_version"), "2\n");
  EXPECT_EQ(query(file(), "SELECT name FROM sqlite_master WHERE type='index' ORDER BY name"),
            "activities_by_profile\nsessions_by_profile\n");
  EXPECT_TRUE(problems().empty());
}

TEST_F(HistoryTest, AFullDiskLosesRowsOnlyAndIsLoggedOnce) {
  fw::sqlite::HistoryOptions small;
  small.maxPages = 8;
  SqliteHistory h(dir.path(), log, small);
  // The words alone come to 40,000 characters, more than eight pages of SQLite's default 4,096
  // bytes (32,768), so some rows fit and later ones do not.
  for (int i = 0; i < 200; ++i) h.activityBegan({"ada", 1, 1, 1, std::string(200, 'w'), i, 0, 0});
  const fw::ProfileHistory ada = h.load("ada");
  ASSERT_GT(ada.activities.size(), 0u);
  ASSERT_LT(ada.activities.size(), 200u);
  // The start times equal the loop index, so this proves the kept rows are the first ones without
  // a gap.
  for (std::size_t i = 0; i < ada.activities.size(); ++i) EXPECT_EQ(ada.activities[i].started, static_cast<std::int64_t>(i));
  EXPECT_EQ(problems(), (std::vector<std::string>{"history.sqlite: the disk is full; history is not kept until there is room"}));
  // Deleting rows frees pages inside the file for reuse, so the next session fits under the same
  // page limit.
  h.forget("ada");  // room again
  h.sessionBegan("ada", 500);
  EXPECT_EQ(h.load("ada").sessions.size(), 1u);
}

}  // namespace
}  // namespace fwtest
