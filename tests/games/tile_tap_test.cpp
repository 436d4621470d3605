// Tap to place in levels 1 and 4: a tap lifts a tile, a tap on a box drops it there through the
// level's drop test, a tap elsewhere puts it back; a press that wanders only a little is still a tap.
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/scene/scene_keys.h"
#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;
using fwtest::withWord;

constexpr fw::Vec2 kOffEveryBox{1000, 1515};  // below the tiles' homes, beside the answer row and the sentence
const fw::Color kShadow{0, 0, 0, 0.35f};

fw::Vec2 cornerOf(const std::array<float, 2>& a) { return {a[0], a[1]}; }

// A tap on the middle of letter tile i where it lies (found by its place: a lifted tile is drawn last).
void tapTile(GameFixture& f, int i) { f.tapDesign(cornerOf(f.ui.dummybox_array[i]) + fw::Vec2{165.0f / 2, 157.0f / 2}); }

// Where a tap lands: a box of the answer row (or a grey box of level 4), or a point off every box.
struct TapTarget {
  int box = -1;  // -1: kOffEveryBox
};

struct TapCase {
  const char* name;
  int level, scene, subscene;
  std::string sentence, word;
  int tile;
  TapTarget target;
  int filledBox;  // -1: none
  const char* sound;
};

// One case of the table, entered: its game open and the tile's home noted.
class TapDrop : public ::testing::TestWithParam<TapCase> {
 protected:
  void SetUp() override {
    f.enter(c.level, c.scene, c.subscene);
    home = cornerOf(f.ui.bluebox_array[c.tile]);
  }
  const fw::DrawCmd* tileOf() {
    if (c.level == 4) return f.text(f.ui.levelFourWordsPick[c.tile][0], "textHolder_bigBlueBox");
    return f.tile(c.word, c.tile);
  }
  const fw::DrawCmd* boxOf() { return c.level == 4 ? f.text(c.word, "grey_box", c.target.box) : f.box(c.word, c.target.box); }

  // After the tile is put: the sound, the boxes, the count and the tries as the drop test leaves
  // them, and an accepted tile flying from where it lay into its box.
  void expectPut() {
    EXPECT_EQ(f.effectCount(c.sound), 1) << c.sound;
    const int boxes = c.level == 4 ? 1 : static_cast<int>(c.word.size());
    for (int k = 0; k < boxes; ++k) EXPECT_EQ(f.ui.answerbox_array[k][2], k == c.filledBox ? 1 : 0) << "box " << k;
    EXPECT_EQ(f.ui.dictionary[scenekey::answerFoundKey(c.subscene - 1)], c.filledBox >= 0 ? 1 : 0);
    EXPECT_EQ(f.ui.tries, std::string(c.sound) == "tileMismatch" ? 1 : 0);
    EXPECT_EQ(f.ui.liftedTile, -1);
    EXPECT_EQ(cornerOf(f.ui.bluebox_array[c.tile]), home) << "a tap never gives the tile a new home";
    if (c.filledBox < 0) {
      EXPECT_FALSE(f.ui.tween);
      EXPECT_EQ(cornerOf(f.ui.dummybox_array[c.tile]), home);
      return;
    }
    ASSERT_TRUE(f.ui.tween);
    EXPECT_EQ((fw::Vec2{f.ui.startMarker.x, f.ui.startMarker.y}), home);
    for (int i = 0; i < 240 && f.ui.tween; ++i) f.step();
    EXPECT_EQ(cornerOf(f.ui.dummybox_array[c.tile]), (fw::Vec2{f.ui.endMarker.x, f.ui.endMarker.y}));
  }

  const TapCase c = GetParam();
  GameFixture f{withWord(c.scene, c.subscene, c.sentence, c.word)};
  fw::Vec2 home;
};

TEST_P(TapDrop, PlacesTheLiftedTileAsADropThereWould) {
  ASSERT_TRUE(f.tap(tileOf()));
  ASSERT_EQ(f.ui.liftedTile, c.tile);
  EXPECT_EQ(cornerOf(f.ui.dummybox_array[c.tile]), home) << "a tap does not move the tile";
  if (c.target.box < 0)
    f.tapDesign(kOffEveryBox);
  else
    ASSERT_TRUE(f.tap(boxOf()));
  expectPut();
}

// The same table with the keys: Enter on the ring over the tile lifts it and sends the ring to the
// first empty box; Enter on a box puts it there; Enter on the lifted tile again puts it back.
TEST_P(TapDrop, PlacesTheLiftedTileByTheFocusAsATapThereWould) {
  ASSERT_TRUE(f.ringOn(tileOf()));
  f.key(fw::Key::Enter);
  ASSERT_EQ(f.ui.liftedTile, c.tile);
  const fw::DrawCmd* first = c.level == 4 ? f.text(c.word, "grey_box") : f.box(c.word, 0);
  EXPECT_TRUE(f.ringHolds(fwtest::centreOf(*first))) << "the ring goes to the first empty box";
  ASSERT_TRUE(f.ringOn(c.target.box < 0 ? tileOf() : boxOf()));
  f.key(fw::Key::Enter);
  expectPut();
}

