/*
 * Turns a JSON skin file into styles and hands them out by name. load reads the text and parse
 * checks it strictly: an unknown key, a wrong type or a value out of range ends the load with a
 * SkinError that says where, so a half-read skin is not returned. Afterwards style looks names up
 * and falls back to the default style, reporting a missing name once.
 */
#include "platform/skin.h"

#include "platform/data_file.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace fw {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 20;  // the pack's skin is a few KiB

const std::map<std::string, TextAnchor> kAnchors = {
    {"upperLeft", TextAnchor::UpperLeft},     {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},   {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},     {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight},
};

// Carries the file name for error messages while parse walks the document. It holds a reference,
// so it must not outlive the string it was made from.
struct Reader {
  const std::string& file;
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw SkinError(file + ": " + where + ": " + what);
  }

  // The result is filled by position, so the order left, right, top, bottom must match the fields
  // of Edges.
  Edges edges(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 4) fail(where, "expected [left, right, top, bottom]");
    for (const auto& v : j)
      if (!v.is_number()) fail(where, "expected numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  }

  // Keys left out keep the StyleState defaults: no picture, opaque black text. The path in `where`
  // grows with each level, giving messages that start like: style "playBTN".hover.textColor.
  StyleState state(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an object");
    StyleState s;
    for (const auto& [key, v] : j.items()) {
      if (key == "background") {
        if (!v.is_string()) fail(where + ".background", "expected a picture path");
        s.background = v.get<std::string>();
      } else if (key == "textColor") {
        if (!v.is_array() || v.size() != 4) fail(where + ".textColor", "expected [r, g, b, a] in 0..255");
        for (const auto& c : v)
          if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255)
            fail(where + ".textColor", "expected [r, g, b, a] in 0..255");
        s.textColor = Color::rgba8(v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>());
      } else {
        fail(where, "unknown key \"" + key + "\"");
      }
    }
    return s;
  }

  Style style(const std::string& name, const json& j) const {
    const std::string where = "style \"" + name + "\"";
    if (!j.is_object()) fail(where, "expected an object");
    Style s;
    s.name = name;
    for (const auto& [key, v] : j.items()) {
      const std::string at = where + "." + key;
      if (key == "font") {
        if (!v.is_string()) fail(at, "expected a font file name");
        s.font = v.get<std::string>();
      } else if (key == "fontSize") {
        if (!v.is_number_integer() || v.get<int>() < 0) fail(at, "expected a whole number >= 0");
        s.fontSize = v.get<int>();
      } else if (key == "alignment") {
        // The type test comes first because get<std::string>() throws the JSON library's own
        // exception, not a SkinError, on a value that is not text.
        if (!v.is_string() || !kAnchors.count(v.get<std::string>())) fail(at, "unknown alignment");
        s.alignment = kAnchors.at(v.get<std::string>());
      } else if (key == "wordWrap") {
        if (!v.is_boolean()) fail(at, "expected true or false");
        s.wordWrap = v.get<bool>();
      } else if (key == "fixedWidth" || key == "fixedHeight") {
        if (!v.is_number() || v.get<float>() < 0) fail(at, "expected a number >= 0");
        (key == "fixedWidth" ? s.fixedWidth : s.fixedHeight) = v.get<float>();
      } else if (key == "border") {
        s.border = edges(v, at);
      } else if (key == "padding") {
        s.padding = edges(v, at);
      } else if (key == "margin") {
        s.margin = edges(v, at);
      } else if (key == "normal") {
        s.normal = state(v, at);
      } else if (key == "hover") {
        s.hover = state(v, at);
      } else if (key == "active") {
        s.active = state(v, at);
      } else {
        fail(where, "unknown key \"" + key + "\"");
      }
    }
    return s;
  }
};

}  // namespace

Skin Skin::parse(const std::string& text, const std::string& file) {
  Reader r{file};
  const json doc = parseJson<SkinError>(text, file);
  if (!doc.is_object()) r.fail("top level", "expected an object");
  // contains must be asked first: operator[] on a const json has no defined result for a missing
  // key.
  if (!doc.contains("styles") || !doc["styles"].is_object()) r.fail("top level", "missing \"styles\" object");
  Skin skin;
  if (doc.contains("default")) skin.default_ = r.style("default", doc["default"]);
  skin.default_.name = "default";
  for (const auto& [name, j] : doc["styles"].items()) skin.styles_.emplace(name, r.style(name, j));
  return skin;
}

Skin Skin::load(const std::string& file) {
  return parse(readRequiredFile<SkinError>(file, kMaxFileBytes), file);
}

// The hash map has no useful order, so the named styles are sorted; the default goes in afterwards
// to stay in front. The pointers refer to the skin's own styles, so they must not be used after it
// is gone.
std::vector<const Style*> Skin::allStyles() const {
  std::vector<const Style*> out;
  for (const auto& [name, style] : styles_) out.push_back(&style);
  std::sort(out.begin(), out.end(), [](const Style* a, const Style* b) { return a->name < b->name; });
  out.insert(out.begin(), &default_);
  return out;
}

Style& Skin::style(const std::string& name) {
  auto it = styles_.find(name);
  if (it != styles_.end()) return it->second;
  // insert tells whether the name is new, so a name asked for every frame is reported once. It is
  // marked even while no hook is set, so a hook set later does not hear of it.
  if (reportedMissing_.insert(name).second && missingHook_) missingHook_(name);
  // Missing names share this one object: a change made through one shows in the others.
  return default_;
}

}  // namespace fw
