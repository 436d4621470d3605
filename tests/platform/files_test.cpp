// The files service on disk: reads that tell a failure from a missing or empty file and never block,
// a read limit, and saves that never write through a link planted at their temp file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <fstream>
#include <string>
#include <vector>

#include "platform/fake/fake_services.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = fw::FileLines::Outcome;

struct FilesTest : ::testing::Test {
  fw::fake::FakeFiles files;  // a DiskFiles in a temporary folder
  std::string path(const std::string& name) const { return files.privateDir() + "/" + name; }
  // Writes past the files service, byte for byte, so a test's starting point does not depend on
  // the code it checks and "\r" stays as given.
  void writeRaw(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string readRaw(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(FilesTest, ReadsTellAFailureFromAMissingOrEmptyFile) {
  writeRaw("empty", "");
  // Covers two line endings and a last line with none: the "\r" is dropped and the "3" still
  // counts as a line.
  writeRaw("lines", "1\r\n2\n3");
  // Nine bytes. A limit of 7 ends inside the third line, after "11\n22\n3", while a limit of 9 is
  // exactly the size and must not be reported as cut.
  writeRaw("long", "11\n22\n33\n");
  ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // opening it for reading would block
  const struct {
    const char* name;
    std::size_t limit;
    Outcome outcome;
    Lines lines;
    bool cut;
    const char* error;
  } cases[] = {
      {"missing", 100, Outcome::Missing, {}, false, ""},
      {"empty", 100, Outcome::Read, {}, false, ""},
      {"lines", 100, Outcome::Read, {"1", "2", "3"}, false, ""},
      {"long", 7, Outcome::Read, {"11", "22"}, true, ""},  // "3" is cut by the limit and left out
      {"long", 9, Outcome::Read, {"11", "22", "33"}, false, ""},
      {"folder", 100, Outcome::Failed, {}, false, "not a regular file"},
      {"fifo", 100, Outcome::Failed, {}, false, "not a regular file"},
  };
  for (const auto& c : cases) {
    const fw::FileLines r = files.readLines(c.name, c.limit);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.lines, c.lines) << c.name;
    EXPECT_EQ(r.cut, c.cut) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
  // The fifo exists even though readLines() refuses it, so a refused read is not the same as a
  // missing file.
  EXPECT_TRUE(files.exists("fifo"));
  EXPECT_FALSE(files.exists("missing"));
}

TEST_F(FilesTest, ASaveNeverWritesThroughALinkPlantedAtItsTempFile) {
  writeRaw("victim", "precious");
  // A save that simply opened this temp name would follow the link and overwrite the victim's
  // content.
  ASSERT_EQ(::symlink(path("victim").c_str(), path("myDB.txt.tmp").c_str()), 0);
  ASSERT_TRUE(files.writeAllLines("myDB.txt", {"0", "1"}));
  EXPECT_EQ(readRaw("victim"), "precious");
  EXPECT_EQ(readRaw("myDB.txt"), "0\n1\n");
  struct stat st {};
  // lstat looks at the entry itself, where stat would follow a link and report a regular file even
  // if myDB.txt had become one.
  ASSERT_EQ(::lstat(path("myDB.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "private to the user";
  ASSERT_EQ(::lstat(path("myDB.txt.tmp").c_str(), &st), 0) << "the save's temp file has a name of its own";
  // The planted link is still there, so the save neither used nor replaced it.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(FilesTest, AFailedSaveLeavesTheOldFileAndNoTempFile) {
  writeRaw("myDB.txt", "old\n");
  // The write breaks after one of the three lines, so there is a half-written save to clean up and
  // not merely one that never began.
  files.linesBeforeWriteFails = 1;
  std::string error;
  EXPECT_FALSE(files.writeAllLines("myDB.txt", {"a", "b", "c"}, &error));
  EXPECT_EQ(error, "myDB.txt.tmp cannot be written (No space left on device)");
  // The old content survives because the new lines go to a temp file first and the target is
  // replaced only once they are complete.
  EXPECT_EQ(readRaw("myDB.txt"), "old\n");
  EXPECT_FALSE(files.exists("myDB.txt.tmp"));
}

TEST_F(FilesTest, StaleTempFilesAreRemoved) {
  writeRaw("myDB.txt.tmp", "half");  // an older version's
  writeRaw("myDB.txt.tmp-4242-7", "half");
  writeRaw("analytics-queue.txt.tmp-1-1", "");
  writeRaw("myDB.txt", "kept\n");
  // Contains ".tmp" but goes on with a letter, where a temp name ends there or goes on with "-"; a
  // plain substring match would delete it.
  writeRaw("notes.tmpl", "kept\n");
  EXPECT_EQ(files.removeStaleTempFiles(), 3);
  EXPECT_FALSE(files.exists("myDB.txt.tmp"));
  EXPECT_FALSE(files.exists("myDB.txt.tmp-4242-7"));
  EXPECT_FALSE(files.exists("analytics-queue.txt.tmp-1-1"));
  EXPECT_EQ(readRaw("myDB.txt"), "kept\n");
  EXPECT_EQ(readRaw("notes.tmpl"), "kept\n");
}

// Two processes saving the same file in turn (two copies of the program before the instance lock):
// every save goes through and every read in between finds one whole version.
TEST_F(FilesTest, TwoProcessesSavingTheSameFileNeverTearIt) {
  constexpr int kSaves = 400;
  // Written before the fork so that the first read, which may come before either writer's first
  // save, already finds a whole version.
  ASSERT_TRUE(files.writeAllLines("myDB.txt", Lines(80, "0")));
  std::vector<pid_t> writers;
  // Each writer fills all 80 lines with its own value, so a file mixed from two saves shows as
  // unequal lines.
  for (const char* value : {"1", "2"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, which skips destructors and exit handlers: its copy of the
    // fixture must not clean up the folder the parent still uses, nor may it run on into the rest
    // of the test.
    if (pid == 0) {
      fw::DiskFiles mine(files.privateDir());
      int failed = 0;
      for (int i = 0; i < kSaves; ++i) failed += mine.writeAllLines("myDB.txt", Lines(80, value)) ? 0 : 1;
      ::_exit(failed == 0 ? 0 : 1);
    }
    writers.push_back(pid);
  }
  int torn = 0, reads = 0;
  // -1 means not yet collected. A real wait status cannot be mistaken for it: exit code 0 gives 0.
  std::vector<int> statuses(writers.size(), -1);
  while (std::count(statuses.begin(), statuses.end(), -1) > 0) {
    const auto read = files.readAllLines("myDB.txt");
    ++reads;
    // Whole means 80 lines all equal to the first. The size is tested before front(), which needs
    // a non-empty list.
    if (!read || read->size() != 80 || std::count(read->begin(), read->end(), read->front()) != 80) ++torn;
    // WNOHANG returns at once while a writer still runs, so the reads carry on alongside the
    // saves. A writer already collected is skipped, as it cannot be waited for twice.
    for (std::size_t i = 0; i < writers.size(); ++i)
      if (int status = 0; statuses[i] == -1 && ::waitpid(writers[i], &status, WNOHANG) == writers[i]) statuses[i] = status;
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  for (int status : statuses) EXPECT_EQ(status, 0) << "every save of both went through";
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(files.privateDir())) left.push_back(e.path().filename());
  EXPECT_EQ(left, Lines{"myDB.txt"}) << "no temp file left behind";
}

}  // namespace
