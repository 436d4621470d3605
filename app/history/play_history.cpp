// The play history as the app records it: a session from the start of play (or the choice of a
// profile) to its end (quit, or another profile chosen), and an activity from a game's start to its
// end, with the wrong tries counted while it ran. Times are the wall clock's; the history writes
// off the frame, so these calls cost the frame nothing to speak of.
#include "app/shell/ui.h"

// The game's wrong drops and words, and the tracing view's wiped strokes, counted since the game's
// reset (a subscene with two words plays two games between resets).
int UI::wrongTries() const { return tries + (writingHandler ? writingHandler->wipedStrokes : 0); }

void UI::beginSession() {
  endSession();
  sessionProfile = currentProfile;
  sessionStart = platform.clock.wallSeconds();
  platform.history.sessionBegan(sessionProfile, sessionStart);
}

void UI::endSession() {
  if (sessionStart == 0) return;
  activityEnds(false);
  platform.history.sessionEnded(sessionProfile, sessionStart, platform.clock.wallSeconds());
  sessionStart = 0;
}

void UI::activityBegins() {
  activityEnds(false);
  triesBefore = wrongTries();
  openActivity = {currentProfile, level_selection, currentGameNo + 1, subSceneNo, gameWord(),
                  platform.clock.wallSeconds(), 0, 0};
  platform.history.activityBegan(openActivity);
}

void UI::activityEnds(bool finished) {
  if (openActivity.started == 0) return;
  if (finished) openActivity.finished = platform.clock.wallSeconds();
  openActivity.tries = wrongTries() - triesBefore;
  platform.history.activityEnded(openActivity);
  openActivity = {};
}

UI::~UI() { endSession(); }
