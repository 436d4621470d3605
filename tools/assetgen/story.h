// The story content: read from assets/content.json, completed with the voice's timings, written to
// the pack's content.json (format in docs/asset-pack.md).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace ag {

struct Subscene {
  std::string sentence;
  std::string activity;
  std::vector<std::string> words;  // the sentence split at single spaces, punctuation kept
  std::vector<double> timing;      // word starts, then the end moment repeated to K columns
  double seconds = 0;              // length of the recorded sentence (0 until the speech stage ran)
};

struct Scene {
  std::string title;
  std::array<Subscene, 3> subscenes;
  double threshold = 0;
  int columns() const;  // K: one more than the word count of the longest sentence
};

struct Story {
  std::array<Scene, 10> scenes;
};

// Reads the source content; throws BuildError naming the file and the place at fault.
Story readStory(const std::filesystem::path& file);
void writeStory(const std::filesystem::path& file, const Story& story);

// A word as the app speaks it: without apostrophes, commas, spaces, full stops and exclamation marks.
std::string spokenForm(const std::string& word);
// Every word the app can speak, in first-seen order, each once.
std::vector<std::string> spokenWords(const Story& story);

}  // namespace ag
