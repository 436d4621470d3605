// The GUI core's keyboard focus without an app: which controls can take it, the ring it draws, and
// Enter pressing the focused control through the frame loop as a pointer would.
#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/fake_resources.h"
#include "platform/fake/fake_services.h"
#include "platform/frame_loop.h"
#include "platform/gui.h"
#include "support/gui_driver.h"

namespace {

struct Screen : fw::App, fwtest::GuiFixture {
  fw::Skin skin = fw::Skin::parse(
      R"({"default": {}, "styles": {"focus_ring": {"border": [8, 8, 8, 8], "normal": {"background": "ring"}}}})", "skin.json");
  std::function<void()> body;

  Screen() {
    loader.addPicture("ring", 32, 32);
    loader.addPicture("mask", 16, 16);
    gui.setSkin(&skin);
  }
  void awake() override {}
  void startUp() override {}
  void frameStep() override {}
  void guiPass() override { body(); }
  void pointerDown() override {}

  void frame(const std::vector<fw::GuiEvent>& events = {}) {
    fw::SteppedClock clock;
    fw::fake::FakeWeb web;
    fw::Tasks tasks{clock, web};
    fw::runFrame(*this, gui, tasks, events, {}, display);
  }
  void key(fw::Key k) { frame({{fw::EventType::KeyDown, {}, {}, k}}); }
  // The focused control's press area, or an empty rectangle.
  fw::Rect focusedRect() const {
    const auto k = gui.focused();
    return k ? gui.controlAreas()[*k].rect : fw::Rect{};
  }
  int rings() const {
    int n = 0;
    for (const fw::DrawCmd& c : gui.drawList()) n += c.path == "ring";
    return n;
  }
};

// Left out of the focus: a scroll view itself, a control scrolled out of its view, a tap-anywhere
// area over the whole display, and everything drawn before a full-screen picture.
TEST(GuiFocus, TakenOnlyByControlsInSightAndAboveTheLastMask) {
  Screen s;
  s.body = [&] {
    s.gui.button({100, 100, 50, 50}, "", s.style);  // under the mask
    s.gui.drawPicture({0, 0, 2048, 1536}, "mask");
    s.gui.button({0, 0, 2048, 1536}, "", s.style);  // tap anywhere
    s.gui.beginScrollView({500, 500, 200, 200}, {}, {0, 0, 200, 2000});
    s.gui.button({0, 0, 200, 100}, "", s.style);     // in sight
    s.gui.button({0, 1000, 200, 100}, "", s.style);  // scrolled out
    s.gui.endScrollView();
    s.gui.button({900, 100, 50, 50}, "", s.style);
  };
  s.frame();
  ASSERT_EQ(s.gui.focusOrder().size(), 2u);
  EXPECT_EQ(s.gui.controlAreas()[s.gui.focusOrder()[0]].rect, (fw::Rect{900, 100, 50, 50})) << "the upper row first";
  EXPECT_EQ(s.gui.controlAreas()[s.gui.focusOrder()[1]].rect, (fw::Rect{500, 500, 200, 100}));
}

// No ring until a key moves the focus; then one, standing out of the control on every side; the
// focus stays on its control when the controls before it go, and Enter presses it.
TEST(GuiFocus, TheRingFollowsItsControlAndEnterPressesIt) {
  Screen s;
  bool first = true;
  int pressed = 0;
  s.body = [&] {
    if (first) s.gui.button({100, 100, 50, 50}, "", s.style);
    if (s.gui.button({300, 100, 50, 50}, "", s.style)) ++pressed;
    s.gui.button({500, 100, 50, 50}, "", s.style);
  };
  s.frame();
  EXPECT_EQ(s.rings(), 0);
  s.key(fw::Key::Enter);
  EXPECT_EQ(pressed, 0) << "Enter with no focus presses nothing";
  s.key(fw::Key::Tab);
  s.key(fw::Key::Tab);
  EXPECT_EQ(s.focusedRect(), (fw::Rect{300, 100, 50, 50}));
  ASSERT_EQ(s.rings(), 1);
  const fw::DrawCmd& ring = s.gui.drawList().back();
  EXPECT_EQ(ring.path, "ring") << "drawn last, over everything";
  EXPECT_LT(ring.rect.x, 300);
  EXPECT_GT(ring.rect.x + ring.rect.w, 350);
  first = false;
  s.frame();
  EXPECT_EQ(s.focusedRect(), (fw::Rect{300, 100, 50, 50})) << "the same control, not the same place in the order";
  s.key(fw::Key::Enter);
  EXPECT_EQ(pressed, 1);
  s.key(fw::Key::Space);
  EXPECT_EQ(pressed, 2);
}

// A key press while the pointer holds another control's press does not steal it.
TEST(GuiFocus, EnterWaitsWhileAPointerPressIsHeld) {
  Screen s;
  int a = 0, b = 0;
  s.body = [&] {
    if (s.gui.button({100, 100, 50, 50}, "", s.style)) ++a;
    if (s.gui.button({300, 100, 50, 50}, "", s.style)) ++b;
  };
  s.frame();
  s.key(fw::Key::ShiftTab);  // the last control
  s.frame({fwtest::down({120, 120})});
  s.key(fw::Key::Enter);
  s.frame({fwtest::up({120, 120})});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

// What a control can ask of the focus: none at all, Up and Down pressing its own places, the ring
// drawn onto it; and the presses the focus makes are marked and counted as its own.
TEST(GuiFocus, AControlCanRefuseItTurnWithUpAndDownOrTakeTheRing) {
  Screen s;
  bool take = false;
  std::vector<std::pair<fw::Vec2, bool>> downs;  // where presses went down, and whether by the focus
  s.body = [&] {
    if (s.gui.event() == fw::EventType::MouseDown) downs.push_back({s.gui.mouse(), s.gui.pressByFocus()});
    s.gui.button({0, 240, 2048, 1000}, "", s.style);  // a guard over most of the screen
    s.gui.skipFocus();
    s.gui.focusStop({100, 300, 200, 200});
    s.gui.turnsWith({150, 200, 100, 50}, {150, 550, 100, 50});
    s.gui.button({600, 300, 100, 100}, "", s.style);
    if (take) s.gui.takeFocus();
  };
  s.frame();
  ASSERT_EQ(s.gui.focusOrder().size(), 2u) << "the guard takes no focus";
  s.key(fw::Key::Tab);
  ASSERT_EQ(s.focusedRect(), (fw::Rect{100, 300, 200, 200}));
  s.key(fw::Key::Down);
  s.key(fw::Key::Up);
  EXPECT_EQ(s.focusedRect(), (fw::Rect{100, 300, 200, 200})) << "Up and Down turn it, the ring stays";
  s.key(fw::Key::Enter);
  const std::vector<std::pair<fw::Vec2, bool>> byKeys = {{{200, 575}, true}, {{200, 225}, true}, {{200, 400}, true}};
  EXPECT_EQ(downs, byKeys);
  EXPECT_EQ(s.gui.focusPresses(), 3u);

  take = true;
  s.frame();
  EXPECT_EQ(s.focusedRect(), (fw::Rect{600, 300, 100, 100})) << "the ring goes where it is asked";
  take = false;
  s.key(fw::Key::Left);
  EXPECT_EQ(s.focusedRect(), (fw::Rect{100, 300, 200, 200})) << "taken once: the keys move it on";
  downs.clear();
  s.frame({fwtest::down({650, 350})});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_FALSE(downs[0].second) << "a pointer press is not the focus's";
}

}  // namespace
