// The GUI core: button behaviour, passive controls, layout rows, groups and scroll views.
#include <gtest/gtest.h>

#include "platform/fake/fake_resources.h"
#include "platform/gui.h"
#include "support/gui_driver.h"

namespace {

using fwtest::down;
using fwtest::drag;
using fwtest::up;

using fwtest::GuiFixture;

// The behaviour table of a button, frame by frame.
TEST(Button, BehaviourTable) {
  // The rectangle covers 100 to 200 on both axes, so (150, 150) is inside it while (10, 10) and
  // (300, 300) are outside.
  const fw::Rect r{100, 100, 100, 100};
  const struct {
    const char* name;
    std::vector<fw::GuiEvent> events;
    int clicks;
  } cases[] = {
      {"press and release inside", {down({150, 150}), up({150, 150})}, 1},
      {"drag out and back in", {down({150, 150}), drag({300, 300}), drag({150, 150}), up({150, 150})}, 1},
      {"release outside", {down({150, 150}), drag({300, 300}), up({300, 300})}, 0},
      {"press elsewhere, release inside", {down({10, 10}), up({150, 150})}, 0},
  };
  for (const auto& c : cases) {
    // A new fixture for each case, so that no press or hot control is carried over from the case
    // before.
    GuiFixture g;
    int clicks = 0;
    fwtest::passes(g.gui, g.display, c.events, [&] {
      if (g.gui.button(r, "", g.style)) ++clicks;
    });
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // 0 means that no control holds the press. The release has to let go of it even when it lands
    // outside the button and counts no click.
    EXPECT_EQ(g.gui.hotControl(), 0) << c.name;
  }
}

// Both rectangles contain (150, 150), so the order of the calls decides: the button called first
// takes the press. Where controls overlap, the one that should win has to be called first.
TEST(Button, EarlierControlTakesThePressUnderALaterOverlay) {
  GuiFixture g;
  int first = 0, second = 0;
  fwtest::passes(g.gui, g.display, {down({150, 150}), up({150, 150})}, [&] {
    if (g.gui.button({100, 100, 100, 100}, "", g.style)) ++first;
    if (g.gui.button({0, 0, 400, 400}, "", g.style)) ++second;
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(Button, ClickLandsThroughTheMatrixInDesignUnits) {
  GuiFixture g;
  int clicks = 0;
  // Half-size display with an offset: design (150, 150) is display (60 + 75, 75).
  fwtest::passes(g.gui, {1084, 768}, {down({135, 75}), up({135, 75})}, [&] {
    // The scale applies first and the offset after it. In the other order the press at display x
    // 135 would map back to 135 / 0.5 - 60 = 210, past the button's right edge at 200.
    g.gui.setMatrix(fw::Affine::translate({60, 0}) * fw::Affine::scale({0.5f, 0.5f}));
    if (g.gui.button({100, 100, 100, 100}, "", g.style)) ++clicks;
  });
  EXPECT_EQ(clicks, 1);
}

TEST(Layout, RowReadsBackZeroDuringLayoutAndMeasuredAfter) {
  GuiFixture g;
  g.style.fontSize = 100;  // the fake measures 50 design units per character
  std::vector<fw::Rect> seenInLayout, seenAfter;
  // The body runs for the layout pass and again for the repaint, and the event tells which of the
  // two lists a rectangle belongs to.
  auto body = [&] {
    const bool layout = g.gui.event() == fw::EventType::Layout;
    g.gui.beginArea({0, 1363, 2048, 194});
    g.gui.beginHorizontal();
    // This flexible space and the one after the words split what the row leaves over, (2048 - 680)
    // / 2 = 684 each, which is what centres it.
    g.gui.flexibleSpace();
    for (const char* word : {"The", "cat", "ran."}) {
      g.gui.space(60);
      g.gui.layoutButton(word, g.style);
      (layout ? seenInLayout : seenAfter).push_back(g.gui.lastRect());
    }
    g.gui.flexibleSpace();
    g.gui.endHorizontal();
    g.gui.endArea();
  };
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, body);
  ASSERT_EQ(seenInLayout.size(), 3u);
  for (const fw::Rect& r : seenInLayout) EXPECT_EQ(r, fw::Rect{});
  ASSERT_EQ(seenAfter.size(), 3u);
  // Row [60, 150, 60, 150, 60, 200] = 680 wide, centred in 2048: starts at 684.
  EXPECT_FLOAT_EQ(seenAfter[0].x, 744);
  // Three characters of 50 make 150. The second word then starts at 744 + 150 + 60 = 954 and the
  // third at 954 + 150 + 60 = 1164.
  EXPECT_FLOAT_EQ(seenAfter[0].w, 150);
  EXPECT_FLOAT_EQ(seenAfter[1].x, 954);
  EXPECT_FLOAT_EQ(seenAfter[2].x, 1164);
  EXPECT_FLOAT_EQ(seenAfter[2].w, 200);
}

TEST(Layout, FixedWidthBoxesCentreLikeTheAnswerRow) {
  GuiFixture g;
  std::vector<float> xs;
  const int n = 3;  // box k at (2048 - (175 n - 10)) / 2 + 175 k
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, [&] {
    g.gui.beginArea({0, 1343, 2048, 157});
    g.gui.beginHorizontal();
    g.gui.flexibleSpace();
    for (int k = 0; k < n; ++k) {
      g.gui.layoutLabel("a", g.style, {165, 157});
      // The space after the third box does not count: the row is 3 * 165 + 2 * 10 = 515 wide, not
      // 525, so the first box starts at 766.5 and not at 761.5.
      g.gui.space(10);
      if (g.gui.event() != fw::EventType::Layout) xs.push_back(g.gui.lastRect().x);
    }
    g.gui.flexibleSpace();
    g.gui.endHorizontal();
    g.gui.endArea();
  });
  ASSERT_EQ(xs.size(), 3u);
  for (int k = 0; k < n; ++k) EXPECT_FLOAT_EQ(xs[k], (2048.0f - (175.0f * n - 10.0f)) / 2.0f + 175.0f * static_cast<float>(k));
}

// Loose controls and rows stack downwards, each with its vertical margins; in a row, adjacent margins
// collapse to the larger, a fixed space after the last control is dropped and the flexible space
// takes what is left of the width.
TEST(Layout, RowsAndLooseControlsStackWithTheirMargins) {
  GuiFixture g;
  // Left, right, top, bottom: the first control lands at x = 5, y = 10.
  g.style.margin = {5, 7, 10, 20};
  std::vector<fw::Rect> rects;
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, [&] {
    auto control = [&](fw::LayoutOptions size) {
      g.gui.layoutLabel("", g.style, size);
      if (g.gui.event() != fw::EventType::Layout) rects.push_back(g.gui.lastRect());
    };
    g.gui.beginArea({0, 0, 1000, 1000});
    control({100, 50});  // then y = 10 + 50 + 20
    g.gui.space(30);
    g.gui.beginHorizontal();
    g.gui.flexibleSpace();
    // The flexible space gets 1000 - 319 = 681, so this control starts at 681 + 5 = 686. The next
    // starts at 686 + 200 + 7 = 893, the gap being the larger of the margins 7 and 5.
    control({200, 40});
    control({100, 60});
    g.gui.space(25);
    g.gui.endHorizontal();  // 5 + 200 + 7 + 100 + 7 = 319 wide, 90 high
    // The row begins at 80 + 30 = 110 and ends at 200. Vertical margins add up instead of
    // collapsing, so this control's own 10 puts it at y = 210.
    control({10, 10});
    g.gui.endArea();
  });
  const std::vector<fw::Rect> expected{{5, 10, 100, 50}, {686, 120, 200, 40}, {893, 120, 100, 60}, {5, 210, 10, 10}};
  EXPECT_EQ(rects, expected);
}

TEST(ScrollView, DragScrollsAndClampsToTheContent) {
  GuiFixture g;
  fw::Vec2 pos{0, 0};
  auto body = [&] {
    // The caller keeps the position: what one pass returns has to be handed to the next, or the
    // scrolling would be lost.
    pos = g.gui.beginScrollView({0, 0, 1000, 500}, pos, {0, 0, 1000, 1500});
    g.gui.endScrollView();
  };
  fwtest::passes(g.gui, g.display, {down({500, 400}), drag({500, 300}, {0, -100}), drag({500, 200}, {0, -100})}, body);
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, body);
  EXPECT_FLOAT_EQ(pos.y, 200);
  // There is no new press here: the drag goes on with the one begun in the first batch.
  fwtest::passes(g.gui, g.display, {drag({500, 0}, {0, -5000}), up({500, 0})}, body);
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, body);
  // The furthest position is content less view, 1500 - 500 = 1000, however far the drag goes.
  EXPECT_FLOAT_EQ(pos.y, 1000);
}

