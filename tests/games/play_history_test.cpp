// What the app tells the play history: a session from start-up (or a profile's choice) to its end,
// and an activity from a game's start to its end with the wrong tries made in it.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;

struct Played {
  const char* name;
  int level;
  std::function<void(GameFixture&)> play;  // from the game's start: one wrong try, then on
  bool finished;
};

fw::Vec2 boxAt(const GameFixture& f, int k) { return {f.ui.answerbox_array[k][0], f.ui.answerbox_array[k][1]}; }

void runWhileGame(GameFixture& f) {
  for (int i = 0; i < 12 * 60 && f.ui.gamescene_activity; ++i) f.step();
}

const Played kPlays[] = {
    {"LevelOneWrongDropThenSpelled", 1,
     [](GameFixture& f) {
       ASSERT_TRUE(f.dragOnto(f.tile("off", 1), boxAt(f, 0)));  // an "f" on the "o"
       for (int k = 0; k < 3; ++k) {
         ASSERT_TRUE(f.dragOnto(f.tile("off", k), boxAt(f, k)));
         for (int i = 0; i < 180 && f.ui.tween; ++i) f.step();
       }
       runWhileGame(f);
     },
     true},
    {"LevelFourWrongWordThenRight", 4,
     [](GameFixture& f) {
       auto tile = [&](int row) { return f.text(f.ui.levelFourWordsPick[row][0], "textHolder_bigBlueBox"); };
       ASSERT_NE(f.ui.levelFourWordsPick[2][0], "off");
       ASSERT_TRUE(f.dragOnto(tile(2), boxAt(f, 0)));
       ASSERT_TRUE(f.dragOnto(tile(0), boxAt(f, 0)));
       runWhileGame(f);
     },
     true},
    {"LevelOneLeftForHome", 1,
     [](GameFixture& f) {
       ASSERT_TRUE(f.dragOnto(f.tile("off", 1), boxAt(f, 0)));
       f.run(1);
       f.ui.hitHome();
       f.step();
     },
     false},
};

class PlayHistory : public ::testing::TestWithParam<Played> {};

TEST_P(PlayHistory, TheGameIsOneActivityWithItsTries) {
  const Played p = GetParam();
  auto f = std::make_unique<GameFixture>(fwtest::withWord(0, 1, "Tam off.", "off"));
  f->ui.currentProfile = "ada";  // as the picker does on a profile's choice
  f->ui.beginSession();
  const std::int64_t chosen = f->fake.clock.wallSeconds();
  f->enter(p.level, 0, 1);
  const std::int64_t began = f->fake.clock.wallSeconds();
  p.play(*f);
  ASSERT_FALSE(f->ui.gamescene_activity);

  const fw::fake::MemoryHistory& h = f->fake.history;
  ASSERT_EQ(h.activities.size(), 1u);
  const fw::ActivityRow& a = h.activities[0];
  EXPECT_EQ(a.profile, "ada");
  EXPECT_EQ(a.level, p.level);
  EXPECT_EQ(a.scene, 1);
  EXPECT_EQ(a.subscene, 1);
  EXPECT_EQ(a.word, "off");
  EXPECT_NEAR(static_cast<double>(a.started), static_cast<double>(began), 1);
  EXPECT_EQ(a.tries, 1);
  if (p.finished)
    EXPECT_GT(a.finished, a.started);
  else
    EXPECT_EQ(a.finished, 0);

  // The start-up's session ended when the profile was chosen; the profile's ends with the app
  // (the program's own test sees that on quit).
  const std::int64_t quit = f->fake.clock.wallSeconds();
  f->ui.endSession();
  ASSERT_EQ(h.sessions.size(), 2u);
  EXPECT_EQ(h.sessions[0], (fw::SessionRow{f->ui.profiles.front().id, h.sessions[0].start, chosen}));
  EXPECT_EQ(h.sessions[1], (fw::SessionRow{"ada", chosen, quit}));
}

INSTANTIATE_TEST_SUITE_P(Games, PlayHistory, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Played>& i) { return std::string(i.param.name); });

}  // namespace
