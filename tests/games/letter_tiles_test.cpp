// Level 1 with pointer events: the answer row, the drop test with its sounds, pick-up, the tile
// flight and the read-back pulses.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/scene/scene_keys.h"
#include "support/game_fixture.h"
#include "support/gui_driver.h"

namespace {

using fwtest::GameFixture;
using fwtest::withWord;

// "Tam off.": tiles 1 and 2 are both "f".
struct OffGame : ::testing::Test {
  // Opens the same scene and subscene whose word the fixture replaced, so the game is played with
  // "off".
  void SetUp() override { f.enter(1, 0, 1); }
  fw::Vec2 boxAt(int k) const { return {f.ui.answerbox_array[k][0], f.ui.answerbox_array[k][1]}; }
  // The home is where a refused tile goes back to; drawn() is where the tile is at this moment.
  // The two differ while a tile is dragged or in flight.
  fw::Vec2 home(int i) const { return {f.ui.bluebox_array[i][0], f.ui.bluebox_array[i][1]}; }
  fw::Vec2 drawn(int i) const { return {f.ui.dummybox_array[i][0], f.ui.dummybox_array[i][1]}; }
  // The corner is where the tile's top left should be on release. A failed ASSERT here leaves only
  // this helper, and the calling test goes on.
  void dropTile(int i, fw::Vec2 corner) { ASSERT_TRUE(f.dragOnto(f.tile("off", i), corner)); }
  GameFixture f{withWord(0, 1, "Tam off.", "off")};
};

TEST_F(OffGame, TheAnswerRowIsCentredWithItsLettersAsHints) {
  for (int k = 0; k < 3; ++k) {
    // Three boxes 165 wide at a pitch of 175 make a row of 515, so the boxes start at x = 766.5,
    // 941.5 and 1116.5.
    EXPECT_EQ(boxAt(k), (fw::Vec2{(2048 - (175 * 3 - 10)) / 2.0f + 175.0f * static_cast<float>(k), 1343})) << k;
    EXPECT_EQ(f.ui.answerbox_letter[k], std::string(1, "off"[k]));
    const fw::DrawCmd* hint = f.box("off", k);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->textColor, (fw::Color{0.8f, 0.8f, 0.8f, 1}));
  }
  EXPECT_NE(f.picture(respath::kBlankBox), nullptr);
}

struct DropCase {
  const char* name;
  int tile;
  // A function rather than a point, because the box positions are known only once SetUp() has
  // entered the game.
  std::function<fw::Vec2(const OffGame&)> corner;
  int filledBox;            // -1: none
  const char* sound;
  bool newHome;             // the drop point became the tile's home
};

class Drop : public OffGame, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, SoundsAndMovesTheTileAsTheBoxesDecide) {
  const DropCase c = GetParam();
  // Both points are read before the drop, since the drop itself can change the home.
  const fw::Vec2 oldHome = home(c.tile);
  const fw::Vec2 corner = c.corner(*this);
  dropTile(c.tile, corner);
  EXPECT_EQ(f.effectCount(c.sound), 1) << c.sound;
  // Checks all the boxes, so a drop that filled a wrong box as well would fail too.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(f.ui.answerbox_array[k][2], k == c.filledBox ? 1 : 0) << "box " << k;
  EXPECT_EQ(f.ui.tween, c.filledBox >= 0);
  EXPECT_EQ(f.ui.dictionary[scenekey::answerFoundKey(0)], c.filledBox >= 0 ? 1 : 0);
  // Only a tile that filled no box is compared here: it is at its home at once, while a matching
  // tile is still flying to its box.
  if (c.filledBox < 0) {
    EXPECT_EQ(home(c.tile), c.newHome ? corner : oldHome);
    EXPECT_EQ(drawn(c.tile), home(c.tile));
  }
  EXPECT_FALSE(f.ui.box_draggable);
  EXPECT_EQ(f.ui.draggable_obj, -1);
}

