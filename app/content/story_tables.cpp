/*
 * Rearranges the story content into the tables the app looks up by scene index or by composed key.
 * buildStoryTables writes into the caller's ContentState, while the two map builders return new
 * tables for the caller to store. The maps are filled through the same key functions that lookups
 * should use, so a changed key format stays consistent.
 */
#include "app/content/story_tables.h"

#include "app/shell/ui.h"

std::string subsceneTextKey(int scene) { return "subscene" + std::to_string(scene + 1) + "_text"; }

std::string phraseAudioKey(int scene) {
  return "scene" + std::to_string(scene + 1) + "_audio" + std::to_string(scene);
}

void buildStoryTables(ContentState& tables, const fw::StoryContent& content) {
  for (std::size_t s = 0; s < content.scenes.size(); ++s) {
    const fw::SceneContent& scene = content.scenes[s];
    tables.thumbnail_array[s] = scene.title;
    tables.gamescene_text_audio[s] = scene.threshold;
    for (std::size_t n = 0; n < scene.subscenes.size(); ++n) {
      const std::string& word = scene.subscenes[n].activity;
      tables.gamescene_points[s][n] = {word, "0", "0", "0", "0"};
      // Flattens scene and subscene into one index: scene 4 with n = 2 lands at 14, and ten scenes
      // fill 0 to 29.
      tables.levelFourWords[3 * s + n] = word;
    }
  }
}

std::map<std::string, TimingGrid> phraseAudioTable(const fw::StoryContent& content) {
  std::map<std::string, TimingGrid> table;
  for (std::size_t s = 0; s < content.scenes.size(); ++s) {
    // operator[] creates the entry, and the reference lets its three rows be filled in place.
    TimingGrid& grid = table[phraseAudioKey(static_cast<int>(s))];
    for (std::size_t n = 0; n < grid.size(); ++n) grid[n] = content.scenes[s].subscenes[n].timing;
  }
  return table;
}

std::map<std::string, std::array<std::string, 3>> subsceneNameTable(const fw::StoryContent& content) {
  std::map<std::string, std::array<std::string, 3>> table;
  for (std::size_t s = 0; s < content.scenes.size(); ++s) {
    std::array<std::string, 3>& sentences = table[subsceneTextKey(static_cast<int>(s))];
    for (std::size_t n = 0; n < sentences.size(); ++n) sentences[n] = content.scenes[s].subscenes[n].sentence;
  }
  return table;
}

void UI::checkForWordCount() { wordinscene_count.fill(1); }
