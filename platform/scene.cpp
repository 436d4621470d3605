#include "platform/scene.h"

namespace fw {

SceneObject& SceneGraph::add(const std::string& name, SceneObject* parent) {
  SceneObject& o = objects_.emplace_back();
  o.name = name;
  o.parent = parent;
  if (parent) parent->children.push_back(&o);
  return o;
}

SceneObject* SceneGraph::find(const std::string& name) {
  for (SceneObject& o : objects_)
    if (!o.destroyed && o.name == name) return &o;
  return nullptr;
}

}  // namespace fw
