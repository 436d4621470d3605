// What the play history is told, kept while it lasts: the session of play under way and the
// activity (a subscene's game) begun and not yet ended.
#pragma once

#include <cstdint>
#include <string>

#include "platform/history.h"

struct HistoryState {
  std::string sessionProfile;     // the profile whose session is under way
  std::int64_t sessionStart = 0;  // wall-clock seconds it began; 0 = no session
  fw::ActivityRow openActivity;   // started 0 = none
  int triesBefore = 0;            // the game's count of wrong tries when the activity began
};
