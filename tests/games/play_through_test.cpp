// A child plays each game of every subscene of the shipped story, with pointer events only or with
// the keys alone, at places read from what the game drew, from the activity tap to the hand-over at
// the game's end.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/games/game_keys.h"
#include "games/tracing/tracing_fixture.h"
#include "support/game_fixture.h"

namespace {

using fwtest::GameFixture;

// Scenes count from 0 and subscenes from 1, which is why the lookup in the content subtracts one.
struct Play {
  int level, scene, subscene;
};

std::string packBytes(const std::string& relative) {
  std::ifstream in(std::string(FW_PACK_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pack's tracing letters in the fake's world: its scene description, and each letter picture as
// an opaque picture of the size its PNG header gives (its outline is then its rectangle).
void loadPackTracing(fw::fake::FakePlatform& fake) {
  fwtest::loadTracingScene(fake, packBytes("scene.json"));
  fake.scene.mainCamera().orthographic = true;
  fake.scene.mainCamera().localPosition = {0, 0, -10};
  for (char c = 'A'; c <= 'z'; ++c)
    for (bool big : {true, false}) {
      const std::string path = respath::tracingLetterPicture(c, big);
      const std::string png = packBytes("Resources/" + path + ".png");
      if (png.size() < 24) continue;
      auto be32 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                                static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
      };
      fake.loader.addPicture(path, be32(16), be32(20));  // IHDR: width, height
    }
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class PlayThrough : public ::testing::TestWithParam<Play> {
 protected:
  void SetUp() override {
    const Play p = GetParam();
    // The word comes from the content and not from the UI, so the test knows what to expect
    // independently of the game.
    W = f.content.scenes[p.scene].subscenes[p.subscene - 1].activity;
    f.enter(p.level, p.scene, p.subscene);
  }
  // Runs frames while `busy` holds, at most `seconds`.
  template <class Busy>
  void runWhile(Busy busy, double seconds) {
    // Counts 60 frames to the second. Running out of time is not reported, so callers check the
    // state afterwards.
    for (int i = 0; i < static_cast<int>(seconds * 60) && busy(); ++i) f.step();
  }
  void expectHandOver() {
    runWhile([&] { return f.ui.gamescene_activity; }, 12);
    EXPECT_FALSE(f.ui.gamescene_activity) << W;
    EXPECT_TRUE(f.logged("end")) << W;
    EXPECT_TRUE(f.ui.jumpBack) << W << ": the word is on its way back to the picture";
  }
  // The read-back ends with each letter's pulse sound, then the word.
  void expectLetterThenWordSounds() {
    std::vector<std::string> expected;
    for (char c : W) {
      const std::string s = respath::letterSound(std::string(1, c), true);
      // A letter that follows itself gives one entry: "off" expects the sounds of "o" and "f",
      // then the word.
      if (expected.empty() || expected.back() != s) expected.push_back(s);
    }
    expected.push_back(respath::wordSound(W));
    const std::vector<std::string> all = f.played(2);
    // Guards the line below, which would otherwise step back past the start of the list. Only the
    // tail is compared, because picking up tiles also plays letters on channel 2.
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<long>(expected.size()), all.end()), expected) << W;
  }

  GameFixture f{fwtest::shippedContent(), {2048, 1536}, loadPackTracing};
  std::string W;
};

class LevelOne : public PlayThrough {};
class LevelTwo : public PlayThrough {};
class LevelThree : public PlayThrough {};
class LevelFour : public PlayThrough {};

TEST_P(LevelOne, DragsEveryTileOntoItsGreyLetter) {
  const int n = static_cast<int>(W.size());
  for (int k = 0; k < n; ++k) {
    const fw::DrawCmd* box = f.box(W, k);
    ASSERT_NE(box, nullptr) << W << " box " << k;
    ASSERT_TRUE(f.dragOnto(f.tile(W, k), {box->rect.x, box->rect.y})) << W << " tile " << k;
    // Lets the tile come to rest before the next one is picked up.
    runWhile([&] { return f.ui.tween; }, 3);
    EXPECT_EQ(f.ui.answerbox_array[k][2], 1) << W << " box " << k;
  }
  // One match for each letter and no mismatch: a doubled letter must not be refused either.
  EXPECT_EQ(f.effectCount("tileMatch"), n);
  EXPECT_EQ(f.effectCount("tileMismatch"), 0);
  EXPECT_TRUE(f.logged("word match"));
  expectHandOver();
  expectLetterThenWordSounds();
}

// Each letter traced stroke by stroke, in the order of its strokes' priorities, from checkpoint to
// checkpoint of the letter shown; the done letter's tile flies to its box and the next letter loads.
TEST_P(LevelTwo, TracesEveryLetterAlongItsStrokes) {
  const int n = static_cast<int>(W.size());
  fwtest::Finger finger{f.fake, f.ui, {}, 0.15f};
  for (int i = 0; i < n; ++i) {
    WritingHandler& h = f.ui.tracingComponent();
    ASSERT_GE(h.currentLetterIndex, 0) << W;
    fw::SceneObject* letter = h.letters.at(static_cast<std::size_t>(h.currentLetterIndex));
    ASSERT_TRUE(letter && letter->shown) << W << " letter " << i;
    std::vector<TracingPart> parts = h.partsOf(letter);
    std::stable_sort(parts.begin(), parts.end(), [](const TracingPart& a, const TracingPart& b) { return a.priority < b.priority; });
    const std::map<int, fw::Vec2> places = fwtest::checkpointPlaces(h, *letter);
    for (const TracingPart& part : parts) {
      std::vector<fw::Vec2> stroke;
      for (int index : part.order) stroke.push_back(places.at(index));
      finger.stroke(stroke);
      f.step(20);  // the smoothing of the line
    }
    runWhile([&] { return !f.ui.tween; }, 2);
    EXPECT_TRUE(f.ui.tween) << W << ": letter " << i << " traced, its tile does not fly";
    runWhile([&] { return f.ui.tween; }, 3);
    EXPECT_EQ(f.ui.answerbox_array[i][2], 1) << W << " box " << i;
  }
  EXPECT_TRUE(f.logged("word match"));
  expectHandOver();
  expectLetterThenWordSounds();
  EXPECT_FALSE(f.ui.hand->shown) << "the tracing view closes with the game";
}

TEST_P(LevelThree, StepsEachColumnToItsLetterAndTapsIt) {
  const int n = static_cast<int>(W.size());
  for (int i = 0; i < n; ++i) {
    auto rightCell = [&]() -> int {
      // The cells are listed column by column, five to each: column 1, row 2 is entry 7.
      const auto cells = f.texts("DICE_blue");
      for (int j = 0; j < 5; ++j)
        if (lower(cells.at(static_cast<std::size_t>(5 * i + j))->text) == lower(std::string(1, W[i]))) return j;
      return -1;
    };
    const int j = rightCell();
    // Fails both when the letter is missing (-1) and when it is on top (0).
    ASSERT_GT(j, 0) << W << ": the right letter of column " << i << " is never on top";
    for (int step = 0; step < j; ++step) ASSERT_TRUE(f.tap(f.picture(respath::kDownArrow, i)));
    // The letter is still tapped at the row found before the arrow taps: stepping down does not
    // change which cell holds it.
    ASSERT_TRUE(f.tap(f.texts("DICE_blue").at(static_cast<std::size_t>(5 * i + j)))) << W;
    EXPECT_TRUE(f.ui.lockDice[gamekey::lockKey(i)]) << W << " column " << i;
    runWhile([&] { return f.ui.tween; }, 3);
  }
  EXPECT_EQ(f.effectCount("tileMatch"), n);
  EXPECT_TRUE(f.logged("word match"));
  expectHandOver();
  expectLetterThenWordSounds();
}

TEST_P(LevelFour, DragsTheRightWordIntoTheBlank) {
  const fw::DrawCmd* grey = f.text(W, "grey_box");
  ASSERT_NE(grey, nullptr) << W;
  // The same word is drawn twice, told apart by style: the grey one marks the blank and the blue
  // one is dragged.
  ASSERT_TRUE(f.dragOnto(f.text(W, "textHolder_bigBlueBox"), {grey->rect.x + 10, grey->rect.y})) << W;
  EXPECT_TRUE(f.ui.tween);
  runWhile([&] { return f.ui.tween; }, 3);
  EXPECT_TRUE(f.logged("level 4 found **********"));
  expectHandOver();
  // Only the last sound is checked, as this game is expected to end on the word, without a letter
  // sequence.
  EXPECT_EQ(f.played(2).back(), respath::wordSound(W));
}

// The same games with the keys alone: Tab brings the ring onto what to press, Enter presses it.

TEST_P(LevelOne, PlacesEveryTileWithTheKeysAlone) {
  const int n = static_cast<int>(W.size());
  for (int k = 0; k < n; ++k) {
    ASSERT_TRUE(f.ringOn(f.tile(W, k))) << W << " tile " << k;
    f.key(fw::Key::Enter);
    ASSERT_GE(f.ui.liftedTile, 0) << W << " tile " << k;
    const fw::DrawCmd* box = f.box(W, k);
    ASSERT_NE(box, nullptr) << W << " box " << k;
    EXPECT_TRUE(f.ringHolds(fwtest::centreOf(*box))) << W << ": the lifted tile's ring goes to the first empty box";
    f.key(fw::Key::Enter);
    runWhile([&] { return f.ui.tween; }, 3);
    EXPECT_EQ(f.ui.answerbox_array[k][2], 1) << W << " box " << k;
  }
  EXPECT_EQ(f.effectCount("tileMatch"), n);
  EXPECT_EQ(f.effectCount("tileMismatch"), 0);
  expectHandOver();
  expectLetterThenWordSounds();
}

// Enter on the ring at each stroke's start traces the stroke for the child, judged as the child's.
TEST_P(LevelTwo, TracesEveryLetterByEnterOnEachStrokesStart) {
  const int n = static_cast<int>(W.size());
  for (int i = 0; i < n; ++i) {
    WritingHandler& h = f.ui.tracingComponent();
    fw::SceneObject* letter = h.letters.at(static_cast<std::size_t>(h.currentLetterIndex));
    ASSERT_TRUE(letter && letter->shown) << W << " letter " << i;
    const std::size_t strokes = h.partsOf(letter).size();
    for (std::size_t s = 0; s < strokes; ++s) {
      const std::optional<fw::Vec2> start = h.strokeStart();
      ASSERT_TRUE(start) << W << " letter " << i << " stroke " << s;
      const fw::Vec2 at = fw::World2D::worldToScreen(*start, f.fake.device.displaySize(), f.fake.scene.mainCamera());
      ASSERT_TRUE(f.ringOn(at)) << W << " letter " << i << " stroke " << s;
      f.key(fw::Key::Enter);
      EXPECT_TRUE(h.assisting()) << W << " letter " << i << " stroke " << s;
      runWhile([&] { return h.assisting(); }, 3);
      f.step(20);  // the smoothing of the line
    }
    EXPECT_EQ(h.wipedStrokes, 0) << W << " letter " << i;
    runWhile([&] { return !f.ui.tween; }, 2);
    EXPECT_TRUE(f.ui.tween) << W << ": letter " << i << " traced, its tile does not fly";
    runWhile([&] { return f.ui.tween; }, 3);
    EXPECT_EQ(f.ui.answerbox_array[i][2], 1) << W << " box " << i;
  }
  expectHandOver();
  expectLetterThenWordSounds();
}

// Down on the ring over a column's window turns it a letter; Enter chooses the letter it shows.
TEST_P(LevelThree, TurnsEachColumnWithTheKeysAndChoosesWithEnter) {
  const int n = static_cast<int>(W.size());
  for (int i = 0; i < n; ++i) {
    const auto cells = f.texts("DICE_blue");
    int j = 0;
    while (j < 5 && lower(cells.at(static_cast<std::size_t>(5 * i + j))->text) != lower(std::string(1, W[i]))) ++j;
    ASSERT_LT(j, 5) << W << " column " << i;
    ASSERT_TRUE(f.ringOn(cells.at(static_cast<std::size_t>(5 * i)))) << W << ": the ring never reaches column " << i;
    for (int step = 0; step < j; ++step) f.key(fw::Key::Down);
    f.key(fw::Key::Up);
    f.key(fw::Key::Down);
    f.key(fw::Key::Enter);
    EXPECT_TRUE(f.ui.lockDice[gamekey::lockKey(i)]) << W << " column " << i;
    runWhile([&] { return f.ui.tween; }, 3);
  }
  EXPECT_EQ(f.effectCount("tileMatch"), n);
  expectHandOver();
  expectLetterThenWordSounds();
}

TEST_P(LevelFour, PlacesTheRightWordWithTheKeysAlone) {
  ASSERT_TRUE(f.ringOn(f.text(W, "textHolder_bigBlueBox"))) << W;
  f.key(fw::Key::Enter);
  const fw::DrawCmd* grey = f.text(W, "grey_box");
  ASSERT_NE(grey, nullptr) << W;
  EXPECT_TRUE(f.ringHolds(fwtest::centreOf(*grey))) << W << ": the lifted word's ring goes to the blank";
  f.key(fw::Key::Enter);
  EXPECT_TRUE(f.ui.tween) << W;
  runWhile([&] { return f.ui.tween; }, 3);
  expectHandOver();
  EXPECT_EQ(f.played(2).back(), respath::wordSound(W));
}

// One switch ("Scan" on): the ring moves by itself, a click anywhere presses what it is on.
class SwitchLevelTwo : public PlayThrough {};
class SwitchLevelThree : public PlayThrough {};

// The ring stays on a pressed arrow for another interval, so a column is turned by presses in a row.
TEST_P(SwitchLevelThree, APressedArrowKeepsTheRingForTheNextPress) {
  f.ui.field[setting::kScan] = true;
  const fw::Vec2 arrow = fwtest::centreOf(*f.picture(respath::kDownArrow, 0));
  runWhile([&] { return !f.ringHolds(arrow); }, 60);
  ASSERT_TRUE(f.ringHolds(arrow)) << "the ring never came to the first column's down arrow";
  const float& offset = f.ui.DiceColumn[gamekey::columnKey(1)].y;
  for (int press = 1; press <= 2; ++press) {
    f.tapDesign({20, 1500});  // far from the arrow
    EXPECT_FLOAT_EQ(offset, 360.0f * static_cast<float>(press)) << "press " << press;
    f.run(1.4);
    EXPECT_TRUE(f.ringHolds(arrow)) << "after press " << press;
  }
}

// While the ring is on the stroke's start a click traces the stroke for the child, and traces
// nothing where it lands, even on the start itself. Without the switch a tap there is only a tap.
TEST_P(SwitchLevelTwo, AClickTracesTheStrokeTheRingIsOnAndNothingWhereItLands) {
  WritingHandler& h = f.ui.tracingComponent();
  const fw::Vec2 start =
      fw::World2D::worldToScreen(*h.strokeStart(), f.fake.device.displaySize(), f.fake.scene.mainCamera());
  f.tapAt(start);
  EXPECT_FALSE(h.assisting()) << "a tap by hand";
  const int wiped = h.wipedStrokes;

  f.ui.field[setting::kScan] = true;
  runWhile([&] { return !f.ringHolds(start); }, 60);
  ASSERT_TRUE(f.ringHolds(start)) << "the ring never came to the stroke's start";
  f.tapAt(start);
  EXPECT_TRUE(h.assisting());
  runWhile([&] { return h.assisting(); }, 3);
  EXPECT_EQ(h.wipedStrokes, wiped) << "the click began a stroke of its own";
  EXPECT_EQ(h.dottedLineCount, 1) << "the stroke is the child's";
}

INSTANTIATE_TEST_SUITE_P(FirstSubscene, SwitchLevelTwo, ::testing::Values(Play{2, 0, 1}));
INSTANTIATE_TEST_SUITE_P(FirstSubscene, SwitchLevelThree, ::testing::Values(Play{3, 0, 1}));

// Ten scenes of three subscenes give 30 plays for a level.
std::vector<Play> allSubscenes(int level) {
  std::vector<Play> out;
  for (int s = 0; s < 10; ++s)
    for (int n = 1; n <= 3; ++n) out.push_back({level, s, n});
  return out;
}

// Gives names such as "S0N1". Test names must be unique and may hold only letters, digits and
// underscores.
std::string name(const ::testing::TestParamInfo<Play>& param) {
  return "S" + std::to_string(param.param.scene) + "N" + std::to_string(param.param.subscene);
}

INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelOne, ::testing::ValuesIn(allSubscenes(1)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelTwo, ::testing::ValuesIn(allSubscenes(2)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelThree, ::testing::ValuesIn(allSubscenes(3)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelFour, ::testing::ValuesIn(allSubscenes(4)), name);

}  // namespace
