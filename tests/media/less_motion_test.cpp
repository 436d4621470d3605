// "Less motion": every moment that moves something on the scene, its popups, the parent gate and
// inside the games still happens (the word is there, the hint speaks, the popup shows, the gate says
// "Try again", the tile is in its box, the letters are read back), but nothing moves on the way:
// each frame that draws it draws it where the others did, and no tween is left running. The
// confetti is not drawn at all.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/games/game_keys.h"
#include "app/progress/progress_keys.h"
#include "grownups/grownups_fixture.h"
#include "support/game_fixture.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::GameFixture;
using fwtest::SceneFixture;

// Any of the scene's tweens, or a tile's flight, still running.
bool tweenRunning(const UI& ui) {
  return ui.slideLeft || ui.scene_menu_slidedown || ui.scene_menu_slideup || ui.dropDownArrow || ui.wiggleRotation != 0 ||
         ui.tween;
}

// Where a drawn thing is: its place, size, turn and sheet cell, so a slide, a drop, a pulse, a
// wiggle or a confetti frame each shows as a change.
std::string placeOf(const fw::DrawCmd& c) {
  return std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " size " + std::to_string(c.rect.w) + "x" +
         std::to_string(c.rect.h) + " turned " + std::to_string(c.transform.rotationDegrees()) + " cell " +
         std::to_string(c.uv.x) + "," + std::to_string(c.uv.y);
}

// A moment on the scene (SceneFixture) or inside a game (GameFixture).
template <class F>
struct MomentOf {
  const char* name;
  std::function<void(F&)> begin;              // with less motion on
  double seconds;                             // how long the moment would move
  std::function<const fw::DrawCmd*(F&)> what;  // the thing that would move
  std::function<void(F&)> stillHappened;
};
using Moment = MomentOf<SceneFixture>;
using GameMoment = MomentOf<GameFixture>;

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

// --- Inside the games ----------------------------------------------------------------------------
// "sat" (level 1 and 4, scene 1, subscene 1) and "fox" (level 3, scene 4, subscene 1) of the fixture.

fw::Vec2 boxOf(const GameFixture& f, int k) { return {f.ui.answerbox_array[k][0], f.ui.answerbox_array[k][1]}; }

void untilLanded(GameFixture& f) {
  for (int i = 0; i < 240 && f.ui.tween; ++i) f.step();
}

// Tile k of W dropped a little off its box's corner (still over the box), so that it has a way to fly.
void dropNearItsBox(GameFixture& f, const std::string& W, int k) {
  ASSERT_TRUE(f.dragOnto(f.tile(W, k), boxOf(f, k) + fw::Vec2{40, -100})) << W << " " << k;
}

// Level 1's "sat" with each tile dropped near its box and landed: the read-back begins.
void satPlaced(GameFixture& f) {
  f.enter(1, 0, 1);
  for (int k = 0; k < 3; ++k) {
    dropNearItsBox(f, "sat", k);
    untilLanded(f);
  }
}

// Level 4's "sat" dropped near its blank and landed.
void rightWordOnTheBlank(GameFixture& f) {
  f.enter(4, 0, 1);
  ASSERT_TRUE(f.dragOnto(f.text("sat", "textHolder_bigBlueBox"), boxOf(f, 0) + fw::Vec2{40, 0}));
  untilLanded(f);
}

const fw::DrawCmd* wordTile(GameFixture& f) { return f.text("sat", "textHolder_bigBlueBox"); }

const std::vector<std::string> kSatReadBack{respath::letterSound("s", true), respath::letterSound("a", true),
                                            respath::letterSound("t", true), respath::wordSound("sat")};

const GameMoment kGameMoments[] = {
    {"a tile accepted in level 1",
     [](GameFixture& f) {
       f.enter(1, 0, 1);
       dropNearItsBox(f, "sat", 0);
     },
     0.5, [](GameFixture& f) { return f.tile("sat", 0); },
     [](GameFixture& f) {
       EXPECT_EQ(f.ui.answerbox_array[0][2], 1);
       ASSERT_TRUE(f.tile("sat", 0));
       EXPECT_EQ((fw::Vec2{f.tile("sat", 0)->rect.x, f.tile("sat", 0)->rect.y}), boxOf(f, 0));
       dropNearItsBox(f, "sat", 1);  // the next tile is taken as before
       EXPECT_EQ(f.ui.answerbox_array[1][2], 1);
     }},
    {"the read-back of level 1", satPlaced, 5.0,
     [](GameFixture& f) { return f.tile("sat", 0); },
     [](GameFixture& f) {
       const std::vector<std::string> heard = f.played(2);
       ASSERT_GE(heard.size(), kSatReadBack.size());
       EXPECT_EQ(std::vector<std::string>(heard.end() - static_cast<long>(kSatReadBack.size()), heard.end()), kSatReadBack);
       EXPECT_TRUE(f.logged("end"));
     }},
    {"the read-back of level 4", rightWordOnTheBlank, 2.0, wordTile,
     [](GameFixture& f) {
       EXPECT_EQ(f.played(2).back(), respath::wordSound("sat"));
       EXPECT_TRUE(f.logged("end"));
     }},
    {"level 3's lock",
     [](GameFixture& f) {
       f.enter(3, 3, 1);
       f.ui.DiceRow[gamekey::rowKey(1)] = {"q", "x", "f", "z", "w"};
       f.ui.DiceColumn[gamekey::columnKey(1)].y = 716;
       f.step();
       ASSERT_TRUE(f.tap(f.texts("DICE_blue").at(2)));
     },
     0.5, [](GameFixture& f) { return f.tile("fox", 0); },
     [](GameFixture& f) {
       EXPECT_TRUE(f.ui.lockDice[gamekey::lockKey(0)]);
       EXPECT_EQ(f.played(2).back(), respath::letterSound("f", false));
       EXPECT_EQ(f.ui.dummybox_array[0][0], boxOf(f, 0).x);
       EXPECT_EQ(f.ui.dummybox_array[0][1], boxOf(f, 0).y);
     }},
};

