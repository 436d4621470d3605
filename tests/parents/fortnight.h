// The fixture fortnight of play behind a child's page: "p1" (Ava) played on ten of the last 14
// local days, finished words at levels 1 and 3 (one left unfinished at level 2); "p2" played once
// today. Her progress file has scenes finished and started. Used by the fake-backend tests, the
// benchmark and the desktop backend's screenshots.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/profiles/profile_paths.h"
#include "platform/history.h"

namespace fwtest {

inline constexpr std::int64_t kDaySeconds = 86400;
// Ava's minutes on each of the 14 days, oldest first.
inline const std::vector<int> kMinutes = {0, 12, 0, 25, 8, 0, 0, 30, 15, 0, 5, 20, 0, 10};

// Level 1 scenes 1 to 3 and level 4 scene 10 finished, level 1 scene 4 and level 2 scene 1 started.
inline std::vector<std::string> avasProgress() {
  std::vector<std::string> lines(80, "0");
  std::fill(lines.begin() + 40, lines.end(), "1");
  lines[0] = lines[1] = lines[2] = "1";
  lines[40 + 3] = "2";
  lines[40 + 10] = "3";
  lines[39] = "1";
  return lines;
}

inline void writeProgress(const std::string& dataDir, const std::string& id, const std::vector<std::string>& lines) {
  const std::filesystem::path file = std::filesystem::path(dataDir) / profilepath::progressFile(id);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  for (const std::string& l : lines) out << l << "\n";
}

// The days begin at `firstDay` (the first date's midnight as if it were UTC); local time is `offset`
// seconds ahead of UTC; each day's play begins `secondOfDay` after local midnight.
struct Fortnight {
  std::int64_t firstDay;
  int offset;
  int secondOfDay;

  std::int64_t sessionStart(int day) const { return firstDay + day * kDaySeconds + secondOfDay - offset; }

  void play(fw::History& h) const {
    for (int day = 0; day < 14; ++day) {
      if (kMinutes[day] == 0) continue;
      h.sessionBegan("p1", sessionStart(day));
      h.sessionEnded("p1", sessionStart(day), sessionStart(day) + 60 * kMinutes[day]);
    }
    h.sessionBegan("p2", sessionStart(13));
    h.sessionEnded("p2", sessionStart(13), sessionStart(13) + 3600);
    const fw::ActivityRow rows[] = {
        {"p1", 1, 1, 1, "cat", sessionStart(1) + 60, sessionStart(1) + 120, 1},
        {"p1", 1, 1, 1, "cat", sessionStart(3) + 60, sessionStart(3) + 180, 2},
        {"p1", 1, 1, 2, "dog", sessionStart(3) + 200, sessionStart(3) + 260, 0},
        {"p1", 3, 2, 1, "sun", sessionStart(7) + 60, sessionStart(7) + 400, 4},
        {"p1", 2, 1, 1, "hat", sessionStart(8) + 60, 0, 0},  // left before it was done
        {"p2", 1, 1, 1, "zebra", sessionStart(13) + 60, sessionStart(13) + 100, 9},
    };
    for (const fw::ActivityRow& row : rows) {
      h.activityBegan(row);
      h.activityEnded(row);
    }
  }
};

}  // namespace fwtest
