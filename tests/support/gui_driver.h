// Runs GUI passes by hand, for testing widgets without a whole app: each event gets a layout pass
// and its own pass, as the frame loop does.
#pragma once

#include <functional>
#include <vector>

#include "platform/fake/fake_resources.h"
#include "platform/fake/fake_services.h"
#include "platform/gui.h"

namespace fwtest {

inline void passes(fw::Gui& gui, fw::Vec2 display, const std::vector<fw::GuiEvent>& events,
                   const std::function<void()>& body) {
  for (const fw::GuiEvent& e : events) {
    gui.beginPass({fw::EventType::Layout, e.pointer, {}}, display);
    body();
    gui.endPass();
    gui.beginPass(e, display);
    body();
    gui.endPass();
  }
}

// A GUI core on fake resources and text, with a plain style and a 2048 x 1536 display.
struct GuiFixture {
  fw::fake::FakeLoader loader;
  fw::fake::FakeTextMeasurer text;
  fw::ResourceStore resources{loader};
  fw::Gui gui{resources, text};
  fw::Style style;
  fw::Vec2 display{2048, 1536};
};

inline fw::GuiEvent down(fw::Vec2 p) { return {fw::EventType::MouseDown, p, {}}; }
inline fw::GuiEvent drag(fw::Vec2 p, fw::Vec2 d = {}) { return {fw::EventType::MouseDrag, p, d}; }
inline fw::GuiEvent up(fw::Vec2 p) { return {fw::EventType::MouseUp, p, {}}; }
inline fw::GuiEvent repaint(fw::Vec2 p = {}) { return {fw::EventType::Repaint, p, {}}; }

}  // namespace fwtest
