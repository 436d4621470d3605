// When a level, and when all four levels, count as complete.
#include <numeric>

#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

// Sums each level's 0/1 statuses and raises its flag when the sum equals totalScenes; flags are
// never lowered here, so a reset has to clear them itself.
void UI::check4AllLevelComplete() {
  for (int l = 1; l <= progress::kLevels; ++l) {
    // at() throws on a missing row, so LoadDB fills every row before calling this.
    const auto& status = scene_completion.at(progress::statusKey(l));
    if (std::accumulate(status.begin(), status.end(), 0) == totalScenes) levelCompletion[progress::completedKey(l)] = true;
  }
  bool all = true;
  for (int l = 1; l <= progress::kLevels; ++l) all = all && levelCompletion[progress::completedKey(l)];
  if (all && !levelCompletion[progress::kAll4Completed]) levelCompletion[progress::kAll4Completed] = true;
}
