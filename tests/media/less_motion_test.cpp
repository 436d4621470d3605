// "Less motion": every moment that moves something on the scene, its popups and the parent gate
// still happens (the word is there, the hint speaks, the popup shows, the gate says "Try again"),
// but nothing moves on the way: each frame that draws it draws it where the others did, and no
// tween is left running. The confetti is not drawn at all.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "grownups/grownups_fixture.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;

// Any of the scene's tweens still running.
bool tweenRunning(const UI& ui) {
  return ui.slideLeft || ui.scene_menu_slidedown || ui.scene_menu_slideup || ui.dropDownArrow || ui.wiggleRotation != 0;
}

// Where a drawn thing is: its place, turn and sheet cell, so a slide, a drop, a wiggle or a confetti
// frame each shows as a change.
std::string placeOf(const fw::DrawCmd& c) {
  return std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " turned " + std::to_string(c.transform.rotationDegrees()) +
         " cell " + std::to_string(c.uv.x) + "," + std::to_string(c.uv.y);
}

struct Moment {
  const char* name;
  std::function<void(SceneFixture&)> begin;              // with less motion on
  double seconds;                                        // how long the moment would move
  std::function<const fw::DrawCmd*(SceneFixture&)> what;  // the thing that would move
  std::function<void(SceneFixture&)> stillHappened;
};

const Moment kMoments[] = {
    {"the new scene's slide-in",
     [](SceneFixture& f) {
       fwtest::progressResumingAt(f.ui, 1, 0, 1);
       f.ui.hitPlay();
       f.step();
     },
     1.6, [](SceneFixture& f) { return f.text("sat", "objectHolder_scene"); },
     [](SceneFixture& f) { EXPECT_TRUE(f.text("sat", "objectHolder_scene")); }},
    {"the idle hint",
     [](SceneFixture& f) {
       f.play(1, 0, 1);
       f.fake.runFor(f.ui, 3.0);  // 4.6 s since the subscene started
     },
     1.5, [](SceneFixture& f) { return f.text("sat", "objectHolder_scene"); },
     [](SceneFixture& f) { EXPECT_EQ(f.soundCount("Sounds/effects/wiggle"), 1) << "the hint is still heard"; }},
    {"the scene menu opening",
     [](SceneFixture& f) {
       f.play(1, 0, 1);
       ASSERT_TRUE(f.tapPicture("UI/menu/tab"));
     },
     0.6, [](SceneFixture& f) { return f.picture("UI/menu/tab"); },
     [](SceneFixture& f) {
       EXPECT_TRUE(f.ui.scene_menu);
       EXPECT_EQ(f.ui.scene_menu_slidedown_y, 0);
     }},
    {"the scene menu closing",
     [](SceneFixture& f) {
       f.play(1, 0, 1);
       ASSERT_TRUE(f.tapPicture("UI/menu/tab"));
       f.step();
       ASSERT_TRUE(f.tapPicture("UI/menu/tab"));
     },
     0.6, [](SceneFixture& f) { return f.picture("UI/menu/tab"); },
     [](SceneFixture& f) {
       EXPECT_FALSE(f.ui.scene_menu);
       EXPECT_EQ(f.ui.scene_menu_slidedown_y, -395);
     }},
    {"the end-of-scene popup",
     [](SceneFixture& f) {
       f.play(1, 4, 3);
       f.untilTheClipEnds();
       f.fake.runFor(f.ui, 2.1);
     },
     1.1, [](SceneFixture& f) { return f.picture("UI/subsceneend/S&E/scene5_ce"); },
     [](SceneFixture& f) {
       EXPECT_TRUE(f.picture("UI/subsceneend/S&E/scene5_ce"));
       EXPECT_EQ(f.ui.dropDownArrowY, 0);
     }},
    {"the congratulations",
     [](SceneFixture& f) {
       f.ui.roadBlockscreen = true;
       f.step();
     },
     1.3, [](SceneFixture& f) { return f.picture("UI/roadblock/dot-yay-3x5"); },
     [](SceneFixture& f) {
       EXPECT_TRUE(f.picture("UI/roadblock/congrats"));
       EXPECT_FALSE(f.picture("UI/roadblock/dot-yay-3x5")) << "no confetti";
     }},
};

