// The device's log: a line longer than the cap is cut, with a note of how much was left out.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_device.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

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

}  // namespace
}  // namespace fwtest
