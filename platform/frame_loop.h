// One frame of the app, in the same order on every backend:
//   1. the backend has advanced the clock and gathered this frame's touches and GUI events;
//   2. the frame step;
//   3. deferred tasks and timers whose wait is over;
//   4. for each GUI event: a layout pass, then the event's own pass (pointer down also calls the
//      pointer-down hook first); a key goes to the GUI's focus, and Enter or Space on a focused
//      control runs as a pointer press and release at its centre (Up or Down on a control that
//      turns with them, at the place it gave), marked as made by the focus;
//   5. a layout pass and a repaint pass, whose draw list the backend then renders.
// Video events are raised by the backend before step 2.
#pragma once

#include <vector>

#include "platform/gui.h"
#include "platform/tasks.h"

namespace fw {

class App {
 public:
  virtual ~App() = default;
  virtual void awake() = 0;       // the creation hook, right after construction
  virtual void startUp() = 0;     // once before the first frame
  virtual void frameStep() = 0;   // once per frame
  virtual void guiPass() = 0;     // once per GUI event
  virtual void pointerDown() = 0; // the pointer went down over the host object
};

inline void runEventPasses(App& app, Gui& gui, const GuiEvent& e, Vec2 displaySize) {
  if (e.type == EventType::MouseDown) app.pointerDown();
  gui.beginPass({EventType::Layout, e.pointer, {}}, displaySize);
  app.guiPass();
  gui.endPass();
  gui.beginPass(e, displaySize);
  app.guiPass();
  gui.endPass();
}

inline void runFrame(App& app, Gui& gui, Tasks& tasks, const std::vector<GuiEvent>& events, Vec2 pointer,
                     Vec2 displaySize) {
  app.frameStep();
  tasks.runDue();
  for (const GuiEvent& given : events) {
    const std::optional<GuiEvent> through = gui.throughSwitch(given);
    if (!through) continue;
    const GuiEvent& e = *through;
    if (e.type != EventType::KeyDown) {
      runEventPasses(app, gui, e, displaySize);
      continue;
    }
    if (const auto at = gui.keyDown(e.key)) {
      runEventPasses(app, gui, {EventType::MouseDown, *at, {}, Key::Tab, true}, displaySize);
      runEventPasses(app, gui, {EventType::MouseUp, *at, {}, Key::Tab, true}, displaySize);
    }
  }
  gui.beginPass({EventType::Layout, pointer, {}}, displaySize);
  app.guiPass();
  gui.endPass();
  gui.beginPass({EventType::Repaint, pointer, {}}, displaySize);
  app.guiPass();
  gui.endPass();
}

}  // namespace fw
