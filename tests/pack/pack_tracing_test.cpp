// The tracing letters: for every letter of every activity word, in its case, the first letter
// object whose name begins with it is a traceable letter whose strokes' checkpoints exist.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "app/content/resource_paths.h"
#include "pack/pack_files.h"
#include "platform/scene_description.h"

namespace fwpack {
namespace {

using nlohmann::json;

struct Loaded {
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  fw::SceneDescription desc;
  Loaded() : desc(fw::loadSceneDescription((packDir() / "scene.json").string(), scene, widgets)) {}
  json data(const fw::SceneObject* o) const {
    auto it = desc.data.find(o);
    return it == desc.data.end() ? json::object() : json::parse(it->second);
  }
};

// Checkpoint numbers of the tracing points among the object's children (any depth).
std::set<int> checkpoints(const Loaded& l, const fw::SceneObject* o) {
  std::set<int> out;
  for (const auto* c : o->children) {
    if (c->tag == "TracingPoint") out.insert(l.data(c).at("index").get<int>());
    for (int i : checkpoints(l, c)) out.insert(i);
  }
  return out;
}

TEST(PackTracing, EveryActivityLetterHasATraceableLetterObject) {
  const auto content = fw::loadContent((packDir() / "content.json").string());
  Loaded l;
  const fw::SceneObject* lettersObject = l.scene.find("Letters");
  ASSERT_NE(lettersObject, nullptr);
  const json names = l.data(lettersObject).at("letters");
  const json sheet = json::parse(readBytes(resource("UI/gameplay/dotted", ".json")));

  std::set<char> needed;
  for (const auto& scene : content.scenes)
    for (const auto& sub : scene.subscenes)
      for (char c : sub.activity) needed.insert(c);
  ASSERT_FALSE(needed.empty());
  for (char c : needed) {
    SCOPED_TRACE(std::string("letter ") + c);
    // The first letter object of the list whose name begins with c, case-sensitive.
    const fw::SceneObject* letter = nullptr;
    for (const auto& n : names)
      if (!letter && n.get<std::string>()[0] == c) letter = l.scene.find(n.get<std::string>());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->tag, "Letter");
    ASSERT_EQ(letter->children.size(), 4u);
    const json parts = l.data(letter).at("parts");
    ASSERT_GE(parts.size(), 1u);
    // Both contents (large letters on and off) hold every checkpoint a stroke needs.
    for (const std::size_t child : {0u, 3u}) {
      const std::set<int> points = checkpoints(l, letter->children[child]);
      for (const auto& p : parts) {
        ASSERT_GE(p.at("order").size(), 1u);
        EXPECT_GE(p.at("priority").get<int>(), 1);
        for (const auto& i : p.at("order")) EXPECT_TRUE(points.count(i.get<int>())) << "checkpoint " << i;
      }
    }
    // Its pictures, and one dotted guide per stroke in one run of the sheet.
    EXPECT_GT(pngSize(resource(respath::tracingLetterPicture(c, true), ".png")).width, 0);
    EXPECT_GT(pngSize(resource(respath::tracingLetterPicture(c, false), ".png")).width, 0);
    std::size_t first = sheet.size(), count = 0;
    for (std::size_t i = 0; i < sheet.size(); ++i)
      if (sheet[i].at("name").get<std::string>()[0] == c) {
        if (first == sheet.size()) first = i;
        EXPECT_EQ(i, first + count) << "the guides of a letter follow one another";
        ++count;
      }
    EXPECT_EQ(count, parts.size());
  }
}

}  // namespace
}  // namespace fwpack
