// The 2D world of the letter-tracing view: hit shapes of scene objects (from a polygon in the scene
// description, or built from the outline of a picture's alpha), a point hit test that returns one
// shape by a fixed priority, polylines with dots drawn in a material colour that lines made from one
// template share, and the screen-to-world conversion of the orthographic main camera.
//
// World units, y up. A shape's rings lie around its object's world position; the object's scale is
// not applied to a polygon from the scene description (it is to a picture's outline, which is sized
// like the drawn picture). Shapes count only while their object and every ancestor are shown.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace fw {

struct HitShape {
  SceneObject* object = nullptr;        // the owner; its tag decides the priority
  std::vector<std::vector<Vec2>> rings;  // closed rings; a point they wind around (non-zero) is in
  Rect bounds;                           // of every ring, for a quick rejection
  bool fromPicture = false;              // built from the object's picture
};

// Shared by every line made from one template and by the dots on those lines.
struct Material {
  Color color{1, 0, 0, 1};
};

// A small picture at a point of a line, drawn in the line's material colour.
struct Dot {
  Vec3 position;
  std::string picture;
  float size = 0.1f;  // world units, width and height
  std::shared_ptr<Material> material;
};

struct Polyline {
  std::string tag = "LineRenderer";
  std::vector<Vec3> points;
  std::shared_ptr<Material> material;
  float width = 0.1f;
  bool shown = true;
  std::vector<Dot> dots;  // the line's children
};

// Where an object is in the world: its position with every ancestor's position and scale applied.
struct Placement {
  Vec3 position;
  Vec3 scale{1, 1, 1};
};
Placement worldPlacement(const SceneObject* o);

// Whether the object and all its ancestors are shown and not destroyed.
bool shownInWorld(const SceneObject* o);

// Picture pixels per world unit of an object: its own, else its nearest ancestor's, else `scene`.
float objectPixelsPerUnit(const SceneObject* o, float scene);

// The outline of a picture's opaque part (alpha at least one half) as closed rings in picture
// pixels (x right, y down, corners of pixels), straight runs merged and then simplified to within
// `tolerance` pixels. Holes come out as rings of their own, wound the other way round.
std::vector<std::vector<Vec2>> alphaOutline(const PictureData& picture, float tolerance = 1.0f);

class World2D {
 public:
  float pixelsPerUnit = 100;  // the scene's picture pixels per world unit, set when the scene loads

  // A shape for every object whose data holds a "polygon".
  void addSceneShapes(SceneGraph& scene);
  HitShape& addShape(SceneObject* owner, std::vector<std::vector<Vec2>> rings);
  // Replaces the object's picture shape with the outline of `picture` as drawn on the object
  // (centred on it, sized by its pixels per unit and world scale). An opaque picture gives its
  // rectangle; no picture gives no shape.
  void setPictureShape(SceneObject& owner, const Picture& picture);
  void removeShapes(const SceneObject* owner, bool onlyFromPicture = false);
  const std::list<HitShape>& shapes() const { return shapes_; }

  // The shape under `p` by priority: tag "TracingPoint", then "Letter", then "dummy", then
  // "Background"; shapes with another tag, and those of hidden objects, are ignored.
  HitShape* hitTest(Vec2 p);

  // Lines, in the order they were made; addresses are stable until the line is removed.
  Polyline& addLine(std::shared_ptr<Material> material, float width);
  void removeLine(const Polyline* line);
  void clearLines() { lines_.clear(); }
  std::list<Polyline>& lines() { return lines_; }
  const std::list<Polyline>& lines() const { return lines_; }

  // Display pixels (origin top left) to world units through the orthographic camera.
  static Vec2 screenToWorld(Vec2 screen, Vec2 displaySize, const Camera& camera);
  static Vec2 worldToScreen(Vec2 world, Vec2 displaySize, const Camera& camera);

 private:
  std::list<HitShape> shapes_;
  std::list<Polyline> lines_;
};

}  // namespace fw
