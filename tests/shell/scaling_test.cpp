// Fitting the canvas to the display, goodButton and AlphaButton.
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/gui_driver.h"

namespace {

using fwtest::down;
using fwtest::up;

TEST(AutoResize, FitsTheCanvasToEachDisplay) {
  const struct {
    float w, h, scale, offset, stretch;
  } cases[] = {
      {2048, 1536, 1.0f, 0.0f, 0.0f},
      {2960, 1440, 0.9375f, 520.0f, 554.6667f},
      {1536, 2048, 2048.0f / 1536.0f, -597.3333f, -448.0f},
  };
  for (const auto& c : cases) {
    fwtest::AppFixture f;
    f.fake.device.size = {c.w, c.h};
    f.fake.gui.beginPass(fwtest::repaint(), f.fake.device.size);
    f.ui.AutoResize(2048, 1536);
    EXPECT_FLOAT_EQ(f.ui.yRatio, c.scale) << c.w;
    EXPECT_NEAR(f.ui.AppOffset, c.offset, 1e-3) << c.w;
    EXPECT_NEAR(f.ui.BGStretchRatio, c.stretch, 1e-3) << c.w;
    EXPECT_FLOAT_EQ(f.ui.xRatio, c.w / 2048.0f);
    // A full-width background spans the whole display; design (0, 0) lands at the offset.
    const fw::Affine& m = f.fake.gui.matrix();
    const float b = f.ui.BGStretchRatio;
    EXPECT_NEAR(m.apply({-b, 0}).x, 0, 1e-2);
    EXPECT_NEAR(m.apply({2048 + b, 1536}).x, c.w, 1e-2);
    EXPECT_NEAR(m.apply({2048 + b, 1536}).y, c.h, 1e-2);
  }
}

// Presses and releases in display pixels on a 2048 x 1536 display (design = display).
TEST(GoodButton, FiresOnTheReleaseInsideWhereverThePressWas) {
  const fw::Rect bounds{100, 100, 200, 100};
  const struct {
    const char* name;
    fw::Vec2 press, release;
    bool fires;
  } cases[] = {
      {"press outside, release inside", {10, 10}, {150, 150}, true},
      {"press inside, release outside", {150, 150}, {10, 10}, false},
      {"press and release inside", {150, 150}, {160, 160}, true},
  };
  for (const auto& c : cases) {
    fwtest::AppFixture f;
    int fired = 0;
    fwtest::passes(f.fake.gui, f.fake.device.size, {down(c.press), up(c.release)}, [&] {
      f.ui.AutoResize(2048, 1536);
      if (f.ui.goodButton(bounds, "", f.skin.defaultStyle())) ++fired;
    });
    EXPECT_EQ(fired, c.fires ? 1 : 0) << c.name;
  }
}

TEST(GoodButton, ReleaseOfAPressCapturedByAnotherControlDoesNotReachIt) {
  fwtest::AppFixture f;
  int fired = 0, otherFired = 0;
  fwtest::passes(f.fake.gui, f.fake.device.size, {down({20, 20}), up({150, 150})}, [&] {
    f.ui.AutoResize(2048, 1536);
    if (f.fake.gui.button({0, 0, 50, 50})) ++otherFired;
    if (f.ui.goodButton({100, 100, 200, 100}, "", f.skin.defaultStyle())) ++fired;
  });
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(otherFired, 0);  // released outside itself
}

TEST(AlphaButton, ReadsThePictureRowCountedFromTheBottom) {
  // 4 x 4 picture, transparent except the top-right pixel (row 0 in memory, top of the picture).
  std::vector<std::uint8_t> alpha(16, 0);
  alpha[3] = 255;
  fwtest::AppFixture f;
  f.fake.loader.addPicture("pic", 4, 4, alpha);
  const fw::Picture pic = f.fake.resources.picture("pic");
  const fw::Rect r{400, 400, 400, 400};  // 100 design units per pixel
  const struct {
    fw::Vec2 at;
    float alpha;
  } cases[] = {
      {{410, 790}, 0.0f},  // transparent bottom-left corner
      {{790, 410}, 1.0f},  // the opaque top-right pixel
      {{410, 410}, 0.0f},  // top left
  };
  for (const auto& c : cases) {
    f.fake.gui.beginPass({fw::EventType::MouseDown, c.at, {}}, f.fake.device.size);
    f.ui.AutoResize(2048, 1536);
    f.ui.AlphaButton(pic, r);
    f.fake.gui.endPass();
    EXPECT_EQ(f.ui.alphaPixel, c.alpha) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
