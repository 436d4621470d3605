// The keyboard focus through the app on the fake backend: the order the ring visits each screen's
// controls in, Enter and Space pressing what it is on, Escape as the back key, and nothing under the
// parent gate's mask taking the focus.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/content/resource_paths.h"
#include "app/shell/screen_names.h"
#include "app/games/game_keys.h"
#include "support/game_fixture.h"
#include "support/scene_fixture.h"
#include "shell/screen_fixture.h"

namespace {

using fwtest::GameFixture;
using fwtest::SceneFixture;
using fwtest::ScreenFixture;

fw::Rect displayBox(const fw::Rect& r, const fw::Affine& m) {
  const fw::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What the control at `index` shows: the topmost picture drawn under its centre up to its own
// style (the command right after it), else its top left corner in design units.
std::string describe(const fw::fake::FakePlatform& fake, std::size_t index) {
  const fw::ControlArea& c = fake.gui.controlAreas()[index];
  const fw::Rect box = displayBox(c.rect, c.transform);
  const fw::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
  const fw::DrawList& drawn = fake.drawn();
  std::string found;
  for (std::size_t i = 0; i < drawn.size() && i <= c.drawnBefore; ++i) {
    const fw::DrawCmd& d = drawn[i];
    const fw::Rect r = displayBox(d.rect, d.transform);
    const bool full = r.w >= fake.device.size.x - 1 && r.h >= fake.device.size.y - 1;
    if (d.kind == fw::DrawKind::Image && !full && r.contains(at)) found = d.path;
  }
  if (!found.empty()) return found;
  const fw::Vec2 design = fw::canvasFit(fake.device.size).inverse().apply({box.x, box.y});
  return "@" + std::to_string(std::lround(design.x)) + "," + std::to_string(std::lround(design.y));
}

std::vector<std::string> focusOrder(const fw::fake::FakePlatform& fake) {
  std::vector<std::string> out;
  for (std::size_t k : fake.gui.focusOrder()) out.push_back(describe(fake, k));
  return out;
}

// Each gate key's picture, so the keys are named by what they show.
void addGatePictures(fw::fake::FakePlatform& fake) {
  fake.loader.addPicture("UI/parentgate/box", 64, 64);
  for (const char* k : {"1", "2", "3", "4", "5", "delete", "6", "7", "8", "9", "0"})
    fake.loader.addPicture(respath::gateKeyPicture(k), 64, 64);
  fake.loader.addPicture("UI/common/close", 64, 64);
}

struct OrderCase {
  const char* screen;
  std::function<std::vector<std::string>()> reach;  // brings the app there, returns its focus order
  std::vector<std::string> order;
};

TEST(FocusOrder, EachScreenInReadingOrder) {
  const std::vector<std::string> gateKeys = {"test/close",   "UI/parentgate/1", "UI/parentgate/2",
                                             "UI/parentgate/3",   "UI/parentgate/4", "UI/parentgate/5",
                                             "UI/parentgate/delete", "UI/parentgate/6", "UI/parentgate/7",
                                             "UI/parentgate/8",   "UI/parentgate/9", "UI/parentgate/0"};
  const OrderCase cases[] = {
      {"home",
       [] {
         ScreenFixture f;
         f.homeClipEnds();
         return focusOrder(f.fake);
       },
       {"UI/home/help", "UI/home/settings", "test/playBTN", "test/testBTN", "test/playmore"}},
      {"settings", [] {
         ScreenFixture f;
         f.homeClipEnds();
         f.ui.currentScreenName = screen::kOptions;
         f.step();
         return focusOrder(f.fake);
       },
       // back; the six switches' rows; the parents' corner (its picture not loaded here); start over
       {"UI/options/back", "UI/options/bg_music", "UI/options/sound_effects", "UI/options/offer_hints",
        "UI/options/tracing", "UI/options/scan", "UI/options/less_motion", "@765,1125", "test/reset"}},
      {"parent gate over home",
       [] {
         ScreenFixture f({2048, 1536}, addGatePictures);
         f.homeClipEnds();
         f.ui.openParentGate(2);
         f.step();
         return focusOrder(f.fake);
       },
       gateKeys},
      {"level screen",
       [] {
         SceneFixture f;
         f.ui.currentScreenName = screen::kLevelSelect;
         f.step();
         return focusOrder(f.fake);
       },
       {"test/homeBTN", "UI/level/l1_n", "UI/level/l2_n", "UI/level/l3_n", "UI/level/l4_n"}},
      {"scene header",
       [] {
         SceneFixture f;
         f.play(1, 0, 1);
         return focusOrder(f.fake);
       },
       // home, levels, the menu tab; the picture; back; the sentence's two words, the lit one once
       {"test/homeBTN", "test/levelBTN", "UI/menu/tab", "@0,300", "test/leftArrowGrey", "@797,1300", "@1051,1300"}},
      {"level 1 game, a tile lifted",
       [] {
         GameFixture f{fwtest::withWord(0, 1, "Tam off.", "off")};
         f.enter(1, 0, 1);
         f.tap(f.tile("off", 1));
         return focusOrder(f.fake);
       },
       // the header; the three tiles by their corners, the lifted one grown; the three empty boxes
       {"test/homeBTN", "test/levelBTN", "UI/menu/tab", "@597,335", "@45,920", "@35,1202", "UI/gameplay/blank",
        "UI/gameplay/blank", "UI/gameplay/blank"}},
      {"level 3 game, the first column locked",
       [] {
         GameFixture f{fwtest::withWord(0, 1, "Tam off.", "off")};
         f.enter(3, 0, 1);
         f.ui.lockDice[gamekey::lockKey(0)] = true;
         f.step();
         return focusOrder(f.fake);
       },
       // the header; the up arrows, the windows and the down arrows of the two open columns
       {"test/homeBTN", "test/levelBTN", "UI/menu/tab", "UI/gameplay/level3-scroll-play",
        "UI/gameplay/level3-scroll-play", "UI/gameplay/level3-scroll-3letter", "UI/gameplay/level3-scroll-3letter",
        "UI/gameplay/level3-scroll-play", "UI/gameplay/level3-scroll-play"}},
      {"end-of-scene popup",
       [] {
         SceneFixture f;
         f.play(1, 4, 3);
         f.finishSubscene();
         return focusOrder(f.fake);
       },
       {"UI/subsceneend/again", "test/videoplayBTN", "test/rightarrowBTN"}},
  };
  for (const OrderCase& c : cases) {
    const std::vector<std::string> got = c.reach();
    std::string text;
    for (const std::string& s : got) text += "\"" + s + "\", ";
    EXPECT_EQ(got, c.order) << c.screen << ": " << text;
  }
}

std::string focusedName(const fw::fake::FakePlatform& fake) {
  const std::optional<std::size_t> k = fake.gui.focused();
  return k ? describe(fake, *k) : "none";
}

void press(ScreenFixture& f, const std::vector<fw::Key>& keys) {
  for (fw::Key k : keys) {
    f.fake.key(k);
    f.step();
  }
}

using K = fw::Key;

// Keys on home and on the gate over it: where the ring goes, and what Enter and Space press.
TEST(FocusKeys, MoveTheRingAndPressWhatItIsOn) {
  const struct {
    const char* what;
    bool gate;
    std::vector<K> keys;
    std::string focused;
    std::string_view screen;
    int gateOpen;
  } cases[] = {
      {"no ring before a key; Enter presses nothing", false, {K::Enter, K::Space}, "none", screen::kHome, 0},
      {"Tab twice and Enter: settings", false, {K::Tab, K::Tab, K::Enter}, "UI/options/back", screen::kOptions, 0},
      {"Tab and Space: help's gate", false, {K::Tab, K::Space}, "test/close", screen::kHome, 2},
      {"Shift+Tab first: the last control", false, {K::ShiftTab}, "test/playmore", screen::kHome, 0},
      {"Right and Left step along the order", false, {K::Right, K::Right, K::Left}, "UI/home/help", screen::kHome, 0},
      {"Tab wraps past the last", false, {K::Tab, K::Tab, K::Tab, K::Tab, K::Tab, K::Tab}, "UI/home/help", screen::kHome, 0},
      {"gate: Down from close to the nearest key below", true, {K::Tab, K::Down}, "UI/parentgate/delete", screen::kHome, 2},
      {"gate: Down again, then wrapping to close", true, {K::Tab, K::Down, K::Down}, "UI/parentgate/0", screen::kHome, 2},
      {"gate: Up from close wraps to the lowest row", true, {K::Tab, K::Up, K::Down}, "test/close", screen::kHome, 2},
      {"gate: Enter on close closes it", true, {K::Tab, K::Enter}, "UI/home/help", screen::kHome, 0},
  };
  for (const auto& c : cases) {
    ScreenFixture f({2048, 1536}, addGatePictures);
    f.homeClipEnds();
    if (c.gate) {
      f.ui.openParentGate(2);
      f.step();
    }
    press(f, c.keys);
    f.fake.runFor(f.ui, 1.0);  // past the white flash of a new screen, which covers every control
    EXPECT_EQ(focusedName(f.fake), c.focused) << c.what;
    EXPECT_EQ(f.ui.currentScreenName, c.screen) << c.what;
    EXPECT_EQ(f.ui.parentgate_no, c.gateOpen) << c.what;
  }
}

// Tab over the gate visits its close button and its eleven keys and nothing of home under its mask.
TEST(FocusKeys, NothingUnderTheGateTakesTheFocus) {
  ScreenFixture f({2048, 1536}, addGatePictures);
  f.homeClipEnds();
  f.ui.openParentGate(2);
  f.step();
  std::set<std::string> visited;
  for (int i = 0; i < 30; ++i) {
    press(f, {K::Tab});
    visited.insert(focusedName(f.fake));
  }
  EXPECT_EQ(visited.size(), 12u);
  for (const char* home : {"UI/home/help", "UI/home/settings", "test/playBTN", "test/testBTN", "test/playmore"})
    EXPECT_EQ(visited.count(home), 0u) << home;
}

}  // namespace
