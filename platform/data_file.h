// Reading the app's data files (skin, settings, content, scene, scripts): the file's text, JSON
// parsing with one error naming the file, and the unknown-key check every reader makes.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace fw {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::string& file);

// The file's text; an unreadable file throws Error("FILE: cannot be read").
template <typename Error>
std::string readRequiredFile(const std::string& file) {
  std::optional<std::string> text = readTextFile(file);
  if (!text) throw Error(file + ": cannot be read");
  return std::move(*text);
}

// Parsed JSON; a syntax error throws Error("FILE: not valid JSON: ...").
template <typename Error>
nlohmann::json parseJson(const std::string& text, const std::string& file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw Error(file + ": not valid JSON: " + e.what());
  }
}

// The first key of object `j` that is not one of `keys`, if any.
std::optional<std::string> unknownKey(const nlohmann::json& j, std::initializer_list<const char*> keys);

}  // namespace fw
