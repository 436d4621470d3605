/*
 * Turns scene polygons and picture alpha into hit shapes, finds the shape under a point, and
 * converts between display and world coordinates. A picture's opaque pixels are traced into closed
 * rings, simplified, then scaled to world units around the owner's centre. Shapes store rings
 * relative to their owner, and the hit test reads the owner's position afresh, so a moved object
 * needs no new shape. Shapes and lines live in lists, which keeps the references handed out valid
 * until that entry is removed.
 */
#include "platform/world2d.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fw {

namespace {

Rect boundsOf(const std::vector<std::vector<Vec2>>& rings) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const auto& ring : rings)
    for (const Vec2 p : ring) {
      // The first point sets all four limits; starting from zero would stretch the box to the
      // origin. With no points the box stays empty at 0, 0.
      if (first) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        first = false;
      }
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Non-zero winding over every ring: a polygon that overlaps itself (a band around a closed loop,
// whose two end caps lie over each other) stays inside where it overlaps, and a hole wound the
// other way round is outside.
bool inside(const std::vector<std::vector<Vec2>>& rings, Vec2 p) {
  int winding = 0;
  for (const auto& poly : rings) {
    if (poly.size() < 3) continue;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const Vec2 a = poly[j], b = poly[i];  // the edge a -> b
      // Positive when p lies left of a -> b with y up. Each edge includes its lower end but not
      // its upper one, so a corner level with p is not counted twice. For the square (0,0) (2,0)
      // (2,2) (0,2) and p (1,1), the right edge gives side 2 and winding 1, while the left edge
      // runs down with side 2 and adds nothing: inside.
      const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
      else if (a.y > p.y && b.y <= p.y && side < 0) --winding;
    }
  }
  return winding != 0;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of no length has no direction to project on; t = 0 then measures the distance to a.
  const float t = len2 > 0 ? clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
  const Vec2 q = a + ab * t;
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Ramer-Douglas-Peucker on the open run pts[from..to], keeping both ends.
void simplifyRun(const std::vector<Vec2>& pts, std::size_t from, std::size_t to, float tolerance,
                 std::vector<bool>& keep) {
  if (to <= from + 1) return;
  float worst = -1;
  std::size_t at = from;
  for (std::size_t i = from + 1; i < to; ++i) {
    const float d = distanceToSegment(pts[i], pts[from], pts[to]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  // Every point between the ends lies close enough to the chord, so none is marked. Otherwise the
  // farthest one is kept and becomes an end of both halves.
  if (worst <= tolerance) return;
  keep[at] = true;
  simplifyRun(pts, from, at, tolerance, keep);
  simplifyRun(pts, at, to, tolerance, keep);
}

// A closed ring starts and ends at one point, which gives no usable chord, so it is cut into two
// open runs. For the square (0,0) (4,0) (4,4) (0,4) the far point is (4,4); with tolerance 1 the
// other two corners lie 2.83 off the diagonal and stay.
std::vector<Vec2> simplifyRing(const std::vector<Vec2>& ring, float tolerance) {
  if (ring.size() < 4) return ring;
  // Split the closed ring at its first point and the point farthest from it.
  std::size_t far = 0;
  float best = -1;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    const float d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<Vec2> pts = ring;
  // The first point again, as the end of the second run; the copy loop below leaves it out.
  pts.push_back(ring[0]);
  std::vector<bool> keep(pts.size(), false);
  keep[0] = keep[far] = true;
  simplifyRun(pts, 0, far, tolerance, keep);
  simplifyRun(pts, far, pts.size() - 1, tolerance, keep);
  std::vector<Vec2> out;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    if (keep[i]) out.push_back(pts[i]);
  return out;
}

}  // namespace

// Recurses to the root, where a null parent gives the default placement. An object's own scale
// affects its children's positions, not its own: a parent at x 10 with scale 2 puts a child at
// local x 3 at 16.
Placement worldPlacement(const SceneObject* o) {
  if (!o) return {};
  const Placement parent = worldPlacement(o->parent);
  return {{parent.position.x + parent.scale.x * o->localPosition.x, parent.position.y + parent.scale.y * o->localPosition.y,
           parent.position.z + parent.scale.z * o->localPosition.z},
          {parent.scale.x * o->localScale.x, parent.scale.y * o->localScale.y, parent.scale.z * o->localScale.z}};
}

bool shownInWorld(const SceneObject* o) {
  for (; o; o = o->parent)
    if (!o->shown || o->destroyed) return false;
  return true;
}

float objectPixelsPerUnit(const SceneObject* o, float scene) {
  for (; o; o = o->parent)
    if (o->pixelsPerUnit > 0) return o->pixelsPerUnit;
  return scene;
}

std::vector<std::vector<Vec2>> alphaOutline(const PictureData& picture, float tolerance) {
  const int w = picture.width, h = picture.height;
  std::vector<std::vector<Vec2>> rings;
  if (w <= 0 || h <= 0) return rings;
  // Without alpha data the whole picture counts as opaque; the rectangle is wound the same way as
  // a traced outer ring.
  if (picture.alpha.empty()) {
    rings.push_back({{0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)},
                     {0, static_cast<float>(h)}});
    return rings;
  }
  auto in = [&](int x, int y) {
    // Pixels beyond the border count as transparent, so an opaque area touching the border still
    // gets a closed outline.
    return x >= 0 && y >= 0 && x < w && y < h &&
           picture.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] >= 128;
  };
  // Directed boundary edges along pixel sides, the opaque side on the right (y down): bit d of a
  // vertex is an edge leaving it in direction d (0 right, 1 down, 2 left, 3 up).
  const int vw = w + 1;
  // One entry per pixel corner, not per pixel: a 3 x 2 picture has 4 x 3 corners.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(vw) * static_cast<std::size_t>(h + 1), 0);
  auto at = [&](int x, int y) -> std::uint8_t& { return out[static_cast<std::size_t>(y) * vw + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      // Each side facing a transparent neighbour adds one edge. A lone pixel at (0,0) sets bit 1
      // at (0,0), 2 at (1,0), 4 at (1,1) and 8 at (0,1), a loop going right, down, left and up.
      if (!in(x, y - 1)) at(x, y) |= 1;
      if (!in(x + 1, y)) at(x + 1, y) |= 2;
      if (!in(x, y + 1)) at(x + 1, y + 1) |= 4;
      if (!in(x - 1, y)) at(x, y + 1) |= 8;
    }
  static constexpr std::array<int, 4> dx{1, 0, -1, 0}, dy{0, 1, 0, -1};
  for (int sy = 0; sy <= h; ++sy)
    for (int sx = 0; sx <= w; ++sx) {
      // A corner where two pixels touch diagonally has two edges leaving it, so more than one ring
      // may start here.
      while (at(sx, sy)) {
        std::vector<Vec2> ring;
        int x = sx, y = sy, dir = -1;
        do {
          const std::uint8_t bits = at(x, y);
          int next = -1;
          // Turn right first, then straight on, then left: pixels touching at a corner stay apart.
          for (int turn : {1, 0, 3, 2}) {
            // Before the first step there is no heading, and turn itself serves as the direction.
            // Later it is relative: heading right (0), turn 1 gives down and turn 3 gives up.
            const int d = dir < 0 ? turn : (dir + turn) % 4;
            if (bits & (1 << d)) {
              next = d;
              break;
            }
          }
          if (next < 0) break;
          // Each edge is used once; clearing its bit is what lets the loop over this corner end.
          at(x, y) = static_cast<std::uint8_t>(bits & ~(1 << next));
          // Only changes of heading make a point, so a straight side of any length adds just its
          // ends.
          if (next != dir) ring.push_back({static_cast<float>(x), static_cast<float>(y)});
          dir = next;
          x += dx[static_cast<std::size_t>(dir)];
          y += dy[static_cast<std::size_t>(dir)];
        } while (x != sx || y != sy);
        ring = simplifyRing(ring, tolerance);
        // Simplifying can flatten a tiny ring to two points. At tolerance 1 a single pixel
        // vanishes, its side corners being 0.71 off the diagonal, while a 2 x 2 block, at 1.41,
        // stays.
        if (ring.size() >= 3) rings.push_back(std::move(ring));
      }
    }
  return rings;
}

// Adds to the shapes already there, so a second call for the same scene would double them.
// Polygons of fewer than three points enclose nothing and are skipped.
void World2D::addSceneShapes(SceneGraph& scene) {
  for (const SceneObject& o : scene.objects()) {
    if (o.data.empty()) continue;
    std::vector<Vec2> polygon = ObjectData(o.data).points("polygon");
    if (polygon.size() >= 3) addShape(const_cast<SceneObject*>(&o), {std::move(polygon)});
  }
}

HitShape& World2D::addShape(SceneObject* owner, std::vector<std::vector<Vec2>> rings) {
  HitShape& s = shapes_.emplace_back();
  s.object = owner;
  // Measured before the rings are moved out of the parameter.
  s.bounds = boundsOf(rings);
  s.rings = std::move(rings);
  return s;
}

// The old picture shape goes even when there is no new picture. World scale is baked into the
// points, so a later change of scale needs another call. A fully transparent picture leaves a
// shape without rings, which no point hits.
void World2D::setPictureShape(SceneObject& owner, const Picture& picture) {
  removeShapes(&owner, true);
  if (!picture) return;
  const Placement at = worldPlacement(&owner);
  const float perPixel = 1.0f / objectPixelsPerUnit(&owner, pixelsPerUnit);
  const float cx = static_cast<float>(picture->width) * 0.5f, cy = static_cast<float>(picture->height) * 0.5f;
  std::vector<std::vector<Vec2>> rings = alphaOutline(*picture);
  for (auto& ring : rings)
    for (Vec2& p : ring) p = {(p.x - cx) * perPixel * at.scale.x, (cy - p.y) * perPixel * at.scale.y};
  addShape(&owner, std::move(rings)).fromPicture = true;
}

void World2D::removeShapes(const SceneObject* owner, bool onlyFromPicture) {
  shapes_.remove_if([&](const HitShape& s) { return s.object == owner && (!onlyFromPicture || s.fromPicture); });
}

HitShape* World2D::hitTest(Vec2 p) {
  // The tag loop is the outer one, so a "Letter" wins over a "Background" whatever their order in
  // the list; within one tag the shape added first wins.
  static const std::array<const char*, 4> kPriority = {"TracingPoint", "Letter", "dummy", "Background"};
  for (const char* tag : kPriority) {
    for (HitShape& s : shapes_) {
      if (!s.object || s.object->tag != tag || !shownInWorld(s.object)) continue;
      const Vec3 o = worldPlacement(s.object).position;
      // Only the position is taken off, since the rings are already in world-sized units.
      const Vec2 local{p.x - o.x, p.y - o.y};
      if (local.x < s.bounds.x || local.y < s.bounds.y || local.x > s.bounds.x + s.bounds.w ||
          local.y > s.bounds.y + s.bounds.h)
        continue;
      if (inside(s.rings, local)) return &s;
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

void World2D::removeLine(const Polyline* line) {
  // Matched by address, so an unknown or null pointer removes nothing.
  lines_.remove_if([&](const Polyline& l) { return &l == line; });
}

// Orthographic size is half the view's height: size 5 on a display 1000 high gives 0.01 units per
// pixel, and the top row lies 5 above the camera. Without a display height the camera's position
// is returned, avoiding a division by zero.
Vec2 World2D::screenToWorld(Vec2 screen, Vec2 displaySize, const Camera& camera) {
  if (displaySize.y <= 0) return {camera.localPosition.x, camera.localPosition.y};
  const float unitsPerPixel = 2.0f * camera.orthographicSize / displaySize.y;
  return {camera.localPosition.x + (screen.x - displaySize.x * 0.5f) * unitsPerPixel,
          camera.localPosition.y - (screen.y - displaySize.y * 0.5f) * unitsPerPixel};
}

// The inverse of screenToWorld: with the same camera, a point 5 above it lands at y 500 - 5 * 100
// = 0. A size of zero or less gives the display's centre.
Vec2 World2D::worldToScreen(Vec2 world, Vec2 displaySize, const Camera& camera) {
  if (camera.orthographicSize <= 0) return {displaySize.x * 0.5f, displaySize.y * 0.5f};
  const float pixelsPerUnit = displaySize.y / (2.0f * camera.orthographicSize);
  return {displaySize.x * 0.5f + (world.x - camera.localPosition.x) * pixelsPerUnit,
          displaySize.y * 0.5f - (world.y - camera.localPosition.y) * pixelsPerUnit};
}

}  // namespace fw
