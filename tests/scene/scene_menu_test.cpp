// The scene menu: the tab opens and closes it, a sideways drag scrolls the strip without opening a
// scene, a tap opens a scene at subscene 1, a touch below it closes it, and each scene's bar shows
// the levels it is finished in.
#include <functional>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;

// Taps the tab and waits until the menu is fully down, at offset 0; touches before that could miss
// the thumbnails. A failed ASSERT in here ends only this helper, not the test that called it.
void openMenu(SceneFixture& f) {
  ASSERT_TRUE(f.tapPicture("UI/menu/tab"));
  f.fake.runFor(f.ui, 0.6);
  ASSERT_EQ(f.ui.scene_menu_slidedown_y, 0);
}

TEST(SceneMenu, TheTabOpensItAndClosesIt) {
  SceneFixture f;
  f.play(1, 0, 1);
  openMenu(f);
  EXPECT_TRUE(f.ui.scene_menu);
  EXPECT_FALSE(f.picture("test/homeBTN"));  // the header buttons show only while it is closed
  ASSERT_TRUE(f.tapPicture("UI/menu/tab"));
  f.fake.runFor(f.ui, 0.6);
  EXPECT_FALSE(f.ui.scene_menu);
  // Closed, the menu rests 395 above its open position.
  EXPECT_EQ(f.ui.scene_menu_slidedown_y, -395);
  EXPECT_TRUE(f.picture("test/homeBTN"));
}

TEST(SceneMenu, ATouchBelowTheOpenMenuClosesIt) {
  SceneFixture f;
  f.play(1, 0, 1);
  openMenu(f);
  f.fake.tap(f.ui, {1000, 900});
  f.fake.runFor(f.ui, 0.6);
  EXPECT_FALSE(f.ui.scene_menu);
}

TEST(SceneMenu, ASidewaysDragScrollsTheStripAndOpensNoScene) {
  SceneFixture f;
  f.play(1, 0, 1);
  openMenu(f);
  const fw::DrawCmd* thumb = f.picture("UI/menu/scene3");
  ASSERT_TRUE(thumb);
  fw::Vec2 p = fwtest::centreOf(*thumb);
  f.fake.pointerDownAt(p);
  f.step();
  // Six moves of 30 with a frame after each make a drag of 180 to the left. Releasing at the last
  // point, not at the start, keeps it from being taken for a tap on the thumbnail.
  for (int i = 0; i < 6; ++i) {
    p.x -= 30;
    f.fake.pointerMoveTo(p);
    f.step();
  }
  f.fake.pointerUpAt(p);
  f.step();
  EXPECT_GT(f.ui.MenuscrollPosition.x, 0);
  EXPECT_EQ(f.ui.currentGameNo, 0);
  EXPECT_TRUE(f.ui.scene_menu);
  EXPECT_FALSE(f.ui.scene_menu_slideup);
}

TEST(SceneMenu, ATappedThumbnailOpensThatSceneAtSubsceneOneAndClosesTheMenu) {
  SceneFixture f;
  // The tapped scene has saved subscene 3 and the game is at subscene 2, so arriving at 1 shows
  // that neither was carried over.
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(1)][2] = 3;
  f.play(1, 0, 2);
  openMenu(f);
  ASSERT_TRUE(f.tapPicture("UI/menu/scene3"));
  EXPECT_EQ(f.ui.currentGameNo, 2);
  EXPECT_EQ(f.ui.subSceneNo, 1);
  // The tap changes the scene at once but only starts the menu's slide up; scene_menu turns false
  // when that slide is over.
  EXPECT_TRUE(f.ui.scene_menu_slideup);
  f.settle();
  EXPECT_FALSE(f.ui.scene_menu);
  EXPECT_TRUE(f.picture("scenes/Red Van/bw01"));
  EXPECT_TRUE(f.text("Ben"));
}

struct TabCase {
  const char* name;
  std::function<void(UI&)> given;
  bool opens;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class Tab : public ::testing::TestWithParam<TabCase> {};

// The tab is drawn and can be tapped in every case; what differs is whether the tap is obeyed. The
// flags are set directly, right before the tap, so no frame of an animation has to be caught.
TEST_P(Tab, OpensTheMenuOnlyWhenNothingMovesAndNoPopupIsOpen) {
  SceneFixture f;
  f.play(1, 0, 1);
  GetParam().given(f.ui);
  ASSERT_TRUE(f.tapPicture("UI/menu/tab"));
  EXPECT_EQ(f.ui.scene_menu, GetParam().opens);
}

const TabCase kTabCases[] = {
    {"Idle", [](UI&) {}, true},
    {"TileFlying", [](UI& ui) { ui.tween = true; }, false},
    {"WordPulsing", [](UI& ui) { ui.grow = true; }, false},
    {"LevelPopupOpen", [](UI& ui) { ui.level_selection_popup = true; }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Tab, ::testing::ValuesIn(kTabCases), [](const auto& c) { return std::string(c.param.name); });

TEST(SceneMenu, ASceneFinishedInLevelsOneAndThreeShowsTheFirstAndThirdSegments) {
  SceneFixture f;
  f.ui.scene_completion[progress::statusKey(1)][2] = 1;
  f.ui.scene_completion[progress::statusKey(3)][2] = 1;
  f.play(1, 0, 1);
  openMenu(f);
  // Thumbnails are 463 apart, which puts b at 315 + 926 = 1241. The level 1 segment is then
  // expected at 1065 and the level 3 one at 1183, while 1125, the place for level 2, must stay
  // empty.
  const float b = 315 + 463 * 2;  // scene index 2
  // Matches picture and x together, because levels 2 and 3 share a picture and only the position
  // tells them apart.
  auto segmentAt = [&](const std::string& path, float x) {
    for (const fw::DrawCmd& c : f.fake.drawn())
      if (c.kind == fw::DrawKind::Image && c.path == path && c.rect.x == x) return true;
    return false;
  };
  EXPECT_TRUE(segmentAt("UI/common/yellow_one", b - 176));
  EXPECT_TRUE(segmentAt("UI/common/yellow_two", b - 58));  // level 3 uses the level-2 picture
  EXPECT_FALSE(segmentAt("UI/common/yellow_two", b - 116));
  EXPECT_EQ(fwtest::drawnCount(f.fake.drawn(), "UI/common/yellow_one"), 1);
  EXPECT_EQ(fwtest::drawnCount(f.fake.drawn(), "UI/common/yellow_four"), 0);
}

}  // namespace