TEST(ScrollView, ContentIsOffsetAndClipped) {
  GuiFixture g;
  g.loader.addPicture("p", 10, 10);
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, [&] {
    g.gui.beginScrollView({100, 0, 1000, 500}, {0, 300}, {100, 0, 1000, 1500});
    g.gui.drawPicture({100, 400, 50, 50}, "p");
    g.gui.endScrollView();
  });
  ASSERT_EQ(g.gui.drawList().size(), 1u);
  // Scrolled by 300, content y 400 is drawn at 100; x stays, because the view and its content both
  // begin at 100.
  EXPECT_EQ(g.gui.drawList()[0].rect, (fw::Rect{100, 100, 50, 50}));
  EXPECT_EQ(g.gui.drawList()[0].clip, (fw::Rect{100, 0, 1000, 500}));
}

TEST(Draw, RecordsColourAndRotationAboutAPivot) {
  GuiFixture g;
  g.loader.addPicture("p", 10, 10);
  fwtest::passes(g.gui, g.display, {fwtest::repaint()}, [&] {
    g.gui.setColor({1, 1, 1, 0.5f});
    // The pivot is the centre of the picture below, which spans 100 to 300, so the turn must leave
    // that point where it is.
    g.gui.rotateAroundPivot(90, {200, 200});
    g.gui.drawPicture({100, 100, 200, 200}, "p");
    g.gui.drawPicture({0, 0, 1, 1}, "missing");  // nothing, and no error
  });
  ASSERT_EQ(g.gui.drawList().size(), 1u);
  const fw::DrawCmd& c = g.gui.drawList()[0];
  EXPECT_EQ(c.color.a, 0.5f);
  const fw::Vec2 centre = c.transform.apply({200, 200});
  EXPECT_NEAR(centre.x, 200, 1e-3);
  EXPECT_NEAR(centre.y, 200, 1e-3);
  EXPECT_NEAR(c.transform.rotationDegrees(), 90, 1e-3);
}

}  // namespace
