// Text helpers of the sentence row: splitting a sentence into words, the bare form of a word that
// is compared and spoken, and the decimal text the activity rectangle is stored as.
#pragma once

#include <charconv>
#include <string>
#include <vector>

namespace scenetext {

// The skin style of the word being spoken or tapped: its colour, and its font size (the rest of the
// row keeps "objectHolder_text").
inline constexpr const char* kSpokenWordStyle = "objectHolder_spoken";

// The words of a sentence, split at single spaces; punctuation stays on its word.
inline std::vector<std::string> splitWords(const std::string& sentence) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type end = sentence.find(' ', start);
    out.push_back(sentence.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

// The word without apostrophes, commas, spaces and full stops (and exclamation marks when
// `exclamation`): the form compared with the activity word and, with `exclamation`, spoken.
inline std::string bareWord(const std::string& word, bool exclamation) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.' && !(exclamation && c == '!')) out += c;
  return out;
}

// Shortest decimal text that reads back as the same number: 1363 -> "1363", 512.5 -> "512.5".
inline std::string decimalText(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// A rectangle cell read back as a whole number (text that is not a number reads as 0).
inline int cellInt(const std::string& cell) {
  float v = 0;
  std::from_chars(cell.data(), cell.data() + cell.size(), v);
  return static_cast<int>(v);
}

}  // namespace scenetext
