// The deterministic backend used by tests and benchmarks. Implements every platform service, in the
// order of fw::Platform:
//   gui        the immediate-mode GUI core; the draw list of the latest repaint pass is the
//              recording renderer (which picture, text and style was drawn where, in which order,
//              with which colour and alpha)
//   resources  pictures, sheets and clips made up by path (FakeLoader)
//   sound      channels on the manual clock (FakeSound)
//   video      clips prepared, played and ended by the test (FakeVideo)
//   scene      a scene graph holding the objects the app requires
//   world      the tracing world
//   widgets    the retained widget layer
//   input      scripted pointer, touches, focus keys and back key
//   clock      a manual clock (SteppedClock)
//   tasks      deferred tasks
//   random     seeded by the test
//   files      a temporary folder with injectable faults (FakeFiles)
//   web        requests recorded and answered by the test (FakeWeb)
//   links      recorded (FakeLinks)
//   analytics  recorded (FakeAnalytics)
//   device     display size and model as set, log lines of every level kept (FakeDevice)
//   settings   set by the test
//   history    rows kept in memory (MemoryHistory)
// and the frame loop run exactly as the real backend runs it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_history.h"
#include "platform/fake/fake_resources.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_sound.h"
#include "platform/fake/fake_video.h"
#include "platform/frame_loop.h"
#include "platform/platform.h"

namespace fw::fake {

class FakePlatform {
 public:
  explicit FakePlatform(std::uint32_t seed = 1);
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  Platform services();

  // Adds the scene objects the app requires ("VideoManager", "homeTemp", the four tracing objects,
  // "buttonClick"); done by the constructor.
  void addRequiredSceneObjects();

  // --- Frames -----------------------------------------------------------------------------------
  // Runs one frame of `app`: advances the clock, turns the scripted input into touches and GUI
  // events, then the frame step, the tasks and the GUI passes in the real loop's order.
  void step(App& app, double seconds = 1.0 / 60.0);
  void steps(App& app, int frames, double seconds = 1.0 / 60.0);
  void runFor(App& app, double seconds, double frame = 1.0 / 60.0);

  // --- Scripted input, applied at the next step ----------------------------------------------------
  // Positions in display pixels (origin top left) ...
  void pointerDownAt(Vec2 display);
  void pointerMoveTo(Vec2 display);
  void pointerUpAt(Vec2 display);
  void back() { pendingBack_ = true; }
  // A key for the GUI's focus (Tab, the arrows, Enter, Space).
  void key(Key k) { pending_.push_back({EventType::KeyDown, pointer_, {}, k}); }
  // ... or in design units, through the canvas fit of the design canvas.
  Vec2 designToDisplay(Vec2 design) const;
  // A tap: press and release in two frames at the same point (design units).
  void tap(App& app, Vec2 design);

  // --- The recording renderer ----------------------------------------------------------------------
  const DrawList& drawn() const { return gui.drawList(); }
  const DrawCmd* findPicture(const std::string& path) const;
  const DrawCmd* findText(const std::string& wanted) const;
  // Centre of a recorded command in display pixels.
  static Vec2 centreOnDisplay(const DrawCmd& cmd);

  // --- Services ------------------------------------------------------------------------------------
  SteppedClock clock;
  FakeLoader loader;
  FakeTextMeasurer text;
  ResourceStore resources{loader};
  Gui gui{resources, text};
  FakeSound sound{clock, 6};
  FakeVideo video;
  SceneGraph scene;
  World2D world;
  WidgetLayer widgets;
  InputState input;
  FakeWeb web;
  Tasks tasks{clock, web};
  SeededRandom random;
  FakeFiles files;
  FakeLinks links;
  FakeAnalytics analytics;
  FakeDevice device;
  Settings settings;
  MemoryHistory history;

 private:
  MouseTouch mouse_;
  std::vector<GuiEvent> pending_;
  Vec2 pointer_;
  bool held_ = false;
  bool pendingBack_ = false;
};

}  // namespace fw::fake
