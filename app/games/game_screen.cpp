// The game inside the scene screen: backdrop, answer row, tiles and read-back (levels 1 to 3), or
// the sentence with its blank and the four word tiles (level 4).
#include "app/content/resource_paths.h"
#include "app/shell/ui.h"

const std::string& UI::gameWord() const { return gamescene_points[currentGameNo][gamescene_activity_no][0]; }

fw::Vec2 UI::pointerOnCanvas() const {
  const fw::Vec2 p = platform.input.pointer.position;
  const float s = yRatio == 0 ? 1 : yRatio;
  return {(p.x - AppOffset) / s, p.y / s};
}

void UI::gameScreen() {
  fw::Gui& gui = platform.gui;
  if (gui.event() == fw::EventType::Repaint) drawLayout = true;
  const float M = BGStretchRatio;
  const fw::Rect screen{-M, 0, static_cast<float>(AppWidth) + 2 * M, static_cast<float>(AppHeight)};
  if (level_selection == 2) gui.drawPicture(screen, respath::kWhiteBoxAlpha);
  if (level_selection == 3) gui.drawPicture(screen, respath::kWhiteBox);
  greyBoxYaxis = level_selection == 2 ? 1268.0f : 1343.0f;
  const std::string& W = gameWord();
  if (level_selection == 1 || level_selection == 4) followPress();  // before the sentence's words take the event
  if (level_selection == 4) {
    sentenceWithBlank(W);
    wordTiles();
    return;
  }
  blueboxText = W;
  answerRow(W);
  letterTiles(W);
}
