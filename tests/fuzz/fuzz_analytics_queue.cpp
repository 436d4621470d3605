// The analytics queue left by an earlier run: any bytes in "analytics-queue.txt" are read by the
// client (no endpoint: nothing is sent), which keeps within its limits and saves the queue again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/sdl/sdl_analytics.h"

namespace {

std::string folder() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "fw-fuzz-analytics-XXXXXX").string();
    if (!mkdtemp(d.data())) std::abort();
    std::ofstream(d + "/" + fw::sdl::SdlAnalytics::kSharingFile) << "on\n";  // the queue is read only when sharing
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::DiskFiles files(folder());
  const std::string queue = folder() + "/" + fw::sdl::SdlAnalytics::kQueueFile;
  std::ofstream(queue, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  fw::sdl::AnalyticsConfig config;
  {
    fw::sdl::SdlAnalytics analytics(files, config, nullptr);
    if (analytics.queued() > config.maxEvents) std::abort();
    analytics.logEvent("Home_Screen", "", 1);
  }
  const auto lines = files.readAllLines(fw::sdl::SdlAnalytics::kQueueFile);
  if (!lines || lines->size() > config.maxEvents) std::abort();
  return 0;
}
