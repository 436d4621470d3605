// The primary pointer's edges, computed once per frame for components that need "went down this
// frame" and "went up this frame".
#include <gtest/gtest.h>

#include <functional>

#include "platform/input.h"

namespace {

using fw::InputState;
using fw::MouseTouch;

// Feeds presses, moves and releases to a MouseTouch and checks what endFrame writes into the
// InputState. Both objects live through two frames, so an edge must vanish in the second while a
// held press remains. The pointer counts y from the top and touches count it from the bottom,
// using the display height given to endFrame.
TEST(PointerEdges, EachEdgeLastsExactlyTheFrameItHappenedIn) {
  const struct Case {
    const char* name;
    std::function<void(MouseTouch&)> frame1, frame2;
    bool down1, up1, held1, down2, up2, held2;
    std::size_t touches1;
  } cases[] = {
      {"press, then hold", [](MouseTouch& m) { m.down({10, 20}); }, [](MouseTouch&) {}, true, false, true, false,
       false, true, 1},
      {"press, then release", [](MouseTouch& m) { m.down({10, 20}); }, [](MouseTouch& m) { m.up({12, 20}); }, true,
       false, true, false, true, false, 1},
      {"tap within one frame", [](MouseTouch& m) { m.down({10, 20}); m.up({10, 20}); }, [](MouseTouch&) {}, true,
       true, false, false, false, false, 1},
      {"emulated mouse of a touch screen: edges, no second touch",
       [](MouseTouch& m) { m.down({10, 20}, false); }, [](MouseTouch& m) { m.up({10, 20}, false); }, true, false,
       true, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseTouch m;
    InputState s;
    c.frame1(m);
    m.endFrame(100, s);
    EXPECT_EQ(s.pointer.wentDown, c.down1);
    EXPECT_EQ(s.pointer.wentUp, c.up1);
    EXPECT_EQ(s.pointer.held, c.held1);
    EXPECT_EQ(s.touches.size(), c.touches1);
    // Only the touch list is emptied by hand. The edge flags stay as they were, so the second
    // endFrame itself has to turn off those of the first.
    s.touches.clear();
    c.frame2(m);
    m.endFrame(100, s);
    EXPECT_EQ(s.pointer.wentDown, c.down2);
    EXPECT_EQ(s.pointer.wentUp, c.up2);
    EXPECT_EQ(s.pointer.held, c.held2);
  }
}

TEST(PointerEdges, PositionFollowsMovesInDisplayPixelsFromTheTop) {
  MouseTouch m;
  InputState s;
  m.down({10, 20});
  m.move({30, 40});
  m.endFrame(100, s);
  EXPECT_EQ(s.pointer.position, (fw::Vec2{30, 40}));
  // A press and a move within one frame make a single touch, at the latest position: with a height
  // of 100, y 40 becomes 60.
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].position, (fw::Vec2{30, 60}));  // touches count from the bottom
}

}  // namespace