// A tile is 165 by 157. Dropped 165 left of box 0, or 157 above it, it only touches the edge,
// which counts as no overlap and plays the plain drop sound. Either "f" tile fits the last box.
// Points at y = 1006 or x = 1799 fall outside the upper area, so the tile keeps its old home.
const DropCase kDrops[] = {
    {"SecondFOnTheThirdBox", 1, [](const OffGame& g) { return g.boxAt(2); }, 2, "tileMatch", false},
    {"FOnTheOBox", 1, [](const OffGame& g) { return g.boxAt(0); }, -1, "tileMismatch", false},
    {"OOnItsBox", 0, [](const OffGame& g) { return g.boxAt(0); }, 0, "tileMatch", false},
    {"UpperArea", 0, [](const OffGame&) { return fw::Vec2{600, 400}; }, -1, "tileDropped", true},
    {"BelowTheUpperArea", 0, [](const OffGame&) { return fw::Vec2{600, 1006}; }, -1, "tileDropped", false},
    {"RightOfTheUpperArea", 0, [](const OffGame&) { return fw::Vec2{1799, 400}; }, -1, "tileDropped", false},
    {"EdgeToEdgeLeftOfTheRow", 0, [](const OffGame& g) { return g.boxAt(0) - fw::Vec2{165, 0}; }, -1, "tileDropped", false},
    {"EdgeToEdgeOnTopOfABox", 0, [](const OffGame& g) { return g.boxAt(0) - fw::Vec2{0, 157}; }, -1, "tileDropped", false},
};

INSTANTIATE_TEST_SUITE_P(Off, Drop, ::testing::ValuesIn(kDrops), [](const auto& p) { return std::string(p.param.name); });

TEST_F(OffGame, ATileFliesAt800UnitsASecondAndThenRestsInTheRowWhereItCannotBeTakenAgain) {
  dropTile(0, boxAt(0) - fw::Vec2{0, 156});  // overlaps box 0 by one unit
  ASSERT_TRUE(f.ui.tween);
  // After 0.1 s the tile has flown 80 of its 156 units and has about 76 left. The tolerance is the
  // way flown in one frame, about 13.3 units, plus one. The whole flight takes 0.195 s, so the
  // next 0.1 s ends it.
  f.run(0.1);
  EXPECT_NEAR(boxAt(0).y - drawn(0).y, 156 - 800 * 0.1, 800.0 / 60 + 1);
  f.run(0.1);
  EXPECT_FALSE(f.ui.tween);
  EXPECT_EQ(drawn(0), boxAt(0));
  // The count is taken before the press. If it is unchanged afterwards, the press on the resting
  // tile did not start a pick-up.
  const std::size_t overs = std::count(f.fake.device.lines.begin(), f.fake.device.lines.end(), "mouse over");
  f.fake.pointerDownAt(f.display(boxAt(0) + fw::Vec2{80, 80}));
  f.step();
  EXPECT_FALSE(f.ui.box_draggable);
  EXPECT_EQ(std::count(f.fake.device.lines.begin(), f.fake.device.lines.end(), "mouse over"), overs);
  f.fake.pointerUpAt(f.display(boxAt(0) + fw::Vec2{80, 80}));
  f.step();
}

TEST_F(OffGame, PickingATileUpSaysItsLetterAndTheTileFollowsThePointer) {
  const fw::DrawCmd* t = f.tile("off", 2);
  ASSERT_NE(t, nullptr);
  // The tile keeps this offset of (20, 30) to the pointer, so moving the pointer to (700, 500)
  // puts its corner at (680, 470).
  const fw::Vec2 grab{t->rect.x + 20, t->rect.y + 30};
  f.fake.pointerDownAt(f.display(grab));
  f.step();
  EXPECT_TRUE(f.ui.box_draggable);
  EXPECT_EQ(f.ui.draggable_obj, 2);
  EXPECT_EQ(f.played(2).back(), respath::letterSound("f", false));
  f.fake.pointerMoveTo(f.display({700, 500}));
  f.step();
  EXPECT_EQ(drawn(2), (fw::Vec2{680, 470}));
  f.fake.pointerUpAt(f.display({700, 500}));
  f.step();
}

// A pointer release that reaches only the GUI pass (no touch ended in the frame step) drops the
// tile through the same test.
TEST_F(OffGame, APointerReleaseWithoutATouchDropsTheTileToo) {
  const fw::DrawCmd* t = f.tile("off", 0);
  ASSERT_NE(t, nullptr);
  const fw::Vec2 grab{t->rect.x + 80, t->rect.y + 80};
  f.fake.pointerDownAt(f.display(grab));
  f.step();
  const fw::Vec2 to = boxAt(0) + fw::Vec2{80, 70};  // held 10 above the row: a tile at the row y is not released
  f.fake.pointerMoveTo(f.display(to));
  f.step();
  // The tile must still be held here, otherwise the GUI pass below would have nothing to release.
  ASSERT_TRUE(f.ui.box_draggable);
  // Runs the UI's GUI pass alone with the release event; no frame step comes between the move and
  // the checks.
  fwtest::passes(f.fake.gui, f.fake.device.size, {fwtest::up(f.display(to))}, [&] { f.ui.guiPass(); });
  EXPECT_FALSE(f.ui.box_draggable);
  EXPECT_TRUE(f.ui.tween);
  EXPECT_EQ(f.ui.answerbox_array[0][2], 1);
}

