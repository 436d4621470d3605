// The device's log: a line longer than the cap is cut, with a note of how much was left out; lines
// below the threshold go nowhere; a log file never grows past its limit, the older lines kept in
// one renamed copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/sdl/sdl_device.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

TEST(DeviceTest, LongLogLinesAreCut) {
  TempDir dir;
  {
    fw::sdl::SdlDevice device("Test", dir / "log.txt", false);
    device.log("short");
    device.log(std::string(1 << 20, 'x'));
  }
  const std::string logged = readFile(dir / "log.txt");
  const std::size_t cap = fw::sdl::SdlDevice::kMaxLogLineBytes;
  EXPECT_EQ(logged, "short\n" + std::string(cap, 'x') + "... (" + std::to_string((1 << 20) - cap) + " bytes cut)\n");
}

TEST(DeviceTest, DebugLinesGoOutOnlyAtTheDebugThreshold) {
  TempDir dir;
  for (const fw::LogLevel threshold : {fw::LogLevel::Info, fw::LogLevel::Debug}) {
    const std::string file = dir / (threshold == fw::LogLevel::Info ? "info.txt" : "debug.txt");
    {
      fw::sdl::SdlDevice device("Test", file, false, threshold);
      device.log("start");
      device.debug("mousePos (1, 2)");
      device.log(fw::LogLevel::Info, "first frame presented");
    }
    EXPECT_EQ(readFile(file), threshold == fw::LogLevel::Info ? "start\nfirst frame presented\n"
                                                              : "start\nmousePos (1, 2)\nfirst frame presented\n");
  }
}

// Lines of 10 bytes with their line end, a limit of 35: three lines fit in a file.
std::string line(int n) { return "line " + std::to_string(1000 + n); }

TEST(DeviceTest, ALogFileIsRenamedBeforeItPassesItsLimitAndBegunAnew) {
  TempDir dir;
  const std::string file = dir / "fw.log";
  {
    fw::sdl::SdlDevice device("Test", file, false, fw::LogLevel::Info, 35);
    for (int n = 1; n <= 7; ++n) {
      device.log(line(n));
      EXPECT_LE(fs::file_size(file), 35u) << "after line " << n;
    }
  }
  // The second renaming replaced the first copy: lines 1 to 3 are gone, the size stays bounded.
  EXPECT_EQ(readFile(file + ".1"), line(4) + "\n" + line(5) + "\n" + line(6) + "\n");
  EXPECT_EQ(readFile(file), line(7) + "\n");
}

TEST(DeviceTest, WhatTheLogFileHeldBeforeCountsTowardsItsLimit) {
  TempDir dir;
  const std::string file = dir / "fw.log";
  writeFile(file, "an earlier run\nand its end\n");  // 27 bytes
  {
    fw::sdl::SdlDevice device("Test", file, false, fw::LogLevel::Info, 35);
    device.log(line(1));
  }
  EXPECT_EQ(readFile(file + ".1"), "an earlier run\nand its end\n");
  EXPECT_EQ(readFile(file), line(1) + "\n");
}

TEST(DeviceTest, ALogFileThatCannotBeRenamedStopsGrowingAndSaysSo) {
  TempDir dir;
  const std::string file = dir / "fw.log";
  writeFile(file + ".1/keep", "a folder in the way");  // a folder that is not empty is not replaced
  ::testing::internal::CaptureStderr();
  {
    fw::sdl::SdlDevice device("Test", file, false, fw::LogLevel::Info, 35);
    for (int n = 1; n <= 6; ++n) device.log(line(n));
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(file), line(1) + "\n" + line(2) + "\n" + line(3) + "\n");
  EXPECT_EQ(readFile(file + ".1/keep"), "a folder in the way");
  EXPECT_EQ(said.find("log file " + file + ": cannot be renamed to " + file + ".1"), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
}

// A pipe has no size to bound and must not be renamed: its reader keeps it open.
TEST(DeviceTest, ALogToAPipeIsNeverRenamed) {
  TempDir dir;
  const std::string fifo = dir / "fw.pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    fw::sdl::SdlDevice device("Test", fifo, false, fw::LogLevel::Info, 35);
    for (int n = 1; n <= 7; ++n) device.log(line(n));
  }
  char got[200] = {};
  const ssize_t n = ::read(reader, got, sizeof got - 1);
  ::close(reader);
  EXPECT_EQ(n, 70);
  EXPECT_FALSE(fs::exists(fifo + ".1"));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Where a saved report goes: the environment's folder, else the user folders file's, else home; a
// value that is relative or names no folder is passed over.
TEST(DeviceTest, TheDocumentsFolderComesFromTheEnvironmentTheUserFoldersFileOrHome) {
  TempDir dir;
  fs::create_directories(dir / "home/Docs");
  fs::create_directories(dir / "home/.config");
  fs::create_directories(dir / "elsewhere");
  fs::create_directories(dir / "cfg");
  const std::string home = dir / "home";
  struct Case {
    const char* what;
    std::string docsEnv, configHome, userDirs;  // userDirs: written to the config folder's file
    std::string hasHome, expected;
  };
  const Case cases[] = {
      {"environment", dir / "elsewhere", "", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home, dir / "elsewhere"},
      {"file under $HOME", "", "", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home, home + "/Docs"},
      {"file, absolute", "", "", "XDG_DOCUMENTS_DIR=\"" + (dir / "elsewhere") + "\"", home, dir / "elsewhere"},
      {"relative environment", "Docs", "", "", home, home},
      {"file names a missing folder", "", "", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"", home, home},
      {"XDG_CONFIG_HOME's file", "", dir / "cfg", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home, home + "/Docs"},
      {"no home", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const std::string config = c.configHome.empty() ? home + "/.config" : c.configHome;
    fs::remove(config + "/user-dirs.dirs");
    fs::remove(home + "/.config/user-dirs.dirs");
    if (!c.userDirs.empty()) writeFile(config + "/user-dirs.dirs", c.userDirs + "\n");
    const std::map<std::string, std::string> env{
        {"HOME", c.hasHome}, {"XDG_DOCUMENTS_DIR", c.docsEnv}, {"XDG_CONFIG_HOME", c.configHome}};
    const std::string got = fw::sdl::documentsFolder([&](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() || it->second.empty() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace fwtest
