// A process killed (SIGKILL) at 200 random moments while it writes the history and saves progress
// beside it: every row it was told was committed is there after each kill, the database is never
// kept aside as damaged, and the progress file is always one whole save.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "child_process.h"
#include "platform/files.h"
#include "platform/sqlite/sqlite_history.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

TEST(HistoryKill, AKillLosesNoCommittedRowAndNeverDamagesProgress) {
  TempDir dir;
  std::mt19937 random(32);
  std::uniform_int_distribution<int> moment(0, 40);  // ms after the first committed row
  std::set<std::int64_t> committed;
  constexpr int kKills = 200;
  constexpr std::int64_t kRowsPerRun = 1'000'000;  // each run's rows start at a base of their own
  ASSERT_TRUE(fw::DiskFiles(dir.path()).writeAllLines("myDB.txt", std::vector<std::string>(80, "0")));
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    {
      ChildProcess writer({FW_HISTORY_HELPER, "write", dir.path(), std::to_string(kill * kRowsPerRun)});
      std::string line;
      ASSERT_TRUE(writer.readLine(line, 20000)) << "the writer started";
      committed.insert(std::stoll(line.substr(line.find(' ') + 1)));
      std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
      writer.kill();
      for (const std::string& l : writer.lines()) committed.insert(std::stoll(l.substr(l.find(' ') + 1)));
    }
    std::vector<std::string> logged;
    fw::sqlite::SqliteHistory history(dir.path(), [&](const std::string& l) { logged.push_back(l); });
    std::set<std::int64_t> kept;
    for (const fw::ActivityRow& a : history.load("kill").activities)
      if (a.finished == a.started + 5 && a.word == "word" + std::to_string(a.started)) kept.insert(a.started);
    for (std::int64_t n : committed) ASSERT_TRUE(kept.count(n)) << "committed row " << n << " is lost";
    EXPECT_TRUE(logged.empty()) << logged.front();
    ASSERT_FALSE(std::filesystem::exists(dir / "history.sqlite.bad-1"));

    const auto progress = fw::DiskFiles(dir.path()).readAllLines("myDB.txt");
    ASSERT_TRUE(progress.has_value());
    ASSERT_EQ(progress->size(), 80u);
    EXPECT_EQ(std::set<std::string>(progress->begin(), progress->end()).size(), 1u) << "one whole save";
  }
  EXPECT_GT(committed.size(), static_cast<std::size_t>(kKills));
}

}  // namespace
}  // namespace fwtest
