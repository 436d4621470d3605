#include "platform/world2d.h"

#include <array>

namespace fw {

namespace {

bool inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool visible(const SceneObject* o) {
  for (; o; o = o->parent)
    if (!o->shown || o->destroyed) return false;
  return true;
}

}  // namespace

HitShape& World2D::addShape(SceneObject* owner, std::vector<Vec2> polygon) {
  return shapes_.emplace_back(HitShape{owner, std::move(polygon), true});
}

HitShape* World2D::hitTest(Vec2 p) {
  static const std::array<const char*, 4> kPriority = {"TracingPoint", "Letter", "dummy", "Background"};
  for (const char* tag : kPriority) {
    for (HitShape& s : shapes_) {
      if (!s.enabled || !s.object || s.object->tag != tag || s.polygon.size() < 3) continue;
      if (visible(s.object) && inside(s.polygon, p)) return &s;
    }
  }
  return nullptr;
}

Polyline& World2D::addLine(std::shared_ptr<Material> material, float width) {
  Polyline& l = lines_.emplace_back();
  l.material = std::move(material);
  l.width = width;
  return l;
}

Vec2 World2D::screenToWorld(Vec2 screen, Vec2 displaySize, const Camera& camera) {
  if (displaySize.y <= 0) return {camera.localPosition.x, camera.localPosition.y};
  const float unitsPerPixel = 2.0f * camera.orthographicSize / displaySize.y;
  return {camera.localPosition.x + (screen.x - displaySize.x * 0.5f) * unitsPerPixel,
          camera.localPosition.y - (screen.y - displaySize.y * 0.5f) * unitsPerPixel};
}

}  // namespace fw
