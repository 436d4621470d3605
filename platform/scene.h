// Scene objects found by name, and the main camera. The objects come from the scene description of
// the asset pack; the app shows, hides, moves and scales them, and the renderer draws the visible
// ones (the video poster and surface, or the tracing world) behind the GUI.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace fw {

struct SceneObject {
  std::string name;
  std::string tag;
  bool shown = true;
  bool persistent = false;  // survives a change of scene
  bool destroyed = false;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  std::string picture;  // picture path drawn on the object, if any
  std::string data;     // the scene description's free-form "data" object, as JSON text
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
};

struct Camera {
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, world units
  float fieldOfView = 60;      // degrees, vertical
  Vec3 localPosition;
};

class SceneGraph {
 public:
  // Adds an object; objects live as long as the graph (addresses are stable).
  SceneObject& add(const std::string& name, SceneObject* parent = nullptr);
  SceneObject* find(const std::string& name);  // the first live object of that name, or null
  const std::deque<SceneObject>& objects() const { return objects_; }

  Camera& mainCamera() { return camera_; }
  SceneObject& host() { return host_; }  // the object that carries the controller

  // Wired to the controller with the scene assets.
  std::vector<SceneObject*> canvasHolder;  // the cross-promotion canvases
  SceneObject* clickMask = nullptr;        // shown while the parent gate is open
  SceneObject* bannerScroll = nullptr;
  SceneObject* booksScroll = nullptr;

 private:
  std::deque<SceneObject> objects_;
  Camera camera_;
  SceneObject host_ = [] {
    SceneObject o;
    o.name = "UI";
    return o;
  }();
};

}  // namespace fw
