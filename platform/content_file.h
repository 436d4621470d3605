// Reading the story content file ("content.json" in the asset pack) into plain data. The format is
// documented in docs/asset-pack.md; the rules the stories obey are checked by the app's content
// checker, not here: this reader only checks shapes and types.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

struct SubsceneContent {
  std::string sentence;
  std::string activity;
  std::vector<float> timing;  // word starts, then the end moment repeated to K columns
};

struct SceneContent {
  std::string title;
  float threshold = 0;
  std::array<SubsceneContent, 3> subscenes;
};

struct StoryContent {
  std::array<SceneContent, 10> scenes;
};

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Both throw ContentError naming the file, the place ("scene 3 subscene 2") and the fault.
StoryContent parseContent(const std::string& text, const std::string& file);
StoryContent loadContent(const std::string& file);

}  // namespace fw
