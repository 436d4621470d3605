// Level 3 with pointer events: tap windows and locking, the arrows, clamping, the pointer bands and
// the kinetic scrolling of the column under the finger.
#include <string>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/games/game_keys.h"
#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;
using fwtest::withWord;

// "fox" (scene 3, subscene 1 of the fixture content), column 0 filled with a known order.
struct FoxColumns : ::testing::Test {
  // Fills column 0 by hand so that its letters are known. The f stands at index 2, so cell 2 is
  // the one whose tap can lock the column for the first letter of "fox".
  void SetUp() override {
    f.enter(3, 3, 1);
    f.ui.DiceRow[gamekey::rowKey(1)] = {"q", "x", "f", "z", "w"};
    // Draws the new letters; cell() searches the drawn texts, so it needs a frame after each
    // change.
    f.step();
  }
  // Takes a column counted from 0, while the keys of the real columns start at 1. Key 0 holds the
  // spare offset that the swipe test reads directly.
  float& offset(int column) { return f.ui.DiceColumn[gamekey::columnKey(column + 1)].y; }
  // Relies on five texts being drawn for each column, one column after another: column 1, cell 2
  // is text 7. A missing text makes at() throw instead of giving a wrong cell.
  const fw::DrawCmd* cell(int column, int j) const {
    return f.texts("DICE_blue").at(static_cast<std::size_t>(5 * column + j));
  }
  GameFixture f{fwtest::validContent()};
};

struct TapCase {
  float offset;
  int cell;
  // Equals the starting offset when the tap falls outside the cell's window.
  float after;
  bool locks;
};

class TapWindow : public FoxColumns, public ::testing::WithParamInterface<TapCase> {};

