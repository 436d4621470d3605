// Reads content.json into StoryContent, checking shapes and types only. Places in messages count
// from 1: "scene 1" is the first scene, "scene 1 subscene 3" its last subscene.
#include "platform/content_file.h"

#include "platform/data_file.h"

#include <nlohmann/json.hpp>

namespace fw {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 20;  // the pack's content is a few KiB

// Each method reads one level of the document and passes down a longer "where" for messages. The
// first fault throws, so a half-read story is never returned. The file name is held by reference
// and must outlive the reader.
struct Reader {
  const std::string& file;

  // Builds messages such as "content.json: scene 3 subscene 2: missing "activity"". As it never
  // returns, callers use the checked value straight after the test.
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ContentError(file + ": " + where + ": " + what);
  }

  // Without this a misspelt optional key would pass unnoticed and leave its default, such as a
  // threshold of 0.
  void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where) const {
    if (std::optional<std::string> key = unknownKey(j, keys)) fail(where, "unknown key \"" + *key + "\"");
  }

  std::string text(const json& j, const char* key, const std::string& where) const {
    // Has to come first: operator[] on a const json object requires the key to exist. An empty
    // string is accepted.
    if (!j.contains(key)) fail(where, std::string("missing \"") + key + "\"");
    if (!j[key].is_string()) fail(where, std::string("\"") + key + "\" must be a string");
    return j[key].get<std::string>();
  }

  SubsceneContent subscene(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an object");
    onlyKeys(j, {"sentence", "activity", "timing"}, where);
    SubsceneContent s;
    s.sentence = text(j, "sentence", where);
    s.activity = text(j, "activity", where);
    // Optional: without the key, timing stays empty, just as with an empty list.
    if (j.contains("timing")) {
      const json& t = j["timing"];
      if (!t.is_array()) fail(where, "\"timing\" must be a list of numbers");
      for (const json& v : t) {
        if (!v.is_number()) fail(where, "\"timing\" must be a list of numbers");
        s.timing.push_back(v.get<float>());
      }
    }
    return s;
  }

  SceneContent scene(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an object");
    onlyKeys(j, {"title", "threshold", "subscenes"}, where);
    SceneContent s;
    s.title = text(j, "title", where);
    if (j.contains("threshold")) {
      if (!j["threshold"].is_number()) fail(where, "\"threshold\" must be a number of seconds");
      s.threshold = j["threshold"].get<float>();
    }
    if (!j.contains("subscenes") || !j["subscenes"].is_array()) fail(where, "missing \"subscenes\" list");
    const json& subs = j["subscenes"];
    // The target is a fixed array of 3, so this test also keeps the index in the loop below within
    // bounds.
    if (subs.size() != s.subscenes.size())
      fail(where, "expected 3 subscenes, found " + std::to_string(subs.size()));
    for (std::size_t n = 0; n < subs.size(); ++n)
      s.subscenes[n] = subscene(subs[n], where + " subscene " + std::to_string(n + 1));
    return s;
  }
};

}  // namespace

StoryContent parseContent(const std::string& text, const std::string& file) {
  Reader r{file};
  const json doc = parseJson<ContentError>(text, file);
  if (!doc.is_object()) r.fail("top level", "expected an object");
  r.onlyKeys(doc, {"scenes"}, "top level");
  if (!doc.contains("scenes") || !doc["scenes"].is_array()) r.fail("top level", "missing \"scenes\" list");
  const json& scenes = doc["scenes"];
  StoryContent content;
  // As with the subscenes, the equal sizes keep content.scenes[s] in range.
  if (scenes.size() != content.scenes.size())
    r.fail("top level", "expected 10 scenes, found " + std::to_string(scenes.size()));
  for (std::size_t s = 0; s < scenes.size(); ++s) content.scenes[s] = r.scene(scenes[s], "scene " + std::to_string(s + 1));
  return content;
}

StoryContent loadContent(const std::string& file) {
  // Naming ContentError for the reading too gives callers one type to catch for a bad file and bad
  // content.
  return parseContent(readRequiredFile<ContentError>(file, kMaxFileBytes), file);
}

}  // namespace fw
