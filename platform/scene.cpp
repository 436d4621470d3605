/*
 * Keeps scene objects in one deque, linked into a tree by raw pointers, and gives typed, forgiving
 * reads of the JSON attached to an object. An ObjectData parses its text once and holds the result
 * in a shared, immutable node. The readers look a key up through member() and check the type
 * before converting, so unsuitable data ends in a fallback or a shorter list.
 */
#include "platform/scene.h"

#include <nlohmann/json.hpp>

namespace fw {

SceneObject& SceneGraph::add(const std::string& name, SceneObject* parent) {
  // Growing a deque at its end leaves references to its elements valid, which the parent and
  // children pointers rely on; a vector would break them when it reallocates.
  SceneObject& o = objects_.emplace_back();
  o.name = name;
  o.parent = parent;
  if (parent) parent->children.push_back(&o);
  return o;
}

// Scans in the order of adding, so with a repeated name the oldest object not destroyed wins.
// Hidden objects are found too.
SceneObject* SceneGraph::find(const std::string& name) {
  for (SceneObject& o : objects_)
    if (!o.destroyed && o.name == name) return &o;
  return nullptr;
}

// --- ObjectData ------------------------------------------------------------------------------------

struct ObjectData::Node {
  nlohmann::json value;
};

namespace {

// The pointer leads into j and lasts no longer than it. A key holding JSON null still gives a
// pointer, so has() is true for it while the typed readers fall back.
const nlohmann::json* member(const nlohmann::json& j, const std::string& key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

Color colorOf(const nlohmann::json& j, Color fallback) {
  if (!j.is_array() || j.size() != 4) return fallback;
  for (const auto& c : j)
    if (!c.is_number()) return fallback;
  return Color::rgba8(j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>());
}

}  // namespace

ObjectData::ObjectData() : node_(std::make_shared<Node>(Node{nlohmann::json::object()})) {}

ObjectData::ObjectData(const std::string& text) : ObjectData() {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the empty node from the delegated constructor stays.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object()) node_ = std::make_shared<Node>(Node{std::move(j)});
}

bool ObjectData::has(const std::string& key) const { return member(node_->value, key) != nullptr; }

float ObjectData::number(const std::string& key, float fallback) const {
  const nlohmann::json* j = member(node_->value, key);
  return j && j->is_number() ? j->get<float>() : fallback;
}

int ObjectData::integer(const std::string& key, int fallback) const {
  const nlohmann::json* j = member(node_->value, key);
  // The parser stores 3.0 as floating point, so it gives the fallback here, while number() accepts
  // both 3 and 3.0.
  return j && j->is_number_integer() ? j->get<int>() : fallback;
}

bool ObjectData::flag(const std::string& key, bool fallback) const {
  const nlohmann::json* j = member(node_->value, key);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}

std::string ObjectData::text(const std::string& key, const std::string& fallback) const {
  const nlohmann::json* j = member(node_->value, key);
  return j && j->is_string() ? j->get<std::string>() : fallback;
}

std::vector<int> ObjectData::integers(const std::string& key) const {
  std::vector<int> out;
  // Entries of another type are dropped, so later ones move up: [1, "a", 2.5, 4] gives 1 and 4.
  if (const nlohmann::json* j = member(node_->value, key); j && j->is_array())
    for (const auto& v : *j)
      if (v.is_number_integer()) out.push_back(v.get<int>());
  return out;
}

std::vector<std::string> ObjectData::texts(const std::string& key) const {
  std::vector<std::string> out;
  if (const nlohmann::json* j = member(node_->value, key); j && j->is_array())
    for (const auto& v : *j)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::vector<Vec2> ObjectData::points(const std::string& key) const {
  std::vector<Vec2> out;
  if (const nlohmann::json* j = member(node_->value, key); j && j->is_array())
    for (const auto& v : *j)
      if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        out.push_back({v[0].get<float>(), v[1].get<float>()});
  return out;
}

Color ObjectData::color(const std::string& key, Color fallback) const {
  const nlohmann::json* j = member(node_->value, key);
  return j ? colorOf(*j, fallback) : fallback;
}

std::vector<Color> ObjectData::colors(const std::string& key) const {
  std::vector<Color> out;
  // A list of another length is dropped, but four entries with a non-number among them still add a
  // default Color, which keeps the later positions.
  if (const nlohmann::json* j = member(node_->value, key); j && j->is_array())
    for (const auto& v : *j)
      if (v.is_array() && v.size() == 4) out.push_back(colorOf(v, {}));
  return out;
}

ObjectData ObjectData::object(const std::string& key) const {
  const nlohmann::json* j = member(node_->value, key);
  if (!j || !j->is_object()) return ObjectData();
  // Copies the nested value into its own node, so the result does not depend on this object
  // staying alive.
  return ObjectData(std::make_shared<const Node>(Node{*j}));
}

std::vector<ObjectData> ObjectData::objects(const std::string& key) const {
  std::vector<ObjectData> out;
  if (const nlohmann::json* j = member(node_->value, key); j && j->is_array())
    for (const auto& v : *j)
      if (v.is_object()) out.push_back(ObjectData(std::make_shared<const Node>(Node{v})));
  return out;
}

}  // namespace fw