// Snapping and locking are separate results. Cell 2 stays put at 560, but at 600 it snaps to 716
// and locks because it holds the f. Cell 3 snaps from 1000 to 1074 and stays unlocked because it
// holds the z.
TEST_P(TapWindow, SnapsTheCellIntoTheMiddleOnlyInsideItsWindowAndLocksOnTheRightLetter) {
  const TapCase c = GetParam();
  offset(0) = c.offset;
  // The cell's place on the screen follows the offset, so a frame must be drawn before the tap
  // looks for it.
  f.step();
  ASSERT_TRUE(f.tap(cell(0, c.cell)));
  EXPECT_FLOAT_EQ(offset(0), c.after);
  EXPECT_EQ(f.ui.lockDice[gamekey::lockKey(0)], c.locks);
  EXPECT_EQ(f.effectCount("tileMatch"), c.locks ? 1 : 0);
  if (c.locks) {
    EXPECT_EQ(f.played(2).back(), respath::letterSound("f", false));
    EXPECT_TRUE(f.ui.tween);
    EXPECT_EQ(f.ui.startMarker, (fw::Vec4{250, 447, 0, 0}));  // the column window's corner
    EXPECT_EQ(f.ui.endMarker, (fw::Vec4{f.ui.answerbox_array[0][0], f.ui.answerbox_array[0][1], 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Fox, TapWindow,
                         ::testing::Values(TapCase{180, 0, 180, false}, TapCase{180, 1, 180, false},
                                           TapCase{560, 2, 560, false}, TapCase{600, 2, 716, true},
                                           TapCase{1000, 3, 1074, false}));

TEST_F(FoxColumns, ALockedColumnTurnsItsLetterGreenAndIgnoresTapsAndArrows) {
  // 716 is already the middle position of cell 2, so the tap locks the column without moving it.
  offset(0) = 716;
  f.step();
  ASSERT_TRUE(f.tap(cell(0, 2)));
  // Waits for the letter's flight to end, with a limit of 120 frames so that a flight that never
  // ended could not hang the test.
  for (int i = 0; i < 120 && f.ui.tween; ++i) f.step();
  EXPECT_NE(f.picture(respath::kLetterTileGreen), nullptr);
  ASSERT_TRUE(f.tap(f.picture(respath::kDownArrow, 0)));
  ASSERT_TRUE(f.tap(cell(0, 2)));
  EXPECT_FLOAT_EQ(offset(0), 716);
  // Still the one effect from the locking tap; the second tap on the letter added none.
  EXPECT_EQ(f.effectCount("tileMatch"), 1);
}

struct ArrowCase {
  float from;
  bool up;
  float to;
};

class Arrow : public FoxColumns, public ::testing::WithParamInterface<ArrowCase> {};

// The results fit counting the whole 360s in the offset and then adding or taking one. Down from
// 716 gives 720, not 1076; up from 900 goes from two whole steps to one, 360. Down from 1441 would
// give 1800, which the clamp brings back to 1441.
TEST_P(Arrow, StepsByWholeMultiplesOf360AndTheWindowClampsTheResult) {
  const ArrowCase c = GetParam();
  offset(1) = c.from;
  f.step();
  ASSERT_TRUE(f.tap(f.picture(c.up ? respath::kUpArrow : respath::kDownArrow, 1)));
  EXPECT_FLOAT_EQ(offset(1), c.to);
  // An arrow moves the column but does not lock it.
  EXPECT_FALSE(f.ui.lockDice[gamekey::lockKey(1)]);
}

INSTANTIATE_TEST_SUITE_P(Fox, Arrow,
                         ::testing::Values(ArrowCase{0, false, 360}, ArrowCase{360, false, 720}, ArrowCase{716, false, 720},
                                           ArrowCase{0, true, 0}, ArrowCase{1441, false, 1441}, ArrowCase{900, true, 360}));

// The arrows are drawn 71 x 43; a finger that lands beside the drawing, within 110 x 110 of it,
// still turns that column, and only that one.
struct ArrowMissCase {
  const char* name;
  bool up;
  fw::Vec2 fromCorner;  // the tap, from the arrow drawing's top-left corner
};

class ArrowTapArea : public FoxColumns, public ::testing::WithParamInterface<ArrowMissCase> {};

TEST_P(ArrowTapArea, ATapBesideTheDrawingTurnsOnlyItsColumn) {
  const ArrowMissCase c = GetParam();
  offset(0) = offset(1) = offset(2) = 360;
  f.step();
  const fw::DrawCmd* arrow = f.picture(c.up ? respath::kUpArrow : respath::kDownArrow, 1);
  ASSERT_NE(arrow, nullptr);
  ASSERT_EQ(arrow->rect.w, 71);
  f.tapDesign(fw::Vec2{arrow->rect.x, arrow->rect.y} + c.fromCorner);
  EXPECT_FLOAT_EQ(offset(1), c.up ? 0 : 720);
  EXPECT_FLOAT_EQ(offset(0), 360);
  EXPECT_FLOAT_EQ(offset(2), 360);
}

INSTANTIATE_TEST_SUITE_P(Fox, ArrowTapArea,
                         ::testing::Values(ArrowMissCase{"UpLeftAndAbove", true, {-17, -60}},
                                           ArrowMissCase{"UpRight", true, {86, 20}},
                                           ArrowMissCase{"DownLeft", false, {-17, 20}},
                                           ArrowMissCase{"DownRightAndBelow", false, {86, 100}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Every word length: each arrow's tap square is at least 110 x 110, and the squares of neighbouring
// columns do not overlap.
TEST(ArrowTapAreas, NeighbouringColumnsDoNotOverlap) {
  for (const char* word : {"ox", "fox", "frog"}) {
    GameFixture g{withWord(3, 1, std::string("A ") + word + ".", word)};
    g.enter(3, 3, 1);
    const int n = static_cast<int>(std::string(word).size());
    for (int i = 0; i + 1 < n; ++i) {
      const fw::DrawCmd* a = g.picture(respath::kUpArrow, i);
      const fw::DrawCmd* b = g.picture(respath::kUpArrow, i + 1);
      ASSERT_TRUE(a && b) << word;
      // The squares are centred on the drawings: their centres must lie at least a square apart.
      EXPECT_GE((b->rect.x + b->rect.w / 2) - (a->rect.x + a->rect.w / 2), 110) << word << " columns " << i << "," << i + 1;
    }
    // A tap just past the middle between two columns' arrows turns the nearer column only.
    if (n < 2) continue;
    const fw::DrawCmd* a = g.picture(respath::kDownArrow, 0);
    g.ui.DiceColumn[gamekey::columnKey(1)].y = 0;
    g.ui.DiceColumn[gamekey::columnKey(2)].y = 0;
    g.step();
    g.tapDesign({a->rect.x + a->rect.w / 2 + 54, a->rect.y + 10});
    EXPECT_FLOAT_EQ(g.ui.DiceColumn[gamekey::columnKey(1)].y, 360) << word;
    EXPECT_FLOAT_EQ(g.ui.DiceColumn[gamekey::columnKey(2)].y, 0) << word;
  }
}

TEST_F(FoxColumns, OffsetsBeyondTheStripAreClampedWhenTheColumnIsDrawn) {
  offset(0) = 5000;
  offset(2) = -50;
  // No input is given here: the frame alone brings both offsets back into the range 0 to 1441.
  f.step();
  EXPECT_FLOAT_EQ(offset(0), 1441);
  EXPECT_FLOAT_EQ(offset(2), 0);
}

TEST_F(FoxColumns, ASwipeUpRaisesTheColumnUnderTheFingerAndAwayFromTheColumnsOnlyTheSpareOffset) {
  auto swipeUp = [&](float x) {
    fw::Vec2 p{x, 900};
    f.fake.pointerDownAt(f.display(p));
    // The press gets a frame of its own, so the later moves are measured from it.
    f.step();
    // Eight moves of 30 make a finger travel of 240, from y 900 to y 660, spread over eight
    // frames.
    for (int i = 0; i < 8; ++i) {
      p.y -= 30;
      f.fake.pointerMoveTo(f.display(p));
      f.step();
    }
    f.fake.pointerUpAt(f.display(p));
    // Two frames after the release leave time for the glide.
    f.run(2);
  };
  // The spare offset is compared with its own earlier value, so the test needs no fixed start for
  // it.
  const float spare = f.ui.DiceColumn[gamekey::columnKey(0)].y;
  // This x lies left of the columns, which must all keep their starting offset of 180.
  swipeUp(100);
  EXPECT_GT(f.ui.DiceColumn[gamekey::columnKey(0)].y, spare);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(offset(i), 180) << i;
  swipeUp(1000);  // column 1's band: 818 to 1166
  EXPECT_GT(offset(1), 180 + 240);  // followed the finger with a gain of about 2, then glided on
  EXPECT_FLOAT_EQ(offset(0), 180);
  EXPECT_FLOAT_EQ(offset(2), 180);
}

struct BandCase {
  float x;
  // Counted from 1; 0 means that no column is under the pointer.
  int active;
};

class Band : public ::testing::TestWithParam<BandCase> {};

// "A" has one column, active strictly between x 834 and 1190.
TEST_P(Band, MakesTheColumnUnderThePointerActive) {
  GameFixture f{withWord(3, 1, "A fox ran.", "A")};
  f.enter(3, 3, 1);
  // The pointer moves without a press, so hovering alone is enough to make the column active.
  f.fake.pointerMoveTo(f.display({GetParam().x, 200}));
  f.step();
  EXPECT_EQ(f.ui.DICEColumnActive, GetParam().active);
}

INSTANTIATE_TEST_SUITE_P(A, Band,
                         ::testing::Values(BandCase{834, 0}, BandCase{835, 1}, BandCase{1000, 1}, BandCase{1189, 1},
                                           BandCase{1190, 0}));

// The band's left edge is at 834. The two positions, 840 and 828, lie six units to either side of
// it, so bands displaced by more than that on the wide display would fail one of the checks.
TEST(Band, OnAWideDisplayTheBandsStayOnTheCanvas) {
  GameFixture f{withWord(3, 1, "A fox ran.", "A"), {2960, 1440}};
  f.enter(3, 3, 1);
  f.fake.pointerMoveTo(f.display({840, 200}));
  f.step();
  EXPECT_EQ(f.ui.DICEColumnActive, 1);
  f.fake.pointerMoveTo(f.display({828, 200}));
  f.step();
  EXPECT_EQ(f.ui.DICEColumnActive, 0);
}

}  // namespace