// Begins the moment with or without the setting and watches it for its seconds: the places its thing
// is drawn in, and whether a tween ran meanwhile.
struct Watched {
  std::set<std::string> places;
  bool running = false;
};
template <class F>
Watched watch(const MomentOf<F>& m, F& f, bool lessMotion) {
  f.fake.loader.addPicture("UI/roadblock/dot-yay-3x5", 3750, 3950);
  f.ui.field[setting::kLessMotion] = lessMotion;
  m.begin(f);
  Watched w;
  for (const double end = f.fake.clock.now() + m.seconds; f.fake.clock.now() < end;) {
    f.step();
    if (const fw::DrawCmd* c = m.what(f)) w.places.insert(placeOf(*c));
    w.running = w.running || tweenRunning(f.ui);
  }
  return w;
}

template <class F>
void expectStill(const MomentOf<F>& m) {
  SCOPED_TRACE(m.name);
  F f;
  const Watched w = watch(m, f, true);
  EXPECT_LE(w.places.size(), 1u) << "moved: " << *w.places.begin() << " .. " << *w.places.rbegin();
  EXPECT_FALSE(w.running);
  m.stillHappened(f);
}

template <class F>
void expectMoving(const MomentOf<F>& m) {
  SCOPED_TRACE(m.name);
  F f;
  EXPECT_GT(watch(m, f, false).places.size(), 1u);
}

TEST(LessMotion, EveryMomentStillHappensWithNothingMoving) {
  for (const Moment& m : kMoments) expectStill(m);
  for (const GameMoment& m : kGameMoments) expectStill(m);
}

// The same moments without the setting move: the tables above watch something that does.
TEST(LessMotion, WithoutItTheSameMomentsMove) {
  for (const Moment& m : kMoments) expectMoving(m);
  for (const GameMoment& m : kGameMoments) expectMoving(m);
}

// The read-back with the setting says the same clips at the same times after the last tile lands as
// without it (to the frame: the start window is tested against the clock in single precision), so
// the pulse it no longer draws still paces the letters and the word.
TEST(LessMotion, TheReadBackIsHeardInTheSameOrderAndTiming) {
  using Heard = std::vector<std::pair<int, std::string>>;  // frames since the landing, clip
  const std::pair<const char*, std::function<void(GameFixture&)>> games[] = {
      {"level 1", satPlaced}, {"level 4", rightWordOnTheBlank}};
  for (const auto& [name, placed] : games) {
    SCOPED_TRACE(name);
    auto record = [&](bool still) {
      GameFixture f;
      f.ui.field[setting::kLessMotion] = still;
      placed(f);
      const double landed = f.ui.startTimer;
      Heard heard;
      const std::string head = "channel 2: play ";
      for (int i = 0; i < 600 && f.ui.gamescene_activity; ++i) {
        const std::size_t seen = f.fake.sound.log.size();
        f.step();
        for (std::size_t l = seen; l < f.fake.sound.log.size(); ++l)
          if (f.fake.sound.log[l].starts_with(head))
            heard.push_back({static_cast<int>(std::lround((f.fake.clock.now() - landed) * 60)), f.fake.sound.log[l].substr(head.size())});
      }
      EXPECT_FALSE(f.ui.gamescene_activity) << "the game ended";
      return heard;
    };
    const Heard moving = record(false), still = record(true);
    ASSERT_FALSE(moving.empty());
    ASSERT_EQ(still.size(), moving.size());
    for (std::size_t i = 0; i < still.size(); ++i) {
      EXPECT_EQ(still[i].second, moving[i].second);
      EXPECT_NEAR(still[i].first, moving[i].first, 1) << still[i].second;
    }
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

