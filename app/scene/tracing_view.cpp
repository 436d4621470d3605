// The tracing view of level 2: the four tracing objects over an orthographic camera, and back to
// the scene's perspective camera. The tracing component lives while the view is open: closing the
// view drops it, and with it the guide sheet and letter picture it holds, so that the next release
// of loaded assets frees them (the guide sheet alone is a 4077 x 3048 picture); the next game
// makes it anew.
#include "app/shell/ui.h"

void UI::openTracingView() {
  for (fw::SceneObject* o : {hand, letters, background, general}) o->shown = true;
  fw::Camera& camera = platform.scene.mainCamera();
  camera.orthographic = true;
  camera.localPosition = {0, 0, -10};  // the camera has no scale of its own: (1, 1, 1) as set up
}

void UI::closeTracingView() {
  hand->shown = false;
  refreshTracingLines();
  writingHandler.reset();
  for (fw::SceneObject* o : {letters, background, general}) o->shown = false;
  fw::Camera& camera = platform.scene.mainCamera();
  camera.orthographic = false;
  camera.localPosition = {0, 0, 0};
}
