// The device's log: a line longer than the cap is cut, with a note of how much was left out; lines
// below the threshold go nowhere; a log file never grows past its limit, the older lines kept in
// one renamed copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
}  // namespace fwtest
