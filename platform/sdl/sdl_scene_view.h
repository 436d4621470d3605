// What is drawn behind the GUI, from the scene graph. Implements: the poster ("homeTemp") with its
// picture while it is shown, and over it the video picture while "VideoManager" is shown, in view
// (its local y above -500: the app hides it by moving it to y = -1000) and its clip plays; both in
// the scene description's surface rectangle through the canvas fit (geometry.h: the design canvas
// scaled to the display height and centred). While the main camera is orthographic, the tracing
// world over them: every other shown object with a picture (a file, or a sheet's picture named
// "<sheet>/<name>"), centred on its world position and sized by its picture's pixels over its pixels
// per unit times its world scale, farthest (largest z) first; the shown polylines of the 2D world in
// their material colour at the depth of the first line, and the dots on them tinted by their
// material. The dots, and pictures nearer than the lines (the hand), go in front of the lines.
// Not implemented: rotation of scene objects, perspective placement of objects other than the two
// surfaces, round joins of line segments (the dots at a line's vertices round them while it is drawn).
#pragma once

#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_description.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/world2d.h"

namespace fw::sdl {

// Whether the object and all its ancestors are shown and not destroyed.
bool visibleInScene(const SceneObject* o);

struct SceneView {
  SceneGraph& scene;
  const SceneDescription& description;
  World2D& world;
  ResourceStore& resources;

  // `video`: the current video picture and whether the clip plays.
  void compose(Vec2 display, const Picture& video, std::uint64_t videoSerial, bool videoPlaying, Frame& out) const;

 private:
  // The picture at `path`, or the picture of that name in its sheet ("<sheet>/<name>").
  const Picture& worldPicture(const std::string& path) const;
};

}  // namespace fw::sdl
