/*
 * Turns the scene graph and the 2D world into draw commands appended to a frame. The poster or
 * video goes in first, through the canvas fit; world pictures and dots are then gathered, sorted
 * by depth and split around the lines. The world's positions are converted to display pixels
 * before the commands are made, so those commands carry an identity matrix. Nothing here clears
 * the frame, so the caller must pass one whose lists are ready to be added to.
 */
#include "platform/sdl/sdl_scene_view.h"

#include <algorithm>
#include <string>

namespace fw::sdl {

// The walk ends at the root, so a null object counts as visible; callers test for null first.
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
  // The video picture is opaque and lies exactly over the poster: the poster is not drawn under it.
  const bool videoShown = surface && visibleInScene(surface) && surface->localPosition.y > -500 && videoPlaying && video;
  // While the clip plays but has no picture yet, videoShown is false and the poster stays.
  if (poster && visibleInScene(poster) && !poster->picture.empty() && !videoShown)
    if (const Picture& p = resources.picture(poster->picture))
      out.behind.push_back(pictureCmd(p, poster->picture, description.surfaceRect, fit));
  // The serial is part of the path, so commands for different serials differ even in the same
  // rectangle.
  if (videoShown)
    out.behind.push_back(pictureCmd(video, "VideoManager#" + std::to_string(videoSerial), description.surfaceRect, fit));

  const Camera& camera = scene.mainCamera();
  if (!camera.orthographic || display.y <= 0) return;
  // The display height spans twice the orthographic size: 1080 pixels at size 5 give 108 pixels
  // per world unit. With the camera at the origin, world y = 2 lands at 540 - 216 = 324, as
  // display y grows downwards.
  const float pixelsPerWorld = display.y / (2.0f * camera.orthographicSize);
  auto toScreen = [&](Vec2 w) {
    return Vec2{display.x * 0.5f + (w.x - camera.localPosition.x) * pixelsPerWorld,
                display.y * 0.5f - (w.y - camera.localPosition.y) * pixelsPerWorld};
  };
  // A picture of the world, centred on `at`, `size` world units.
  auto placed = [&](const Picture& p, const std::string& path, Vec2 at, Vec2 size, Color tint) {
    const Vec2 c = toScreen(at);
    const float w = size.x * pixelsPerWorld, h = size.y * pixelsPerWorld;
    DrawCmd cmd = pictureCmd(p, path, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, Affine{});
    cmd.color = tint;
    return cmd;
  };
  struct Item {
    float z;
    DrawCmd cmd;
    bool dot = false;
  };
  std::vector<Item> items;
  for (const SceneObject& o : scene.objects()) {
    if (o.picture.empty() || &o == poster || &o == surface || !visibleInScene(&o) || underCanvas(&o, scene)) continue;
    const Picture& p = worldPicture(o.picture);
    if (!p) continue;
    const Placement at = worldPlacement(&o);
    const float ppu = objectPixelsPerUnit(&o, description.pixelsPerUnit);
    // A picture 200 pixels wide at 100 pixels per unit and scale 1.5 is 3 world units wide.
    const Vec2 size{static_cast<float>(p->width) / ppu * at.scale.x, static_cast<float>(p->height) / ppu * at.scale.y};
    items.push_back({at.position.z, placed(p, o.picture, {at.position.x, at.position.y}, size, {})});
  }
  // Lines lie at the depth of their first point; the dots on them at theirs.
  float lineDepth = 0;
  bool anyLine = false;
  for (const Polyline& line : world.lines()) {
    if (!line.shown) continue;
    // A shown line with a single point still sets the depth, though it has no segment to draw.
    if (!anyLine && !line.points.empty()) {
      lineDepth = line.points.front().z;
      anyLine = true;
    }
    const Color colour = line.material ? line.material->color : Color{1, 0, 0, 1};
    if (line.points.size() >= 2) {
      LineCmd l;
      l.color = colour;
      l.width = line.width * pixelsPerWorld;
      for (const Vec3& p : line.points) l.points.push_back(toScreen({p.x, p.y}));
      out.lines.push_back(std::move(l));
    }
    for (const Dot& d : line.dots) {
      const Picture& p = worldPicture(d.picture);
      if (!p) continue;
      items.push_back({d.position.z, placed(p, d.picture, {d.position.x, d.position.y}, {d.size, d.size},
                                            d.material ? d.material->color : colour),
                       true});
    }
  }
  // Being stable, the sort keeps pictures of equal depth in the order they were gathered, scene
  // objects before dots.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
  // Dots go in front whatever their depth. With lines at z = 0, a picture at -1 goes in front and
  // one at exactly 0 stays behind; without lines, all but the dots go behind.
  for (Item& i : items) (i.dot || (anyLine && i.z < lineDepth) ? out.front : out.behind).push_back(std::move(i.cmd));
}

const Picture& SceneView::worldPicture(const std::string& path) const {
  // A picture of a sheet: "<sheet>/<name>"; a sheet already loaded is looked in first, so its
  // pictures are not looked for as files of their own.
  const std::size_t slash = path.rfind('/');
  const auto inSheet = [&](const std::vector<Picture>& sheet) -> const Picture* {
    for (const Picture& part : sheet)
      if (part && part->path == path) return &part;
    return nullptr;
  };
  if (slash != std::string::npos)
    if (const std::vector<Picture>* sheet = resources.loadedSheet(path.substr(0, slash)))
      if (const Picture* part = inSheet(*sheet)) return *part;
  // The file is tried before a sheet that is not loaded yet. If both fail, the empty picture is
  // returned, which callers must test.
  const Picture& p = resources.picture(path);
  if (p || slash == std::string::npos) return p;
  const Picture* part = inSheet(resources.sheet(path.substr(0, slash)));
  return part ? *part : p;
}

}  // namespace fw::sdl
