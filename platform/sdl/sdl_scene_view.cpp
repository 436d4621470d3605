#include "platform/sdl/sdl_scene_view.h"

#include <algorithm>
#include <string>

namespace fw::sdl {

Affine canvasFit(Vec2 display) {
  const float s = display.y / kDesignHeight;
  return Affine::translate({(display.x - s * kDesignWidth) * 0.5f, 0}) * Affine::scale({s, s});
}

bool visibleInScene(const SceneObject* o) {
  for (; o; o = o->parent)
    if (!o->shown || o->destroyed) return false;
  return true;
}

namespace {

DrawCmd pictureCmd(const Picture& p, const std::string& path, const Rect& rect, const Affine& m) {
  DrawCmd c;
  c.kind = DrawKind::Image;
  c.path = path;
  c.picture = p;
  c.rect = rect;
  c.transform = m;
  return c;
}

struct Placed {
  Vec3 position;
  Vec3 scale{1, 1, 1};
};

Placed worldPlacement(const SceneObject* o) {
  if (!o) return {};
  const Placed parent = worldPlacement(o->parent);
  return {{parent.position.x + parent.scale.x * o->localPosition.x, parent.position.y + parent.scale.y * o->localPosition.y,
           parent.position.z + parent.scale.z * o->localPosition.z},
          {parent.scale.x * o->localScale.x, parent.scale.y * o->localScale.y, parent.scale.z * o->localScale.z}};
}

bool underCanvas(const SceneObject* o, const SceneGraph& scene) {
  for (; o; o = o->parent)
    if (std::find(scene.canvasHolder.begin(), scene.canvasHolder.end(), o) != scene.canvasHolder.end()) return true;
  return false;
}

}  // namespace

void SceneView::compose(Vec2 display, const Picture& video, std::uint64_t videoSerial, bool videoPlaying,
                        Frame& out) const {
  const Affine fit = canvasFit(display);
  const SceneObject* poster = scene.find("homeTemp");
  const SceneObject* surface = scene.find("VideoManager");
  if (poster && visibleInScene(poster) && !poster->picture.empty())
    if (const Picture& p = resources.picture(poster->picture))
      out.behind.push_back(pictureCmd(p, poster->picture, description.surfaceRect, fit));
  if (surface && visibleInScene(surface) && surface->localPosition.y > -500 && videoPlaying && video)
    out.behind.push_back(pictureCmd(video, "VideoManager#" + std::to_string(videoSerial), description.surfaceRect, fit));

  const Camera& camera = scene.mainCamera();
  if (!camera.orthographic || display.y <= 0) return;
  const float pixelsPerWorld = display.y / (2.0f * camera.orthographicSize);
  auto toScreen = [&](Vec2 w) {
    return Vec2{display.x * 0.5f + (w.x - camera.localPosition.x) * pixelsPerWorld,
                display.y * 0.5f - (w.y - camera.localPosition.y) * pixelsPerWorld};
  };
  struct Item {
    float z;
    DrawCmd cmd;
  };
  std::vector<Item> items;
  for (const SceneObject& o : scene.objects()) {
    if (o.picture.empty() || &o == poster || &o == surface || !visibleInScene(&o) || underCanvas(&o, scene)) continue;
    const Picture& p = resources.picture(o.picture);
    if (!p) continue;
    const Placed at = worldPlacement(&o);
    const float w = static_cast<float>(p->width) / description.pixelsPerUnit * at.scale.x * pixelsPerWorld;
    const float h = static_cast<float>(p->height) / description.pixelsPerUnit * at.scale.y * pixelsPerWorld;
    const Vec2 c = toScreen({at.position.x, at.position.y});
    items.push_back({at.position.z, pictureCmd(p, o.picture, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, Affine{})});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
  for (Item& i : items) out.behind.push_back(std::move(i.cmd));

  for (const Polyline& line : world.lines()) {
    if (!line.shown || line.points.size() < 2) continue;
    LineCmd l;
    l.color = line.material ? line.material->color : Color{1, 0, 0, 1};
    l.width = line.width * pixelsPerWorld;
    for (const Vec3& p : line.points) l.points.push_back(toScreen({p.x, p.y}));
    out.lines.push_back(std::move(l));
  }
}

}  // namespace fw::sdl