const TapCase kTaps[] = {
    // "Tam off.": tiles 1 and 2 are both "f".
    {"OOnItsBox", 1, 0, 1, "Tam off.", "off", 0, {0}, 0, "tileMatch"},
    {"SecondFOnTheThirdBox", 1, 0, 1, "Tam off.", "off", 1, {2}, 2, "tileMatch"},
    {"FOnTheOBox", 1, 0, 1, "Tam off.", "off", 1, {0}, -1, "tileMismatch"},
    {"OOnAnFBox", 1, 0, 1, "Tam off.", "off", 0, {1}, -1, "tileMismatch"},
    {"OffEveryBox", 1, 0, 1, "Tam off.", "off", 2, {}, -1, "tileDropped"},
    // "Tam sat.": word tile 0 is "sat", the others are other activity words.
    {"RightWordOnTheBlank", 4, 0, 1, "Tam sat.", "sat", 0, {0}, 0, "tileMatch"},
    {"WrongWordOnTheBlank", 4, 0, 1, "Tam sat.", "sat", 2, {0}, -1, "tileMismatch"},
    {"WordOffEveryBox", 4, 0, 1, "Tam sat.", "sat", 0, {}, -1, "tileDropped"},
};

INSTANTIATE_TEST_SUITE_P(Levels, TapDrop, ::testing::ValuesIn(kTaps), [](const auto& p) { return std::string(p.param.name); });

// "Bud can go up, up and away.": a tap on the second grey box lands the word there, as a drag does.
TEST(TapDropTwice, TheRightWordTappedOntoTheSecondGreyBoxLandsThere) {
  GameFixture f{fwtest::validContent()};
  f.enter(4, 4, 2);
  ASSERT_TRUE(f.tap(f.text("up", "textHolder_bigBlueBox")));
  ASSERT_TRUE(f.tap(f.text("up", "grey_box", 1)));
  ASSERT_TRUE(f.ui.tween);
  EXPECT_EQ(f.ui.endMarker, (fw::Vec4{762, f.ui.answerbox_array[0][1], 0, 0}));
}

struct OffTaps : ::testing::Test {
  void SetUp() override { f.enter(1, 0, 1); }
  GameFixture f{withWord(0, 1, "Tam off.", "off")};
};

TEST_F(OffTaps, ALiftedTileSaysItsLetterAndIsDrawnLargerAboveItsShadow) {
  f.skin.style("objectHolder_box_blue").normal.background = respath::kBlankBox;  // the shadow takes the tile's shape
  tapTile(f, 2);
  EXPECT_EQ(f.ui.liftedTile, 2);
  EXPECT_EQ(f.played(2).back(), respath::letterSound("f", false));
  f.step();
  const fw::DrawCmd* t = f.text("f", "objectHolder_box_blue", 1);  // the lifted tile is drawn last
  ASSERT_NE(t, nullptr);
  EXPECT_GT(t->rect.w, 165);
  EXPECT_GT(t->fontSize, 130);
  EXPECT_FLOAT_EQ(t->rect.x + t->rect.w / 2, f.ui.dummybox_array[2][0] + 165.0f / 2);
  const auto shadow = std::find_if(f.fake.drawn().begin(), f.fake.drawn().end(),
                                   [](const fw::DrawCmd& c) { return c.kind == fw::DrawKind::Image && c.color == kShadow; });
  ASSERT_NE(shadow, f.fake.drawn().end());
  EXPECT_GT(shadow->rect.x, t->rect.x);
  EXPECT_GT(shadow->rect.y, t->rect.y);
}

TEST_F(OffTaps, ASecondTapOnTheLiftedTilePutsItDownAndATapOnAnotherLiftsThatOneOnly) {
  tapTile(f, 0);
  tapTile(f, 1);
  EXPECT_EQ(f.ui.liftedTile, 1);
  tapTile(f, 1);
  EXPECT_EQ(f.ui.liftedTile, -1);
  EXPECT_EQ(f.effectCount("tileDropped"), 1);
}

// A child's press wobbles: within the slop it stays a tap and the tile keeps its place; beyond it,
// it is a drag that drops the tile where it was let go.
TEST_F(OffTaps, APressThatWandersALittleIsATapAndFurtherADrag) {
  const fw::Vec2 home = cornerOf(f.ui.bluebox_array[0]);
  const fw::DrawCmd* t = f.tile("off", 0);
  ASSERT_NE(t, nullptr);
  const fw::Vec2 grab{t->rect.x + 80, t->rect.y + 80};
  f.drag(grab, grab + fw::Vec2{12, 10}, 3);
  EXPECT_EQ(f.ui.liftedTile, 0);
  EXPECT_EQ(cornerOf(f.ui.dummybox_array[0]), home);
  EXPECT_EQ(f.effectCount("tileDropped"), 0);
  f.drag(grab, grab + fw::Vec2{0, 60}, 3);
  EXPECT_EQ(f.ui.liftedTile, -1);
  EXPECT_EQ(f.effectCount("tileDropped"), 1);
}

TEST_F(OffTaps, LeavingTheGameDropsTheLiftedTile) {
  ASSERT_TRUE(f.tap(f.tile("off", 0)));
  ASSERT_EQ(f.ui.liftedTile, 0);
  f.ui.resetGame();
  EXPECT_EQ(f.ui.liftedTile, -1);
  EXPECT_FALSE(f.ui.pressOpen);
}

TEST(WordTap, LiftingAWordTileSaysTheWord) {
  GameFixture f{withWord(0, 1, "Tam sat.", "sat")};
  f.enter(4, 0, 1);
  ASSERT_TRUE(f.tap(f.text(f.ui.levelFourWordsPick[1][0], "textHolder_bigBlueBox")));
  EXPECT_EQ(f.ui.liftedTile, 1);
  EXPECT_EQ(f.played(2).back(), respath::wordSound(f.ui.levelFourWordsPick[1][0]));
}

}  // namespace
