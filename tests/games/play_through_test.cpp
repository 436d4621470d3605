// A child plays each game of every subscene of the shipped story, with pointer events only, at
// places read from what the game drew, from the activity tap to the hand-over at the game's end.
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
    W = f.content.scenes[p.scene].subscenes[p.subscene - 1].activity;
    f.enter(p.level, p.scene, p.subscene);
  }
  // Runs frames while `busy` holds, at most `seconds`.
  template <class Busy>
  void runWhile(Busy busy, double seconds) {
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
      if (expected.empty() || expected.back() != s) expected.push_back(s);
    }
    expected.push_back(respath::wordSound(W));
    const std::vector<std::string> all = f.played(2);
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
    runWhile([&] { return f.ui.tween; }, 3);
    EXPECT_EQ(f.ui.answerbox_array[k][2], 1) << W << " box " << k;
  }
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
      const auto cells = f.texts("DICE_blue");
      for (int j = 0; j < 5; ++j)
        if (lower(cells.at(static_cast<std::size_t>(5 * i + j))->text) == lower(std::string(1, W[i]))) return j;
      return -1;
    };
    const int j = rightCell();
    ASSERT_GT(j, 0) << W << ": the right letter of column " << i << " is never on top";
    for (int step = 0; step < j; ++step) ASSERT_TRUE(f.tap(f.picture(respath::kDownArrow, i)));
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
  ASSERT_TRUE(f.dragOnto(f.text(W, "textHolder_bigBlueBox"), {grey->rect.x + 10, grey->rect.y})) << W;
  EXPECT_TRUE(f.ui.tween);
  runWhile([&] { return f.ui.tween; }, 3);
  EXPECT_TRUE(f.logged("level 4 found **********"));
  expectHandOver();
  EXPECT_EQ(f.played(2).back(), respath::wordSound(W));
}

std::vector<Play> allSubscenes(int level) {
  std::vector<Play> out;
  for (int s = 0; s < 10; ++s)
    for (int n = 1; n <= 3; ++n) out.push_back({level, s, n});
  return out;
}

std::string name(const ::testing::TestParamInfo<Play>& param) {
  return "S" + std::to_string(param.param.scene) + "N" + std::to_string(param.param.subscene);
}

INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelOne, ::testing::ValuesIn(allSubscenes(1)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelTwo, ::testing::ValuesIn(allSubscenes(2)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelThree, ::testing::ValuesIn(allSubscenes(3)), name);
INSTANTIATE_TEST_SUITE_P(ShippedStory, LevelFour, ::testing::ValuesIn(allSubscenes(4)), name);

}  // namespace
