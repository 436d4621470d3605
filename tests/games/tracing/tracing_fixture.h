// An app on the fake backend with a small tracing scene, and a finger that moves in world units.
//
// Letter "a" (a 4 x 4 opaque picture around the origin) has checkpoints 1 (-1, 0), 2 (0, 0),
// 3 (1, 0), the dot 4 (0, 1.5) and 5 (1, -1.5), and three strokes: [1, 2, 3] and the dot [4] of
// priority 1, then [3, 5] of priority 2. A "dummy" band lies right of it (x 2 to 3.5), "Background"
// everywhere. Its big-letters content (child 0) and small one (child 3) hold the same checkpoints;
// child 4 is its direction arrow, at (-0.5, 0) for the first stroke and (1, -0.75) for the third;
// the hand waits for the first stroke at (-0.75, -0.25), for the others on their first checkpoint.
// Letter "b" has the one stroke [1, 2]. The camera shows 10 world units over the display height.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/scene_description.h"
#include "support/app_fixture.h"

namespace fwtest {

inline std::string tracingPoints(const std::string& prefix) {
  auto point = [&](int i, float x, float y, bool single) {
    return "{\"name\": \"" + prefix + "_p" + std::to_string(i) + "\", \"tag\": \"TracingPoint\", \"localPosition\": [" +
           std::to_string(x) + ", " + std::to_string(y) + ", -1], \"data\": {\"index\": " + std::to_string(i) +
           ", \"single_touch\": " + (single ? "true" : "false") +
           ", \"polygon\": [[-0.3, -0.3], [0.3, -0.3], [0.3, 0.3], [-0.3, 0.3]]}}";
  };
  return point(1, -1, 0, false) + ", " + point(2, 0, 0, false) + ", " + point(3, 1, 0, false) + ", " +
         point(4, 0, 1.5f, true) + ", " + point(5, 1, -1.5f, false) + ", {\"name\": \"" + prefix +
         "_dummy\", \"tag\": \"dummy\", \"data\": {\"polygon\": [[2, -1], [3.5, -1], [3.5, 1], [2, 1]]}}";
}

inline std::string tracingScene() {
  return R"({
  "camera": {"orthographic": true, "orthographicSize": 5, "localPosition": [0, 0, -10]},
  "pixelsPerUnit": 100,
  "objects": [
    {"name": "Background", "tag": "Background", "data": {"polygon": [[-20, -20], [20, -20], [20, 20], [-20, 20]]}},
    {"name": "Hand", "picture": "UI/gameplay/hand", "localPosition": [0, 0, -6]},
    {"name": "Letters", "shown": false,
     "data": {"letters": ["a_letter", "b_letter"], "lineTemplate": "lineTemplate",
              "circlePointTemplate": "circlePointTemplate", "hand": "Hand", "showCursor": true,
              "guideSheet": "UI/gameplay/dotted", "cheeringSound": "Sounds/tracing/cheering",
              "positiveSound": "Sounds/tracing/positive", "wrongSound": "Sounds/tracing/wrong"},
     "children": [
       {"name": "a_letter", "tag": "Letter", "shown": false, "picture": "UI/gameplay/Letters/Expanded/a",
        "data": {"parts": [{"order": [1, 2, 3], "priority": 1, "arrow": {"x": -0.5, "y": 0}, "hand": {"x": -0.75, "y": -0.25}}, {"order": [4], "priority": 1},
                           {"order": [3, 5], "priority": 2, "arrow": {"x": 1, "y": -0.75}}]},
        "children": [
          {"name": "a_on", "children": [)" +
         tracingPoints("a_on") + R"(]},
          {"name": "a_guide", "picture": "UI/gameplay/dotted/a1", "localPosition": [0, 0, -10]},
          {"name": "a_outline", "picture": "UI/gameplay/Letters/Expanded/a", "localPosition": [0, 0, 0.5]},
          {"name": "a_off", "shown": false, "children": [)" +
         tracingPoints("a_off") + R"(]},
          {"name": "a_arrow", "shown": false, "data": {"sheet": "UI/gameplay/strokeArrows"}}]},
       {"name": "b_letter", "tag": "Letter", "shown": false, "picture": "UI/gameplay/Letters/Expanded/b",
        "data": {"parts": [{"order": [1, 2], "priority": 1}]},
        "children": [
          {"name": "b_on", "children": [)" +
         tracingPoints("b_on") + R"(]},
          {"name": "b_guide", "picture": "UI/gameplay/dotted/b1", "localPosition": [0, 0, -10]},
          {"name": "b_outline"},
          {"name": "b_off", "shown": false}]},
       {"name": "lineTemplate", "tag": "LineRenderer", "shown": false,
        "data": {"width": 0.3, "material": {"color": [255, 0, 0, 255]},
                 "colors": [[0, 255, 0, 255], [0, 0, 255, 255]]}},
       {"name": "circlePointTemplate", "shown": false, "picture": "UI/gameplay/dot", "data": {"size": 0.3}}]}
  ]
})";
}

// Puts a scene description in place of the fake's bare tracing objects and builds its world.
inline void loadTracingScene(fw::fake::FakePlatform& fake, const std::string& json) {
  for (const char* name : {"Hand", "Letters", "Background"})
    if (fw::SceneObject* o = fake.scene.find(name)) o->destroyed = true;
  const fw::SceneDescription d = fw::parseSceneDescription(json, "tracing-scene.json", fake.scene, fake.widgets);
  fake.world.pixelsPerUnit = d.pixelsPerUnit;
  fake.world.addSceneShapes(fake.scene);
}

// World position of each shown checkpoint of `letter`, by number; dots left out unless `withDots`.
inline std::map<int, fw::Vec2> checkpointPlaces(const WritingHandler& h, fw::SceneObject& letter, bool withDots = true) {
  std::map<int, fw::Vec2> out;
  std::vector<fw::SceneObject*> stack(letter.children.begin(), letter.children.end());
  while (!stack.empty()) {
    fw::SceneObject* o = stack.back();
    stack.pop_back();
    if (!fw::shownInWorld(o)) continue;
    if (const TracingPoint* p = h.pointOf(o); p && (withDots || !p->single_touch)) {
      const fw::Vec3 w = fw::worldPlacement(o).position;
      out[p->index] = {w.x, w.y};
    }
    stack.insert(stack.end(), o->children.begin(), o->children.end());
  }
  return out;
}

// A finger on the display, placed in world units through the orthographic camera; every press,
// move step and release is one frame of `app`.
struct Finger {
  fw::fake::FakePlatform& fake;
  fw::App& app;
  fw::Vec2 at;
  float spacing = 0.15f;  // world units a frame while moving

  fw::Vec2 toDisplay(fw::Vec2 w) {
    const fw::Camera& c = fake.scene.mainCamera();
    const fw::Vec2 size = fake.device.size;
    const float perUnit = size.y / (2 * c.orthographicSize);
    return {size.x * 0.5f + (w.x - c.localPosition.x) * perUnit, size.y * 0.5f - (w.y - c.localPosition.y) * perUnit};
  }
  void press(fw::Vec2 w) {
    at = w;
    fake.pointerDownAt(toDisplay(w));
    fake.step(app);
  }
  void moveTo(fw::Vec2 w) {
    const float d = std::hypot(w.x - at.x, w.y - at.y);
    const int n = std::max(1, static_cast<int>(std::ceil(d / spacing)));
    const fw::Vec2 from = at;
    for (int i = 1; i <= n; ++i) {
      at = from + (w - from) * (static_cast<float>(i) / static_cast<float>(n));
      fake.pointerMoveTo(toDisplay(at));
      fake.step(app);
    }
  }
  void release() {
    fake.pointerUpAt(toDisplay(at));
    fake.step(app);
  }
  void stroke(const std::vector<fw::Vec2>& points) {
    press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) moveTo(points[i]);
    release();
  }
  void tap(fw::Vec2 w) {
    press(w);
    release();
  }
};

struct TracingFixture : AppFixture {
  TracingFixture() {
    for (const char* stem : {"a", "b", "aU"}) {
      fake.loader.addPicture(std::string("UI/gameplay/Letters/Expanded/") + stem, 400, 400);
      fake.loader.addPicture(std::string("UI/gameplay/Letters/Shrinked/") + stem, 300, 300);
    }
    fake.loader.addSheet("UI/gameplay/dotted", {"a1", "a2", "a3", "b1"});
    fake.loader.addSheet("UI/gameplay/strokeArrows", {"a1", "a3"});
    fake.loader.addPicture("UI/gameplay/indicator", 72, 44);
    for (const char* clip : {"Sounds/tracing/cheering", "Sounds/tracing/positive", "Sounds/tracing/wrong"})
      fake.loader.addClip(clip, 0.5);
    loadTracingScene(fake, tracingScene());
    start();
    ui.currentScreenName = "gamescene";
    ui.gamescene_points[0][0][0] = "ab";
    for (fw::SceneObject* o : {ui.hand, ui.letters, ui.background}) o->shown = true;  // the tracing view is open
  }

  WritingHandler& handler() { return ui.tracingComponent(); }
  std::vector<TracingPart>& parts(int letter) { return handler().partsOf(handler().letters[static_cast<std::size_t>(letter)]); }

  // The finger, one frame a step.
  void press(fw::Vec2 w) { finger.press(w); }
  void moveTo(fw::Vec2 w) { finger.moveTo(w); }
  void release() { finger.release(); }
  void stroke(const std::vector<fw::Vec2>& points) { finger.stroke(points); }
  void tapAt(fw::Vec2 w) { finger.tap(w); }

  // One-shot sounds played so far, as "positive 0.30".
  std::vector<std::string> oneShots() const {
    std::vector<std::string> out;
    for (const std::string& line : fake.sound.log)
      if (line.rfind("oneshot Sounds/tracing/", 0) == 0) out.push_back(line.substr(23));
    return out;
  }

  Finger finger{fake, ui, {}, 0.15f};
};

// Checkpoint places of letter "a".
inline constexpr fw::Vec2 kP1{-1, 0}, kP2{0, 0}, kP3{1, 0}, kP4{0, 1.5f}, kP5{1, -1.5f};

}  // namespace fwtest