// Plays a whole word into its boxes and records, frame by frame, when each sound starts and when
// the game hands over.
// The first pass of the start window says the first letter before the pulse is set, so its plain
// sound is cut at once by the pulse sound of the passes after it.
struct Timeline {
  std::vector<std::pair<double, std::string>> sounds;  // channel 2, repeats in a row dropped
  // Stays at -1 if the moment is not reached, so a game that does not finish fails the timing
  // checks.
  double completed = -1, end = -1;
};

Timeline playAndRecord(GameFixture& f, const std::string& W,
                       const std::function<void(double)>& eachFrame = [](double) {}) {
  Timeline t;
  for (int k = 0; k < static_cast<int>(W.size()); ++k) {
    f.dragOnto(f.tile(W, k), {f.ui.answerbox_array[k][0], f.ui.answerbox_array[k][1]});
    for (int i = 0; i < 180 && f.ui.tween; ++i) f.step();
  }
  t.completed = f.ui.startTimer;
  std::size_t seen = f.fake.sound.log.size();
  for (int i = 0; i < 600 && f.ui.gamescene_activity; ++i) {
    f.step();
    const double now = f.fake.clock.now();
    for (; seen < f.fake.sound.log.size(); ++seen) {
      const std::string& l = f.fake.sound.log[seen];
      const std::string head = "channel 2: play ";
      if (!l.starts_with(head)) continue;
      const std::string clip = l.substr(head.size());
      t.sounds.push_back({now, clip});
    }
    eachFrame(now - t.completed);
    if (!f.ui.gamescene_activity) t.end = now;
  }
  return t;
}

TEST(ReadBack, OfALetterIsItsPulseThenTheWordPulseThenAHalfPulseThenTheEnd) {
  GameFixture f{withWord(3, 1, "A fox ran.", "A")};
  f.enter(1, 3, 1);
  const Timeline t = playAndRecord(f, "A");
  // The letter's sound starts once, at the start of its window, not again at every pass of it.
  ASSERT_EQ(t.sounds.size(), 2u);
  EXPECT_EQ(t.sounds[0].second, respath::letterSound("A", true));
  EXPECT_EQ(t.sounds[1].second, respath::wordSound("A"));
  const double frame = 1.0 / 60;
  EXPECT_NEAR(t.sounds[0].first - t.completed, 0.3, 2 * frame);
  EXPECT_NEAR(t.sounds[1].first - t.sounds[0].first, 1.0, 2 * frame);
  EXPECT_NEAR(t.end - t.sounds[1].first, 1.5, 3 * frame);
  EXPECT_TRUE(f.logged("end"));
}

TEST(ReadBack, OfAFourLetterWordSaysEachLetterAndSpreadsTheOuterTilesByOneAndAHalfPulses) {
  GameFixture f{fwtest::validContent()};
  f.enter(1, 5, 2);  // "rubs"
  int spreadFrames = 0;
  const Timeline t = playAndRecord(f, "rubs", [&](double) {
    if (f.ui.letter_timer != 4 || f.ui.shareOffset <= 0 || !f.ui.startwordReading) return;
    const float s = f.ui.shareOffset;
    const fw::DrawCmd* first = f.tile("rubs", 0);
    const fw::DrawCmd* last = f.tile("rubs", 3);
    ASSERT_TRUE(first && last);
    EXPECT_FLOAT_EQ(first->rect.x, f.ui.answerbox_array[0][0] - s / 2 - 1.5f * s);
    EXPECT_FLOAT_EQ(last->rect.x, f.ui.answerbox_array[3][0] - s / 2 + 1.5f * s);
    EXPECT_FLOAT_EQ(first->rect.w, 165 + s);
    EXPECT_EQ(first->fontSize, 130 + static_cast<int>(s));
    ++spreadFrames;
  });
  std::vector<std::string> clips;
  for (const auto& s : t.sounds) clips.push_back(s.second);
  EXPECT_EQ(clips, (std::vector<std::string>{respath::letterSound("r", true), respath::letterSound("u", true),
                                             respath::letterSound("b", true), respath::letterSound("s", true),
                                             respath::wordSound("rubs")}));
  for (std::size_t i = 1; i < t.sounds.size(); ++i) EXPECT_NEAR(t.sounds[i].first - t.sounds[i - 1].first, 1.0, 2.0 / 60);
  EXPECT_GT(spreadFrames, 30);
  EXPECT_NEAR(t.end - t.sounds.back().first, 1.5, 3.0 / 60);
}

}  // namespace

