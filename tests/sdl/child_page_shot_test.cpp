// A child's page drawn by the desktop backend with the real pack, at 2048 x 1536 and 1920 x 1080,
// from the fixture fortnight: the screenshot shows each scene cell in its colour and the chart's
// bars, and the saved report lands in the documents folder. With FERNWHISTLE_SHOTS_DIR set, the
// screenshots and the report are kept there (tests/parents/see_child_page.sh).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/content/content_check.h"
#include "app/parents/parents_art.h"
#include "app/shell/screen_names.h"
#include "app/shell/ui.h"
#include "parents/fortnight.h"
#include "platform/fake/fake_history.h"
#include "platform/sdl/sdl_platform.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};
Rgb rgbOf(std::uint32_t rgba) { return {int(rgba >> 24), int((rgba >> 16) & 255), int((rgba >> 8) & 255)}; }

TEST(ChildPageShot, TheFortnightShowsItsCellsAndBarsOnTheRealRenderer) {
  const std::string pack = (fs::path(FW_PROGRAM).parent_path() / "pack").string();
  // The tree of `make test-system-ffmpeg` builds the desktop tests but no pack; `make test` has one.
  if (!fs::is_directory(pack)) GTEST_SKIP() << "no pack built beside the program: " << pack;
  const char* keep = std::getenv("FERNWHISTLE_SHOTS_DIR");
  for (const auto& [w, h] : {std::pair{2048, 1536}, std::pair{1920, 1080}}) {
    TempDir dir;
    const std::string out = keep && *keep ? std::string(keep) : dir.path();
    fs::create_directories(out);
    const std::string docs = dir / "Documents";
    fs::create_directories(docs);
    struct DocumentsEnv {  // the report's folder for this size only, however the test ends
      explicit DocumentsEnv(const std::string& d) { ::setenv("XDG_DOCUMENTS_DIR", d.c_str(), 1); }
      ~DocumentsEnv() { ::unsetenv("XDG_DOCUMENTS_DIR"); }
    } documentsEnv(docs);

    fw::sdl::BackendOptions b;
    b.packDir = pack;
    b.dataDir = dir / "data";
    b.width = w;
    b.height = h;
    b.scripted = true;
    b.fixedStep = 1.0 / 60;
    b.sceneFile = pack + "/scene.json";
    fw::sdl::SdlPlatform platform(b);
    platform.useSettings(fw::Settings::load(pack + "/" + fw::Settings::kFileName, platform.userSettingsFile(), [](const std::string&) {}));
    fw::Skin skin = fw::Skin::load(pack + "/skin.json");
    const fw::StoryContent content = fw::loadContent(pack + "/content.json");
    platform.loadScene(b.sceneFile);

    // The real services with the fixture history in place of the desktop's.
    const fw::Platform real = platform.services();
    fw::fake::MemoryHistory history;
    const std::int64_t now = real.device.wallSeconds();
    const int offset = real.device.utcOffsetSeconds(now);
    const std::int64_t today = (now + offset) / kDaySeconds;
    const int sinceMidnight = static_cast<int>((now + offset) % kDaySeconds);
    Fortnight{(today - 13) * kDaySeconds, offset, std::max(0, sinceMidnight - 3600)}.play(history);
    const fw::Platform p{real.gui,   real.resources, real.sound, real.video,     real.scene,     real.world,
                         real.widgets, real.input,   real.clock, real.tasks,     real.random,    real.files,
                         real.web,   real.links,     real.analytics, real.device, real.settings, history};
    writeProgress(b.dataDir, "p1", avasProgress());

    UI ui(p, skin, content);
    ui.awake();
    ui.startUp();
    ui.profiles = {{"p1", "Ava", "fox"}, {"p2", "", "owl"}};
    ui.currentProfile = "p2";
    ui.openChildPage("p1");
    ui.saveChildReport();
    for (int i = 0; i < 3; ++i) {
      platform.pollEvents();
      platform.runFrame(ui);
    }
    ASSERT_EQ(ui.currentScreenName, screen::kChildPage);
    const std::string shot = out + "/child-page-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    std::string error;
    ASSERT_TRUE(platform.saveScreenshot(shot, error)) << error;

    // Where a design point lands: the view is the largest 4:3 that fits, centred.
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float scale = std::min(W / 2048.0f, H / 1536.0f);
    const float left = (W - 2048 * scale) / 2, top = (H - 1536 * scale) / 2;
    Image image(shot);
    ASSERT_TRUE(image.ok()) << shot;
    auto at = [&](float x, float y) { return rgbOf(image.at(int(left + x * scale), int(top + y * scale))); };
    // Cell centres: x 330 + 70 s + 31, y 315 + 90 l + 31 (a cell's tick stays off its left third).
    auto cell = [&](int l, int s) { return at(330.0f + 70.0f * float(s) + 14, 315.0f + 90.0f * float(l) + 45); };
    const Rgb finished = cell(0, 0), started = cell(0, 3), untouched = cell(0, 5);
    EXPECT_GT(finished.g, finished.r + 40) << shot << ": level 1 scene 1 is green";
    EXPECT_GT(started.r, 200) << shot;
    EXPECT_LT(started.b, 120) << shot << ": level 1 scene 4 is yellow";
    EXPECT_NEAR(untouched.r, untouched.b, 30) << shot << ": level 1 scene 6 is grey";
    const Rgb last = cell(3, 9);
    EXPECT_GT(last.g, last.r + 40) << shot << ": level 4 scene 10 is green";
    // Day 8 (30 minutes) is the tallest bar; day 1 has none.
    const Rgb bar = at(1152.0f + 56 * 7 + 28, 690), none = at(1152.0f + 28, 690);
    EXPECT_GT(bar.b, bar.r + 60) << shot << ": the eighth day's bar is blue";
    EXPECT_LT(none.b, none.r + 60) << shot << ": the first day has no bar";

    // The confirm over the page, for a person to look at.
    ui.clearConfirm = true;
    for (int i = 0; i < 2; ++i) {
      platform.pollEvents();
      platform.runFrame(ui);
    }
    ASSERT_TRUE(platform.saveScreenshot(out + "/child-page-confirm-" + std::to_string(w) + "x" + std::to_string(h) + ".png", error)) << error;

    bool saved = false;
    for (const auto& e : fs::directory_iterator(docs)) {
      saved = e.path().filename().string().starts_with("fernwhistle-report-Ava-p1-");
      if (saved && keep && *keep) fs::copy_file(e.path(), out + "/report.html", fs::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(saved) << docs;
  }
}

}  // namespace
}  // namespace fwtest
