// The white flash of a screen change and the slide-in of a new scene.
#include <algorithm>

#include <gtest/gtest.h>

#include "shell/screen_fixture.h"

namespace {

// The flash loses one unit of alpha per second, so half a second after the first change it stands
// near 0.5 and the second change must lift it back to 1.
TEST(WhiteFlash, SecondScreenChangeWithinASecondRestartsFromFullWhite) {
  fwtest::ScreenFixture f({2960, 1440});
  f.homeClipEnds();
  f.tapOn("UI/home/settings");
  ASSERT_EQ(f.ui.currentScreenName, screen::kOptions);
  f.fake.runFor(f.ui, 0.5);
  EXPECT_NEAR(f.ui.AlphaFadeIN, 0.5f, 0.02f);

  f.tapOn("UI/options/back");
  ASSERT_EQ(f.ui.currentScreenName, screen::kHome);
  const fw::DrawCmd* white = f.fake.findPicture("UI/whiteBox");
  ASSERT_TRUE(white);
  // Compares addresses: the white box has to be the very last draw command of the frame.
  EXPECT_EQ(&f.fake.drawn().back(), white);  // over everything else
  EXPECT_EQ(white->color.a, 1);
  EXPECT_EQ(white->color.r, 1);
  const float B = f.ui.BGStretchRatio;
  // The box reaches B beyond both sides of the 2048 wide area, hence the start at -B and the width
  // of 2B + 2048.
  EXPECT_EQ(white->rect, (fw::Rect{-B, 0, 2 * B + 2048, 1536}));

  f.fake.runFor(f.ui, 0.9);  // 1.4 s after the first change: still fading from the second
  EXPECT_TRUE(f.ui.screengrabBoolean);
  EXPECT_NEAR(f.fake.findPicture("UI/whiteBox")->color.a, 0.1f, 0.02f);
  f.fake.runFor(f.ui, 0.15);
  EXPECT_FALSE(f.ui.screengrabBoolean);
  EXPECT_EQ(f.ui.AlphaFadeIN, 0);
  EXPECT_FALSE(f.fake.findPicture("UI/whiteBox"));
}

// The popup holds the position but not the clock, so closing it makes the scene jump to where the
// elapsed time puts it.
TEST(SlideIn, HeldAtTheStartUnderTheLevelPopupThenContinuesFromTheElapsedTime) {
  fwtest::AppFixture f;
  f.fake.loader.addClip("Sounds/effects/slide_whistle_up_02", 1.0);
  f.start();
  f.step();
  f.ui.level_selection_popup = true;
  const double started = f.fake.clock.now();
  f.ui.init_SlideLeft();
  f.fake.runFor(f.ui, 0.55);
  const auto& sounds = f.fake.sound.log;
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "channel 3: play Sounds/effects/slide_whistle_up_02"), sounds.end());
  f.fake.runFor(f.ui, 0.45);
  EXPECT_EQ(f.ui.slideLeft_X, 2725);
  EXPECT_TRUE(f.ui.slideLeft);

  f.ui.level_selection_popup = false;
  f.step();
  const double elapsed = f.fake.clock.now() - started;  // about 1 s: two thirds of the way
  // At exactly 1 second this gives 2725 / 3, about 908.
  EXPECT_NEAR(f.ui.slideLeft_X, 2725 * (1 - elapsed / 1.5), 0.5);
  // Takes the total past 1.5 seconds, where the position ends at exactly 0.
  f.fake.runFor(f.ui, 0.5);
  EXPECT_EQ(f.ui.slideLeft_X, 0);
  EXPECT_FALSE(f.ui.slideLeft);
}

}  // namespace
