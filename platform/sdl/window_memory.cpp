/*
 * Keeps the window's size and position as two text values in a JSON settings file. Both directions
 * load the file through readObject, which refuses one it cannot take in whole as a JSON object.
 * Reading then parses the two values strictly and gives a placement only if both are good. Writing
 * sets them in the loaded object and saves all of it back, so the other keys survive.
 */
#include "platform/sdl/window_memory.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/settings.h"

namespace fw::sdl {

namespace {

constexpr int kMaxCoordinate = 100000;

// Two whole numbers joined by `sep`, each within +-kMaxCoordinate.
bool parsePair(const std::string& text, char sep, int& a, int& b) {
  // from_chars takes no leading space or plus sign and reports overflow as an error. For
  // "1280x960" the first call stops at the x with a = 1280, and the second must use up the rest. a
  // and b may already be changed when this returns false.
  const char* end = text.data() + text.size();
  const auto first = std::from_chars(text.data(), end, a);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != sep) return false;
  const auto second = std::from_chars(first.ptr + 1, end, b);
  return second.ec == std::errc() && second.ptr == end && a > -kMaxCoordinate && a < kMaxCoordinate &&
         b > -kMaxCoordinate && b < kMaxCoordinate;
}

std::optional<nlohmann::ordered_json> readObject(const Files& files, const std::string& name) {
  const FileLines read = files.readLines(name, Settings::kMaxFileBytes);
  // A cut read is refused too, since writing back part of a file would lose the rest.
  if (read.outcome != FileLines::Outcome::Read || read.cut) return std::nullopt;
  std::string text;
  for (const std::string& line : read.lines) text += line + "\n";
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

std::string stringAt(const nlohmann::ordered_json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const Files& files, const std::string& name) {
  const std::optional<nlohmann::ordered_json> doc = readObject(files, name);
  if (!doc) return std::nullopt;
  WindowPlacement p;
  if (!parsePair(stringAt(*doc, kWindowSizeKey), 'x', p.width, p.height) || p.width <= 0 || p.height <= 0)
    return std::nullopt;
  if (!parsePair(stringAt(*doc, kWindowPositionKey), ',', p.x, p.y)) return std::nullopt;
  return p;
}

std::string rememberWindowPlacement(Files& files, const std::string& name, const WindowPlacement& p) {
  const std::string file = files.privateDir() + "/" + name;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  if (files.exists(name)) {
    std::optional<nlohmann::ordered_json> existing = readObject(files, name);
    if (!existing) return file + ": not a JSON object that can be read; the window's size and position are not kept";
    doc = std::move(*existing);
  }
  const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
  const std::string position = std::to_string(p.x) + "," + std::to_string(p.y);
  // stringAt gives "" for a missing or non-text value, which never equals these texts, so such a
  // key is written anew.
  if (stringAt(doc, kWindowSizeKey) == size && stringAt(doc, kWindowPositionKey) == position) return "";
  doc[kWindowSizeKey] = size;
  doc[kWindowPositionKey] = position;
  std::vector<std::string> lines;
  std::istringstream text(doc.dump(2));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::string why;
  if (files.writeAllLines(name, lines, &why)) return "";
  return file + ": the window's size and position cannot be kept (" + why + ")";
}

}  // namespace fw::sdl
