// Scene objects found by name, and the main camera. The objects come from the scene description of
// the asset pack; the app shows, hides, moves and scales them, and the renderer draws the visible
// ones (the video poster and surface, or the tracing world) behind the GUI.
#pragma once

#include <deque>
#include <memory>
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
  float pixelsPerUnit = 0;  // picture pixels per world unit for this object and its children; 0: the parent's
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
};

struct Camera {
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, world units
  float fieldOfView = 60;      // degrees, vertical
  Vec3 localPosition;
};

// Read access to an object's "data" for the component that owns the object: values by key, with a
// fallback when the key is absent or of another type. Text that is not a JSON object reads as empty.
class ObjectData {
 public:
  ObjectData();
  explicit ObjectData(const std::string& json);
  bool has(const std::string& key) const;
  float number(const std::string& key, float fallback = 0) const;
  int integer(const std::string& key, int fallback = 0) const;
  bool flag(const std::string& key, bool fallback = false) const;
  std::string text(const std::string& key, const std::string& fallback = "") const;
  std::vector<int> integers(const std::string& key) const;       // a list of whole numbers
  std::vector<std::string> texts(const std::string& key) const;  // a list of strings
  std::vector<Vec2> points(const std::string& key) const;        // a list of [x, y]
  // [r, g, b, a] with 0..255 channels, and a list of them.
  Color color(const std::string& key, Color fallback = {}) const;
  std::vector<Color> colors(const std::string& key) const;
  ObjectData object(const std::string& key) const;              // a nested object
  std::vector<ObjectData> objects(const std::string& key) const; // a list of objects

 private:
  struct Node;
  explicit ObjectData(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  std::shared_ptr<const Node> node_;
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
