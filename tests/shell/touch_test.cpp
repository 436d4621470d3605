// Touch tracking, the drag test and kinetic scrolling, driven by the held mouse as one touch.
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

TEST(Drag, OnlyASidewaysMoveOfMoreThanSixtyPixelsIsADrag) {
  const struct {
    float dx, dy;
    bool drag;
  } cases[] = {{60, 0, false}, {61, 0, true}, {-61, 0, true}, {-60, 0, false}, {0, 300, false}};
  for (const auto& c : cases) {
    fwtest::AppFixture f;
    f.start();
    f.fake.pointerDownAt({500, 500});
    f.step();
    f.ui.dragging = false;
    f.fake.pointerMoveTo({500 + c.dx, 500 + c.dy});
    f.step();
    EXPECT_EQ(f.ui.dragging, c.drag) << c.dx << "," << c.dy;
    f.fake.pointerUpAt({500 + c.dx, 500 + c.dy});
    f.step();
    EXPECT_FALSE(f.ui.dragging);
  }
}

TEST(Touch, MousePositionStretchesEachAxisAndFlipsY) {
  fwtest::AppFixture f;
  f.fake.device.size = {2960, 1440};
  f.start();
  f.fake.pointerDownAt({1480, 360});  // display top-left origin
  f.step();
  EXPECT_NEAR(f.ui.mousePos.x, 1024, 1e-3);
  EXPECT_NEAR(f.ui.mousePos.y, 384, 1e-3);
}

TEST(KineticScroll, AboutPageFollowsTheDragAndDecaysAfterRelease) {
  fwtest::AppFixture f;
  f.start();
  f.ui.currentScreenName = screen::kAbout;
  f.fake.pointerDownAt({1000, 800});
  f.step();
  for (int i = 1; i <= 5; ++i) {  // drag upwards: the page scrolls down
    f.fake.pointerMoveTo({1000, 800.0f - 20.0f * static_cast<float>(i)});
    f.step();
  }
  EXPECT_GT(f.ui.AboutscrollPosition.y, 0);
  f.fake.pointerUpAt({1000, 700});
  f.step();
  const float afterRelease = f.ui.AboutscrollPosition.y;
  const float flingSpeed = f.ui.speed.y;
  f.step(600);
  EXPECT_GT(f.ui.AboutscrollPosition.y, afterRelease);  // the fling carries on after the release
  EXPECT_LT(std::abs(f.ui.speed.y), std::abs(flingSpeed) * 0.01f);
}

TEST(KineticScroll, ActiveDiceColumnScrollsWithTheDrag) {
  fwtest::AppFixture f;
  f.start();
  f.ui.DICE = true;
  f.ui.DICEColumnActive = 2;
  f.fake.pointerDownAt({1000, 800});
  f.step();
  f.fake.pointerMoveTo({1000, 900});  // finger moves down the display: y up in touch space
  f.step();
  EXPECT_LT(f.ui.DiceColumn["scrollPositionDICE2"].y, 0);
  EXPECT_EQ(f.ui.DiceColumn["scrollPositionDICE0"].y, 0);
}

}  // namespace
