// Builds the story tables from the story content, and the keys they are looked up by.
#pragma once

#include <map>
#include <string>

#include "app/content/content_state.h"
#include "platform/content_file.h"

// "subscene" + (S + 1) + "_text" and "scene" + (S + 1) + "_audio" + S for scene S (0..9).
std::string subsceneTextKey(int scene);
std::string phraseAudioKey(int scene);

// The tables built at construction: titles, activity words with "0" rectangles, the activity word
// pool and the reading thresholds.
void buildStoryTables(ContentState& tables, const fw::StoryContent& content);

// The tables filled once before the first frame: the reading timings and the sentences.
std::map<std::string, TimingGrid> phraseAudioTable(const fw::StoryContent& content);
std::map<std::string, std::array<std::string, 3>> subsceneNameTable(const fw::StoryContent& content);
