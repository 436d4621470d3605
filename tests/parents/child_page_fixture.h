// A child's page on the fake backend with the real skin and a fortnight of fixture play: two
// profiles ("p1" Ava, whose page opens, and "p2", who is playing), Ava's progress file with some
// scenes finished and some started, and her sessions and activities over the last 14 days (with one
// of p2's that her page must leave out).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/parents/parents_art.h"
#include "app/profiles/profile_paths.h"
#include "app/shell/screen_names.h"
#include "support/app_fixture.h"

namespace fwtest {

inline std::string realSkin() {
  std::ifstream in(std::string(FW_SOURCE_DIR) + "/assets/skin.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline constexpr std::int64_t kJan1 = 1798761600;  // 2027-01-01 00:00 UTC
inline constexpr std::int64_t kDaySeconds = 86400;
inline constexpr int kOffset = 3600;  // local time is an hour ahead of UTC
// Now: 16:00 local on Thursday 14 January 2027.
inline constexpr std::int64_t kNow = kJan1 + 13 * kDaySeconds + 15 * 3600;
// Ava's minutes on each local day, 1 to 14 January.
inline const std::vector<int> kMinutes = {0, 12, 0, 25, 8, 0, 0, 30, 15, 0, 5, 20, 0, 10};

// The new file's lines with level 1 scenes 1 to 3 finished, level 1 scene 4 and level 2 scene 1
// started and level 4 scene 10 finished.
inline std::vector<std::string> avasProgress() {
  std::vector<std::string> lines(80, "0");
  std::fill(lines.begin() + 40, lines.end(), "1");
  lines[0] = lines[1] = lines[2] = "1";
  lines[40 + 3] = "2";
  lines[40 + 10] = "3";
  lines[39] = "1";
  return lines;
}

struct ChildPageFixture : AppFixture {
  ChildPageFixture() : AppFixture(realSkin()) {
    for (const char* path : {parentsart::kBackground, parentsart::kCellFinished, parentsart::kCellStarted,
                             parentsart::kCellUntouched, parentsart::kBar, parentsart::kConfirmPanel, parentsart::kClearButton,
                             parentsart::kReportButton, parentsart::kPanel, "UI/options/back", "UI/options/on", "UI/options/off",
                             "UI/options/ok", "UI/options/cancel", "UI/common/mask"})
      fake.loader.addPicture(path, 64, 64);
    fake.device.wall = kNow;
    fake.device.utcOffset = kOffset;
    start();
    step();
    ui.profiles = {{"p1", "Ava", "fox"}, {"p2", "", "owl"}};
    ui.currentProfile = "p2";
    writeProgress("p1", avasProgress());
    writeProgress("p2", avasProgress());
    for (int day = 0; day < 14; ++day) {
      if (kMinutes[day] == 0) continue;
      const std::int64_t start = sessionStart(day);
      fake.history.sessionBegan("p1", start);
      fake.history.sessionEnded("p1", start, start + 60 * kMinutes[day]);
    }
    fake.history.sessionBegan("p2", sessionStart(13));
    fake.history.sessionEnded("p2", sessionStart(13), sessionStart(13) + 3600);
    activity({"p1", 1, 1, 1, "cat", sessionStart(1) + 60, sessionStart(1) + 120, 1});
    activity({"p1", 1, 1, 1, "cat", sessionStart(3) + 60, sessionStart(3) + 180, 2});
    activity({"p1", 1, 1, 2, "dog", sessionStart(3) + 200, sessionStart(3) + 260, 0});
    activity({"p1", 3, 2, 1, "sun", sessionStart(7) + 60, sessionStart(7) + 400, 4});
    activity({"p1", 2, 1, 1, "hat", sessionStart(8) + 60, 0, 0});  // left before it was done
    activity({"p2", 1, 1, 1, "zebra", sessionStart(13) + 60, sessionStart(13) + 100, 9});
  }

  // 10:00 local on day `day` (0 = 1 January).
  static std::int64_t sessionStart(int day) { return kJan1 + day * kDaySeconds + 10 * 3600 - kOffset; }
  void activity(const fw::ActivityRow& row) {
    fake.history.activityBegan(row);
    fake.history.activityEnded(row);
  }
  std::string progressPath(const std::string& id) const { return fake.files.privateDir() + "/" + profilepath::progressFile(id); }
  void writeProgress(const std::string& id, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(std::filesystem::path(progressPath(id)).parent_path());
    std::ofstream out(progressPath(id));
    for (const std::string& l : lines) out << l << "\n";
  }
  std::vector<std::string> progressLines(const std::string& id) const {
    std::ifstream in(progressPath(id));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  void open(const std::string& id = "p1") {
    ui.openChildPage(id);
    step();
  }
  // Presses and releases what the latest repaint drew with picture `path`; false when none was drawn.
  bool tapPicture(const std::string& path) {
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Image && c.path == path) {
        const fw::Vec2 p = fw::fake::FakePlatform::centreOnDisplay(c);
        fake.pointerDownAt(p);
        step();
        fake.pointerUpAt(p);
        step();
        return true;
      }
    return false;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Text) out.push_back(c.text);
    return out;
  }
  bool drewText(const std::string& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The scene cells drawn, level by level, as the picture each shows (the legend's three left out).
  std::vector<std::string> cells() const {
    std::vector<std::string> out;
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Image && (c.path == parentsart::kCellFinished || c.path == parentsart::kCellStarted ||
                                            c.path == parentsart::kCellUntouched))
        out.push_back(c.path);
    if (out.size() >= 3) out.resize(out.size() - 3);
    return out;
  }
  std::vector<fw::Rect> bars() const {
    std::vector<fw::Rect> out;
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Image && c.path == parentsart::kBar) out.push_back(c.rect);
    return out;
  }
};

}  // namespace fwtest
