// The 2D world of the letter-tracing view: hit shapes built from picture outlines, a hit test with a
// fixed priority, polylines drawn with a material colour, and the screen-to-world conversion of the
// orthographic main camera. The shapes belong to scene objects of the scene graph.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene.h"

namespace fw {

struct HitShape {
  SceneObject* object = nullptr;  // the owner; its tag decides the priority
  std::vector<Vec2> polygon;      // world units, closed
  bool enabled = true;
};

struct Material {
  Color color{1, 0, 0, 1};
};

struct Polyline {
  std::vector<Vec3> points;
  std::shared_ptr<Material> material;
  float width = 0.1f;
  bool shown = true;
};

class World2D {
 public:
  HitShape& addShape(SceneObject* owner, std::vector<Vec2> polygon);
  std::deque<HitShape>& shapes() { return shapes_; }
  // The shape under `p` by priority: tag "TracingPoint", then "Letter", then "dummy", then
  // "Background"; shapes with another tag, disabled ones and those of hidden objects are ignored.
  HitShape* hitTest(Vec2 p);

  Polyline& addLine(std::shared_ptr<Material> material, float width);
  void clearLines() { lines_.clear(); }
  std::deque<Polyline>& lines() { return lines_; }

  // Display pixels (origin top left) to world units through the orthographic camera.
  static Vec2 screenToWorld(Vec2 screen, Vec2 displaySize, const Camera& camera);

 private:
  std::deque<HitShape> shapes_;
  std::deque<Polyline> lines_;
};

}  // namespace fw
