// Every way out of a scene or a game, taken right after the activity tap (the game's set-up still
// due) and inside a running game: nothing of the game goes on under the next screen, and the next
// scene starts outside any game.
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;

struct Exit {
  const char* name;
  int level;
  bool inGame;  // leave inside the running game, or within 0.3 s of the activity tap
  std::function<void(GameFixture&)> leave;
  std::string_view screenAfter;
};

void PrintTo(const Exit& e, std::ostream* os) { *os << e.name; }

bool tapPicture(GameFixture& f, const std::string& path) { return f.tap(f.picture(path)); }

void homeButton(GameFixture& f) { ASSERT_TRUE(tapPicture(f, "test/homeBTN")); }
void backKey(GameFixture& f) {
  f.fake.back();
  f.step();
}
void backArrow(GameFixture& f) { ASSERT_TRUE(tapPicture(f, "test/leftArrowGrey")); }
void sceneFromMenu(GameFixture& f) {
  ASSERT_TRUE(tapPicture(f, "UI/menu/tab"));
  f.run(0.6);
  ASSERT_TRUE(tapPicture(f, "UI/menu/scene3"));
}
void levelButton(GameFixture& f) {
  ASSERT_TRUE(tapPicture(f, "test/levelBTN"));
  ASSERT_TRUE(tapPicture(f, "UI/gameselect/level" + std::to_string(f.ui.level_selection)));
}

class WayOut : public ::testing::TestWithParam<Exit> {};

TEST_P(WayOut, LeavesNothingOfTheGameBehind) {
  const Exit& e = GetParam();
  GameFixture f;
  if (e.inGame) {
    f.enter(e.level, 0, 1);
  } else {
    fwtest::progressResumingAt(f.ui, e.level, 0, 1);
    f.ui.hitPlay();
    f.run(1.6);
    ASSERT_TRUE(f.tap(f.text("sat", "objectHolder_scene")));
    f.run(0.1);
    ASSERT_FALSE(f.ui.gamescene_activity);
  }
  e.leave(f);
  f.run(12);
  EXPECT_EQ(f.ui.currentScreenName, e.screenAfter);
  EXPECT_FALSE(f.ui.gamescene_activity);
  EXPECT_FALSE(f.fake.tasks.running(f.ui.activityTask)) << "the game's set-up is still due";
  EXPECT_FALSE(f.ui.hand->shown || f.ui.letters->shown) << "the tracing view stays open";
  EXPECT_FALSE(f.fake.scene.mainCamera().orthographic);
  EXPECT_FALSE(f.ui.DICE || f.ui.grow || f.ui.startwordReading || f.ui.tween);
  EXPECT_TRUE(f.texts("objectHolder_box_blue").empty()) << "a letter tile is drawn";
  EXPECT_TRUE(f.texts("grey_box").empty()) << "an answer box is drawn";
  // Play again from home: the scene opens at its picture, not inside a game.
  if (f.ui.currentScreenName != screen::kGameScene) {
    f.ui.hitHome();
    f.run(1);
    f.ui.hitPlay();
    f.run(3);
    EXPECT_EQ(f.ui.currentScreenName, screen::kGameScene);
    EXPECT_FALSE(f.ui.gamescene_activity);
    EXPECT_TRUE(f.texts("grey_box").empty());
  }
}

const Exit kExits[] = {
    {"HomeButtonAfterTheTap", 2, false, homeButton, screen::kHome},
    {"BackKeyAfterTheTap", 2, false, backKey, screen::kLevelScrollChooser},
    {"BackArrowAfterTheTap", 2, false, backArrow, screen::kLevelScrollChooser},
    {"SceneFromMenuAfterTheTap", 2, false, sceneFromMenu, screen::kGameScene},
    {"LevelButtonAfterTheTap", 2, false, levelButton, screen::kGameScene},
    {"HomeButtonInTracing", 2, true, homeButton, screen::kHome},
    {"BackKeyInTracing", 2, true, backKey, screen::kGameScene},
    {"SceneFromMenuInTracing", 2, true, sceneFromMenu, screen::kGameScene},
    {"LevelButtonInTracing", 2, true, levelButton, screen::kGameScene},
    {"HomeButtonInColumns", 3, true, homeButton, screen::kHome},
    {"LevelButtonInColumns", 3, true, levelButton, screen::kGameScene},
    {"LevelButtonInTiles", 1, true, levelButton, screen::kGameScene},
};

INSTANTIATE_TEST_SUITE_P(Ways, WayOut, ::testing::ValuesIn(kExits), [](const auto& p) { return std::string(p.param.name); });

// The level button pressed while the filled word's tiles pulse: the next game waits for the child's
// tiles, it does not play its read-back by itself.
TEST(SceneExit, TheLevelButtonDuringTheReadBackEndsIt) {
  GameFixture f;
  f.enter(1, 0, 1);
  const std::string W = "sat";
  for (int k = 0; k < 3; ++k) {
    const fw::DrawCmd* box = f.box(W, k);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(f.dragOnto(f.tile(W, k), {box->rect.x, box->rect.y}));
    for (int i = 0; i < 180 && f.ui.tween; ++i) f.step();
  }
  for (int i = 0; i < 120 && !f.ui.grow; ++i) f.step();
  ASSERT_TRUE(f.ui.grow) << "the read-back's pulse";
  levelButton(f);
  f.run(1.6);
  f.fake.device.lines.clear();
  ASSERT_TRUE(f.tap(f.text(W, "objectHolder_scene")));
  f.run(6);
  EXPECT_TRUE(f.ui.gamescene_activity) << "the game ended without a tile placed";
  EXPECT_EQ(f.ui.dictionary[scenekey::answerFoundKey(0)], 0);
  EXPECT_FALSE(f.ui.grow || f.ui.startwordReading);
  EXPECT_FALSE(f.logged("all 3 found"));
  EXPECT_FALSE(f.logged("end"));
}

// The columns close with their game: afterwards no screen scrolls as the columns do.
TEST(SceneExit, TheColumnsCloseWithTheirGame) {
  GameFixture f;
  f.enter(3, 0, 1);
  ASSERT_TRUE(f.ui.DICE);
  f.ui.endOfGame();
  EXPECT_FALSE(f.ui.DICE);
  f.ui.hitHome();
  f.run(1);
  f.ui.currentScreenName = screen::kLevelSelect;
  f.step();
  f.fake.pointerDownAt({1000, 800});
  f.step();
  f.fake.pointerMoveTo({1000, 900});
  f.step();
  EXPECT_EQ(f.ui.DiceColumn["scrollPositionDICE0"].y, 0);
}

}  // namespace
