// Reset of all progress and settings (settings page, and play after all four levels are done).
#include "app/games/game_keys.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

void UI::ResetAll() {
  resetGame();
  for (int r = 1; r <= 4; ++r) DiceRow[gamekey::rowKey(r)] = {};
  for (int l = 1; l <= progress::kLevels; ++l) scene_completion[progress::statusKey(l)].fill(0);
  // Resume values start at 1; lineValue rejects a 0 here on the next load.
  for (int l = 1; l <= progress::kLevels; ++l) LevelsubsceneCompletedStatus[progress::resumeKey(l)].fill(1);
  // Scan and lessMotion keep their values: they are in kKept, not kAll.
  for (const char* key : setting::kAll) field[key] = true;
  // Must match the hint switch: activityButton gives no idle hint while it is false.
  onoff = true;
  skin->style("objectHolder_text").fontSize = sentenceFontsize;
  releaseLoadedAssets();
  nextPage_sound();
  resetWordArray();
  init_Wiggle();
  sceneCompleted = slideLeft = roadBlockscreen = false;
  AllThreeFound = 0;
  for (int j = 0; j <= 6; ++j) dictionary[scenekey::answerFoundKey(j)] = 0;
  for (int l = 1; l <= progress::kLevels; ++l) levelCompletion[progress::completedKey(l)] = false;
  levelCompletion[progress::kAll4Completed] = false;
  for (int l = 1; l <= progress::kLevels; ++l) levelManager[progress::playedKey(l)].fill(0);
  // Has to follow the fills above: it copies both progress arrays into the lines it saves.
  updateDatabase();
}
