// Fields of progress and settings.
#pragma once

#include <array>
#include <map>
#include <string>

struct ProgressState {
  std::map<std::string, std::array<int, 10>> scene_completion;               // "Level1_status".."Level4_status"
  std::map<std::string, std::array<int, 10>> LevelsubsceneCompletedStatus;   // "Level1_subscene_status_count"..
  std::map<std::string, bool> levelCompletion;                               // "Level1_Completed"..,"All4Completed"
  std::array<std::string, 80> DBTextArray;                                   // the progress file's lines
};

struct SettingsState {
  std::map<std::string, bool> field;  // "music", "sound", "hint", "tracing"
  bool onoff = true;
  bool wiggle = false;
};
