// The confetti cells picked from the clock while the celebration screen shows, and their drawing.
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

struct ConfettiFixture : fwtest::AppFixture {
  ConfettiFixture() {
    fake.loader.addPicture("UI/roadblock/dot-yay-3x5", 3750, 3950);
    start();
    ui.roadBlockscreen = true;
  }
  // Runs the frame whose clock reads `t`.
  void frameAt(double t) { fake.step(ui, t - fake.clock.now()); }
};

TEST(Confetti, CellFollowsTheClockAndLoopsEveryOneAndAQuarterSeconds) {
  const struct {
    double t;
    float x, y;  // origin of the cell in texture coordinates, bottom left
  } cases[] = {
      {0.0, 0, 0.8f},       // cell 0, top left
      {0.25, 0, 0.6f},      // cell 3
      {0.5, 0, 0.4f},       // cell 6
      {0.85, 1.0f / 3, 0.2f}, // cell 10
      {1.0, 0, 0},          // cell 12, bottom row
      {1.2, 2.0f / 3, 0},   // cell 14, the last
      {1.25, 0, 0.8f},      // cell 0 again
  };
  ConfettiFixture f;
  for (const auto& c : cases) {
    f.frameAt(c.t);
    EXPECT_FLOAT_EQ(f.ui.Atlas_UV_XY.x, c.x) << c.t;
    EXPECT_NEAR(f.ui.Atlas_UV_XY.y, c.y, 1e-6) << c.t;
    EXPECT_FLOAT_EQ(f.ui.Atlas_UV.w, 0.33333334f);
    EXPECT_FLOAT_EQ(f.ui.Atlas_UV.h, 0.2f);
  }
}

TEST(Confetti, CellStaysOnTheSheet) {
  ConfettiFixture f;
  for (int i = 0; i < 200; ++i) {
    f.step();
    EXPECT_GE(f.ui.Atlas_UV_XY.y, 0);
    EXPECT_LE(f.ui.Atlas_UV_XY.x + f.ui.Atlas_UV.w, 1.0f + 1e-6f);
  }
}

TEST(Confetti, FreezesWhenTheCelebrationCloses) {
  ConfettiFixture f;
  f.frameAt(0.25);
  f.ui.roadBlockscreen = false;
  f.frameAt(1.0);
  EXPECT_NEAR(f.ui.Atlas_UV_XY.y, 0.6f, 1e-6);
}

TEST(Confetti, DrawsTheCurrentCellOfTheSheetIntoItsRectangle) {
  ConfettiFixture f;
  f.frameAt(0.85);
  fw::Gui& gui = f.fake.gui;
  gui.beginPass({fw::EventType::Repaint, {}, {}}, f.fake.device.size);
  f.ui.drawConfetti();
  gui.endPass();
  const fw::DrawCmd* cmd = f.fake.findPicture("UI/roadblock/dot-yay-3x5");
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->rect, (fw::Rect{403, 1, 1250, 790}));
  EXPECT_FLOAT_EQ(cmd->uv.x, 1.0f / 3);
  EXPECT_NEAR(cmd->uv.y, 0.2f, 1e-6);
  EXPECT_FLOAT_EQ(cmd->uv.w, 0.33333334f);
  EXPECT_FLOAT_EQ(cmd->uv.h, 0.2f);
  EXPECT_EQ(f.ui.confettiAtlas, cmd->picture);
}

}  // namespace
