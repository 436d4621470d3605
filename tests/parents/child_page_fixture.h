// A child's page on the fake backend with the real skin and the fixture fortnight (fortnight.h):
// two profiles ("p1" Ava, whose page opens, and "p2", who is playing), each with a progress file.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/parents/parents_art.h"
#include "app/profiles/profile_paths.h"
#include "parents/fortnight.h"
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
inline constexpr int kOffset = 3600;                // local time is an hour ahead of UTC
// Now: 16:00 local on Thursday 14 January 2027; play began at 10:00 each day.
inline constexpr std::int64_t kNow = kJan1 + 13 * kDaySeconds + 15 * 3600;
inline constexpr Fortnight kFortnight{kJan1, kOffset, 10 * 3600};

struct ChildPageFixture : AppFixture {
  ChildPageFixture() : AppFixture(realSkin()) {
    for (const char* path : {parentsart::kBackground, parentsart::kCellFinished, parentsart::kCellStarted,
                             parentsart::kCellUntouched, parentsart::kBar, parentsart::kConfirmPanel, parentsart::kClearButton,
                             parentsart::kReportButton, parentsart::kScenesPanel.path, parentsart::kChartPanel.path, parentsart::kWordsPanel.path, "UI/options/back", "UI/options/on", "UI/options/off",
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
    kFortnight.play(fake.history);
  }

  std::string progressPath(const std::string& id) const { return fake.files.privateDir() + "/" + profilepath::progressFile(id); }
  void writeProgress(const std::string& id, const std::vector<std::string>& lines) {
    fwtest::writeProgress(fake.files.privateDir(), id, lines);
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
