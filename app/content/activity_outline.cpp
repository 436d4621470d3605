/*
 * Turns the JSON text of an outline file into rectangles and tests points against them. The parser
 * returns the first fault as text, or nothing on success, and judges only the word and the shape;
 * checkActivityOutlines judges sizes and positions afterwards.
 */
#include "app/content/activity_outline.h"

#include <algorithm>

#include <nlohmann/json.hpp>

bool ActivityOutline::contains(fw::Vec2 p) const {
  for (const fw::Rect& r : parts)
    if (r.contains(p)) return true;
  return false;
}

std::optional<std::string> parseActivityOutline(const std::string& text, const std::string& word, ActivityOutline& out) {
  out.parts.clear();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    return "not valid JSON";
  }
  if (!doc.is_object() || !doc.contains("word") || !doc["word"].is_string() || !doc.contains("parts") ||
      !doc["parts"].is_array())
    return "expected {\"word\": ..., \"parts\": [[x, y, width, height], ...]}";
  if (doc["word"] != word)
    return "outlines \"" + doc["word"].get<std::string>() + "\", not the activity word \"" + word + "\"";
  if (doc["parts"].empty()) return "has no parts";
  for (const auto& p : doc["parts"]) {
    if (!p.is_array() || p.size() != 4 || !std::all_of(p.begin(), p.end(), [](const auto& v) { return v.is_number(); }))
      return "a part must be [x, y, width, height] in numbers";
    // A fault in a later part leaves the earlier ones here, so `out` is complete only when nothing
    // is returned.
    out.parts.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()});
  }
  return std::nullopt;
}
