// The real program in scripted mode in windows of every shape: the home screen's title, play, help
// and settings lie inside the picture; in a window narrower than 4:3 the view is 4:3 with plain
// bars, a tap on a bar reaches nothing, and a tap at the play button (mapped through the view) acts;
// the same on a drawable of twice the window's pixels.
// Full screen takes the desktop's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>

#include "sdl_test_support.h"

namespace fwtest {
namespace {

constexpr std::uint32_t kBlack = 0x000000ff, kGreen = 0x00ff00ff, kYellow = 0xffff00ff, kMagenta = 0xff00ffff,
                        kCyan = 0x00ffffff, kRed = 0xff0000ff;

// Where a design point lands in a window, worked out here on its own: a window narrower than 4:3
// holds a centred 4:3 view; a wider one is all view with the canvas centred in it.
struct Placement {
  double left = 0, top = 0, scale = 1, B = 0;  // B: design units shown beyond each side
  Placement(int w, int h) {
    if (w * 3 < h * 4) {
      scale = w / 2048.0;
      top = std::floor((h - std::round(w * 0.75)) / 2);
    } else {
      scale = h / 1536.0;
      left = (w - 2048 * scale) / 2;
      B = left / scale;
    }
  }
  int x(double design) const { return static_cast<int>(std::floor(left + design * scale)); }
  int y(double design) const { return static_cast<int>(std::floor(top + design * scale)); }
};

struct Element {
  const char* name;
  double x, y, w, h;  // design units; x from the right edge's anchor when `right`
  bool right;
  std::uint32_t colour;
};
const Element kElements[] = {
    {"title", 198, 80, 1042, 364, false, kGreen},
    {"play", 1305, 492, 355, 356, false, kCyan},
    {"help", 1688, 53, 148, 148, true, kYellow},
    {"settings", 1874, 53, 148, 148, true, kMagenta},
};

struct WindowCase {
  int width, height;
  double barTapY;   // design y of a tap on the top bar, above the play button; 0: no bars
  int density = 1;  // drawable pixels per window point
  std::string name() const {
    return std::to_string(width) + "x" + std::to_string(height) + (density > 1 ? "_density" + std::to_string(density) : "");
  }
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name(); }

class WindowShapeTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  TempDir dir;
  TestPack pack;

  WindowShapeTest() {
    pack.skin = R"({"default": {}, "styles": {"playBTN": {"normal": {"background": "UI/home/play"}}}})";
    pack.write(dir / "pack");
    const std::pair<const char*, std::uint32_t> pictures[] = {{"UI/home/Fernwhistle", kGreen}, {"UI/home/play", kCyan},
                                                              {"UI/home/help", kYellow},       {"UI/home/settings", kMagenta},
                                                              {"UI/whiteBox", 0xffffffffu}};
    for (const auto& [path, colour] : pictures)
      writePng(dir / "pack/Resources/" + path + ".png", 8, 8, [c = colour](int, int) { return c; });
  }
};

TEST_P(WindowShapeTest, HomeLiesInThePictureAndOnlyTheViewTakesTaps) {
  const WindowCase& c = GetParam();
  const int width = c.width * c.density, height = c.height * c.density;  // the drawable
  const Placement at(width, height);
  std::string script = "wait 0.2\nshot home\n";
  // On a bar straight above the play button: a window that forgot the bar's offset would put this
  // tap on the button.
  if (c.barTapY != 0) script += "tap 1482.5 " + std::to_string(c.barTapY) + "\nwait 0.1\nshot bar\n";
  script += "tap 1482.5 670\nwait 0.1\nshot play\nquit\n";
  writeFile(dir / "script.txt", script);
  ::setenv("FERNWHISTLE_PIXEL_DENSITY", std::to_string(c.density).c_str(), 1);
  const RunResult r = runProgram({"--assets", dir / "pack", "--data-dir", dir / "data", "--script", dir / "script.txt",
                                  "--screenshots", dir / "shots", "--window",
                                  std::to_string(c.width) + "x" + std::to_string(c.height)});
  ::unsetenv("FERNWHISTLE_PIXEL_DENSITY");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  Image home(dir / "shots/home.png");
  ASSERT_TRUE(home.ok());
  ASSERT_EQ(home.width(), width);
  ASSERT_EQ(home.height(), height);
  for (const Element& e : kElements) {
    const double x = e.right ? at.B + e.x : e.x;
    const int left = at.x(x + 4), right = at.x(x + e.w - 4), top = at.y(e.y + 4), bottom = at.y(e.y + e.h - 4);
    ASSERT_GE(left, 0) << e.name;
    ASSERT_LT(right, width) << e.name;
    ASSERT_GE(top, 0) << e.name;
    ASSERT_LT(bottom, height) << e.name;
    for (auto [px, py] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
      EXPECT_EQ(home.at(px, py), e.colour) << e.name << " at " << px << "," << py;
  }
  if (at.top > 0) {
    EXPECT_EQ(home.at(width / 2, static_cast<int>(at.top / 2)), kBlack) << "the top bar";
    EXPECT_EQ(home.at(width / 2, height - 1 - static_cast<int>(at.top / 2)), kBlack) << "the bottom bar";
    EXPECT_EQ(home.at(at.x(600), at.y(1000)), kRed) << "the poster inside the view";
  }

  const int probeX = at.x(600), probeY = at.y(1000);  // the poster's red half, left of the play button
  if (c.barTapY != 0) {
    Image bar(dir / "shots/bar.png");
    ASSERT_TRUE(bar.ok());
    EXPECT_EQ(bar.at(probeX, probeY), kRed) << "a tap on a bar reaches nothing";
  }
  Image play(dir / "shots/play.png");
  ASSERT_TRUE(play.ok());
  const std::uint32_t flash = play.at(probeX, probeY);
  EXPECT_GT((flash >> 16) & 0xff, 180u) << std::hex << flash << ": the play button's white flash";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(WindowCase{1536, 2048, -52}, WindowCase{1024, 1280, -10},
                                           WindowCase{2960, 1440, 0}, WindowCase{768, 1024, -52, 2}),
                         [](const auto& tc) { return tc.param.name(); });

TEST(FullScreenProgramTest, TakesTheDesktopsSize) {
  TempDir dir;
  TestPack().write(dir / "pack");
  writeFile(dir / "script.txt", "shot full\nquit\n");
  const RunResult r = runProgram({"--assets", dir / "pack", "--data-dir", dir / "data", "--script", dir / "script.txt",
                                  "--screenshots", dir / "shots", "--window", "640x480", "--fullscreen"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Image shot(dir / "shots/full.png");
  ASSERT_TRUE(shot.ok());
  // The offscreen driver's one display is 1024 x 768.
  EXPECT_EQ(shot.width(), 1024);
  EXPECT_EQ(shot.height(), 768);
}

}  // namespace
}  // namespace fwtest
