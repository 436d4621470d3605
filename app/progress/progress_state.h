// Fields of progress and settings.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/tasks.h"

struct ProgressState {
  std::map<std::string, std::array<int, 10>> scene_completion;               // "Level1_status".."Level4_status"
  std::map<std::string, std::array<int, 10>> LevelsubsceneCompletedStatus;   // "Level1_subscene_status_count"..
  std::map<std::string, bool> levelCompletion;                               // "Level1_Completed"..,"All4Completed"
  std::array<std::string, 80> DBTextArray;                                   // the progress file's lines

  // Saving: a failed save is tried again until it succeeds; a file that cannot be read is never
  // written over.
  std::vector<std::string> unsavedLines;  // what the file is to hold while a retry is pending
  std::string unsavedFile;                // the file those lines are for
  fw::TaskHandle saveRetry = 0;
  bool progressFileLeftAlone = false;
};

struct SettingsState {
  std::map<std::string, bool> field;  // "music", "sound", "hint", "tracing", "scan", "lessMotion"
  bool onoff = true;
  bool wiggle = false;
};
