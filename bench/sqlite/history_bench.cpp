// The play history's cost: a write (an activity begun, then ended) made by the worker, each in its
// own transaction on a file in WAL mode with synchronous NORMAL, and what the same calls cost the
// thread that makes them (the frame thread in the app): only the queueing. Median and 99th
// percentile of each, over a history that grows to 20 000 rows.
//
//   fernwhistle_history_bench [--dir DIR] [--writes N]   (DIR: a folder on the disk to measure; the
//                                                        default is the system's temporary folder)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sqlite/sqlite_history.h"

namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  int writes = 10000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--dir") dir = argv[i + 1];
    else if (arg == "--writes") writes = std::atoi(argv[i + 1]);
  }
  namespace fs = std::filesystem;
  const fs::path folder = (dir.empty() ? fs::temp_directory_path() : fs::path(dir)) / ("fw-history-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);

  std::mutex m;
  std::vector<double> worker, caller;
  worker.reserve(static_cast<std::size_t>(writes) * 2);
  caller.reserve(static_cast<std::size_t>(writes) * 2);
  fw::sqlite::HistoryOptions options;
  options.timed = [&](double s) {
    std::lock_guard<std::mutex> lock(m);
    worker.push_back(s);
  };
  {
    fw::sqlite::SqliteHistory history(folder.string(), nullptr, options);
    history.flush();  // the file made and opened before the writes are timed
    {
      std::lock_guard<std::mutex> lock(m);
      worker.clear();
    }
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < writes; ++i) {
      fw::ActivityRow row{"bench", 1 + i % 4, 1 + i % 10, 1 + i % 3, "word", 1'800'000'000 + i, 0, 0};
      auto t = Clock::now();
      history.activityBegan(row);
      caller.push_back(std::chrono::duration<double>(Clock::now() - t).count());
      row.finished = row.started + 20;
      row.tries = i % 5;
      t = Clock::now();
      history.activityEnded(row);
      caller.push_back(std::chrono::duration<double>(Clock::now() - t).count());
      if (i % 10 == 9) history.flush();  // a child's pace is far slower; the queue stays short
    }
    history.flush();
  }
  fs::remove_all(folder);
  std::lock_guard<std::mutex> lock(m);
  std::printf("history write on the worker (%zu writes, WAL, synchronous NORMAL): median %.1f us, 99th percentile %.1f us\n",
              worker.size(), percentile(worker, 0.5) * 1e6, percentile(worker, 0.99) * 1e6);
  std::printf("history call on the caller's (frame) thread: median %.2f us, 99th percentile %.2f us\n",
              percentile(caller, 0.5) * 1e6, percentile(caller, 0.99) * 1e6);
  return 0;
}