TEST(LessMotion, EveryMomentStillHappensWithNothingMoving) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    SceneFixture f;
    f.fake.loader.addPicture("UI/roadblock/dot-yay-3x5", 3750, 3950);
    f.ui.field[setting::kLessMotion] = true;
    m.begin(f);
    std::set<std::string> places;
    bool running = false;
    for (const double end = f.fake.clock.now() + m.seconds; f.fake.clock.now() < end;) {
      f.step();
      if (const fw::DrawCmd* c = m.what(f)) places.insert(placeOf(*c));
      running = running || tweenRunning(f.ui);
    }
    EXPECT_LE(places.size(), 1u) << "moved: " << *places.begin() << " .. " << *places.rbegin();
    EXPECT_FALSE(running);
    m.stillHappened(f);
  }
}

// The same moments without the setting move: the table above watches something that does.
TEST(LessMotion, WithoutItTheSameMomentsMove) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    SceneFixture f;
    f.fake.loader.addPicture("UI/roadblock/dot-yay-3x5", 3750, 3950);
    m.begin(f);
    std::set<std::string> places;
    for (const double end = f.fake.clock.now() + m.seconds; f.fake.clock.now() < end;) {
      f.step();
      if (const fw::DrawCmd* c = m.what(f)) places.insert(placeOf(*c));
    }
    EXPECT_GT(places.size(), 1u);
  }
}

TEST(LessMotion, TheSlideInBecomesAFade) {
  SceneFixture f;
  f.ui.field[setting::kLessMotion] = true;
  fwtest::progressResumingAt(f.ui, 1, 0, 1);
  f.ui.hitPlay();
  f.fake.runFor(f.ui, 0.5);
  EXPECT_TRUE(f.ui.screengrabBoolean);
  EXPECT_NEAR(f.ui.AlphaFadeIN, 0.5f, 0.05f);
  EXPECT_EQ(f.ui.slideLeft_X, 0);
}

TEST(LessMotion, AWrongAnswerAtTheGateSaysTryAgainWithoutShaking) {
  fwtest::GrownupsFixture f;
  f.ui.field[setting::kLessMotion] = true;
  f.openGate(5);
  const float boxX = f.fake.findPicture("UI/parentgate/box")->rect.x;
  f.type(f.wrongAnswer());
  f.fake.runFor(f.ui, 1.0);
  ASSERT_TRUE(f.ui.bShake);
  EXPECT_TRUE(f.fake.findText("Try again"));
  for (int i = 0; i < 10; ++i) {
    f.step();
    EXPECT_EQ(f.fake.findPicture("UI/parentgate/box")->rect.x, boxX);
  }
  f.fake.runFor(f.ui, 0.5);
  EXPECT_FALSE(f.ui.bShake);
  EXPECT_EQ(f.ui.parentgate_answerlabel, "");  // and a new question is asked
}

// The cross-promotion banner steps from one picture to the next every ten seconds, with no move
// between.
TEST(LessMotion, TheBannerStepsToEachPictureInOneFrame) {
  fwtest::GrownupsFixture f;
  f.ui.field[setting::kLessMotion] = true;
  f.tapOn("test/playmore");
  ASSERT_TRUE(f.ui.playmore);
  fw::Widget& strip = f.bannerStrip();
  f.fake.runFor(f.ui, 9.9);
  for (const float stop : {0.25f, 0.5f, 0.75f, 1.0f, 0.25f}) {
    f.fake.runFor(f.ui, 0.2);  // just after the ten seconds
    EXPECT_NEAR(strip.value, stop, 1e-4);
    f.fake.runFor(f.ui, 9.8);
    EXPECT_NEAR(strip.value, stop, 1e-4) << "held until the next step";
  }
}

}  // namespace

