// Reset of all progress and settings (settings page, and play after all four levels are done).
#include "app/shell/ui.h"

void UI::ResetAll() {
  for (int r = 0; r <= 3; ++r) lockDice["row" + std::to_string(r)] = false;
  for (int r = 1; r <= 4; ++r) DiceRow["DICErow" + std::to_string(r)] = {};
  for (int l = 1; l <= 4; ++l) scene_completion["Level" + std::to_string(l) + "_status"].fill(0);
  for (int l = 1; l <= 4; ++l)
    LevelsubsceneCompletedStatus["Level" + std::to_string(l) + "_subscene_status_count"].fill(1);
  for (const char* key : {"music", "sound", "hint", "tracing"}) field[key] = true;
  onoff = true;
  skin->style("objectHolder_text").fontSize = sentenceFontsize;
  releaseLoadedAssets();
  nextPage_sound();
  resetWordArray();
  init_Wiggle();
  sceneCompleted = startwordReading = slideLeft = tween = roadBlockscreen = grow = false;
  AllThreeFound = 0;
  letterReadingtmp = {0, 0, 0, 0};
  shareOffset = 0;
  Letter_elapsedTimer = 0;
  for (int j = 0; j <= 6; ++j) dictionary["Answer_found_blue_" + std::to_string(j)] = 0;
  for (const char* key :
       {"Level1_Completed", "Level2_Completed", "Level3_Completed", "Level4_Completed", "All4Completed"})
    levelCompletion[key] = false;
  for (int l = 1; l <= 4; ++l) levelManager["Level" + std::to_string(l) + "_scene_complete"].fill(0);
  updateDatabase();
}
