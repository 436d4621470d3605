// The one way a game ends early. A game's state is spread over the tiles, the flight, the read-back,
// the columns and the tracing view; any way out of the game (home, the back key, the back arrow, the
// menu, the level popup, a new subscene) resets all of it here, so nothing of it plays on by itself
// on the next screen or in the next game.
#include "app/games/game_keys.h"
#include "app/shell/ui.h"

void UI::resetGame() {
  activityEnds(false);  // a game left before its end, with its tries so far
  tries = 0;
  gameTasks.stopAll();  // a set-up still due after an activity tap
  if (hand && hand->shown) closeTracingView();
  gamescene_activity = false;
  jumpIn = jumpInMid = false;
  tween = false;  // the tile flight
  box_draggable = false;
  draggable_obj = -1;
  liftedTile = -1;  // a tile lifted by a tap
  pressOpen = false;
  tapOffTiles.reset();
  ringToBox = ringToTile = false;
  strokeStopFocused = false;
  startwordReading = grow = readBackBegun = false;  // the read-back and its pulse
  letter_timer = 0;
  letterReadingtmp = {};
  shareOffset = 0;
  Letter_elapsedTimer = 0;
  DICE = false;  // the letter columns
  for (int r = 0; r <= 3; ++r) lockDice[gamekey::lockKey(r)] = false;
}
