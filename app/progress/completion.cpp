// When a level, and when all four levels, count as complete.
#include <numeric>

#include "app/shell/ui.h"

void UI::check4AllLevelComplete() {
  for (int l = 1; l <= 4; ++l) {
    const std::string level = "Level" + std::to_string(l);
    const auto& status = scene_completion.at(level + "_status");
    if (std::accumulate(status.begin(), status.end(), 0) == totalScenes) levelCompletion[level + "_Completed"] = true;
  }
  if (levelCompletion["Level1_Completed"] && levelCompletion["Level2_Completed"] &&
      levelCompletion["Level3_Completed"] && levelCompletion["Level4_Completed"] && !levelCompletion["All4Completed"])
    levelCompletion["All4Completed"] = true;
}