namespace {

// What a level is expected to show: its backdrop picture and the y of its answer row.
struct LevelLook {
  int level;
  std::string backdrop;  // empty: the scene's picture stays
  float rowY;
};

class GameLook : public ::testing::TestWithParam<LevelLook> {};

TEST_P(GameLook, BackdropAndAnswerRowFollowTheLevel) {
  const LevelLook c = GetParam();
  GameFixture f{fwtest::validContent()};
  f.enter(c.level, 0, 1);  // "sat"
  // Comparing the two truth values also requires a picture to be absent: level 1 must draw neither
  // backdrop, and levels 2 and 3 not each other's.
  EXPECT_EQ(f.picture(respath::kWhiteBox) != nullptr, c.backdrop == respath::kWhiteBox);
  EXPECT_EQ(f.picture(respath::kWhiteBoxAlpha) != nullptr, c.backdrop == respath::kWhiteBoxAlpha);
  const fw::DrawCmd* box = f.box("sat", 0);
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->rect.y, c.rowY);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameLook,
                         ::testing::Values(LevelLook{1, "", 1343}, LevelLook{2, respath::kWhiteBoxAlpha, 1268},
                                           LevelLook{3, respath::kWhiteBox, 1343}));

}  // namespace

namespace {

// A child's double tap on the activity word: the second tap comes while the game is still being set
// up. The game is set up once, so a tile placed right after keeps its box and counts once.
TEST(LetterTilesDoubleTap, ASecondTapOnTheWordDoesNotSetTheGameUpAgain) {
  GameFixture f{withWord(0, 1, "Tam off.", "off")};
  // Goes in step by step instead of through enter(), because the test has to make both taps on the
  // word itself.
  fwtest::progressResumingAt(f.ui, 1, 0, 1);
  f.ui.hitPlay();
  f.run(1.6);
  ASSERT_TRUE(f.tap(f.text("off", "objectHolder_scene")));
  f.run(0.6);
  ASSERT_TRUE(f.tap(f.text("off", "objectHolder_scene")));
  f.run(0.2);
  ASSERT_TRUE(f.ui.gamescene_activity);
  // The place is read from what was drawn, after the game has become active.
  const fw::DrawCmd* box = f.box("off", 0);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(f.dragOnto(f.tile("off", 0), {box->rect.x, box->rect.y}));
  ASSERT_EQ(f.ui.answerbox_array[0][2], 1);
  // Leaves time for a second set-up to show. It would lay out the tiles again, and bluebox() sets
  // the first box back to empty.
  f.run(2);
  EXPECT_EQ(f.ui.answerbox_array[0][2], 1) << "the placed tile's box was emptied";
  EXPECT_EQ(f.ui.dictionary[scenekey::answerFoundKey(0)], 1);
}

}  // namespace

// Every activity word of the shipped story on level 1: the tiles the game draws, and the homes of
// many more deals of the same word, keep 40 units clear of each canvas edge.
TEST(TileHomes, KeepFortyUnitsFromEveryCanvasEdgeForEachShippedWord) {
  const fw::StoryContent story = fwtest::shippedContent();
  auto clear = [](fw::Rect r) {
    return r.x >= 40 && r.y >= 40 && r.x + r.w <= 2048 - 40 && r.y + r.h <= 1536 - 40;
  };
  for (std::size_t S = 0; S < story.scenes.size(); ++S) {
    for (std::size_t N = 1; N <= story.scenes[S].subscenes.size(); ++N) {
      const std::string& W = story.scenes[S].subscenes[N - 1].activity;
      GameFixture f{story};
      f.enter(1, static_cast<int>(S), static_cast<int>(N));
      for (int i = 0; i < static_cast<int>(W.size()); ++i) {
        const fw::DrawCmd* t = f.tile(W, i);
        ASSERT_NE(t, nullptr) << W << " tile " << i;
        EXPECT_TRUE(clear(t->rect)) << W << " tile " << i << " drawn at " << t->rect.x << "," << t->rect.y;
      }
      for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        f.fake.random = fw::SeededRandom(seed);
        f.ui.bluebox(static_cast<int>(W.size()));
        for (std::size_t k = 0; k < W.size(); ++k) {
          const auto& home = f.ui.bluebox_array[k];
          EXPECT_TRUE(clear({home[0], home[1], 165, 157})) << W << " seed " << seed << " home " << home[0] << "," << home[1];
        }
      }
    }
  }
}
