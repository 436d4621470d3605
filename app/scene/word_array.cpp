// Clearing the laid-out sentence when a subscene starts.
#include "app/shell/ui.h"

void UI::resetWordArray() {
  skin->style("objectHolder_text").fontSize = sentenceFontsize;
  for (auto& row : wordRectarray) row = {0, 0, 0, 0};
  pauseFORfewseconds = false;
  platform.tasks.stop(pauseTask);  // a pause still running belongs to the subscene before
}
