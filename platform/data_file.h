// Reading the app's data files (skin, settings, content, scene, scripts, sheet indexes): the file's
// text within a size limit, JSON parsing whose errors name the file, line and column but never show
// the content (a settings file may hold a secret), and the unknown-key check every reader makes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/regular_file.h"

namespace fw {

// The whole of a regular file of at most `maxBytes`, or the reason it cannot be had, as one text
// naming the file: "FILE: not found", "FILE: not a regular file", "FILE: larger than N bytes".
struct DataText {
  std::optional<std::string> text;
  bool missing = false;
  std::string error;
};
DataText readDataFile(const std::string& file, std::size_t maxBytes);

// The file's text; a file that cannot be read throws Error with readDataFile's reason.
template <typename Error>
std::string readRequiredFile(const std::string& file, std::size_t maxBytes) {
  DataText d = readDataFile(file, maxBytes);
  if (!d.text) throw Error(d.error);
  return std::move(*d.text);
}

// Parses JSON; on any error of the JSON library, false and "FILE: line L, column C: not valid JSON
// (what is wrong)" in `error`.
bool parseJson(const std::string& text, const std::string& file, nlohmann::json& out, std::string& error);

// Parsed JSON; any error throws Error with parseJson's message.
template <typename Error>
nlohmann::json parseJson(const std::string& text, const std::string& file) {
  nlohmann::json doc;
  std::string error;
  if (!parseJson(text, file, doc, error)) throw Error(error);
  return doc;
}

// The first key of object `j` that is not one of `keys`, if any.
std::optional<std::string> unknownKey(const nlohmann::json& j, std::initializer_list<const char*> keys);

}  // namespace fw
