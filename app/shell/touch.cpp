// Touch tracking, drag detection and kinetic scrolling: the frame's touch steps.
#include <cstdio>

#include "app/games/game_keys.h"
#include "app/shell/ui.h"

namespace {

std::string vec(fw::Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

}  // namespace

bool UI::scrollingScreen() const {
  return currentScreenName == screen::kLevelScrollChooser || scene_menu || playmore || DICE || currentScreenName == screen::kAbout;
}

// Each axis stretched on its own, origin moved to the top; the offset is ignored on purpose: these
// positions feed only region tests.
fw::Vec2 UI::touchToDesign(fw::Vec2 t) const {
  // On a 1024 x 768 display the touch (512, 192) gives x = 512 * 2048 / 1024 = 1024 and y = 1536 -
  // 192 * 1536 / 768 = 1152.
  const fw::Vec2 d = platform.device.displaySize();
  return {t.x * static_cast<float>(AppWidth) / d.x,
          static_cast<float>(AppHeight) - t.y * static_cast<float>(AppHeight) / d.y};
}

void UI::trackTouch() {
  const auto& touches = platform.input.touches;
  if (touches.empty()) return;
  theTouch = touches.front();
  mousePos = touchToDesign(theTouch.position);
  switch (theTouch.phase) {
    case fw::TouchPhase::Began:
      touchstartPos = theTouch.position;
      break;
    case fw::TouchPhase::Moved: {
      const fw::Vec2 d = theTouch.position - touchstartPos;
      debug("distance =" + vec(d));
      dragging = d.x > 60 || d.x < -60;
      break;
    }
    case fw::TouchPhase::Ended:
      dragging = false;
      break;
    default:
      break;
  }
}

void UI::kineticScrollSpeed() {
  const auto& touches = platform.input.touches;
  const fw::Vec2 delta = theTouch.deltaPosition;
  const float dt = static_cast<float>(platform.clock.deltaTime());
  if (touches.size() == 1 && touches.front().phase == fw::TouchPhase::Moved) speed = {-delta.x, delta.y, 0};  // speed of a move
  if (touches.size() == 1 && dragging) {  // drag: smoothed speed
    speed = {-delta.x, delta.y, 0};
    mousePos = touchToDesign(theTouch.position);
    debug("mousePos " + vec(mousePos));
    avgSpeed = avgSpeed + (speed - avgSpeed) * fw::clamp01(dt * 20);
    return;
  }
  if (touches.size() != 1 && dragging) {  // the fling keeps the smoothed speed of the drag
    speed = avgSpeed;
    dragging = false;
  }
  lerpSpeed = (level_selection == 3 && gamescene_activity) ? 3.0f : 1.0f;  // speed decays
  speed = speed + (fw::Vec3{0, 0, 0} - speed) * fw::clamp01(dt * lerpSpeed);
}

void UI::pointerToDesign() { mousePos = touchToDesign(platform.input.touches.front().position); }

void UI::touchEnded() {
  dragging = false;
  if (box_draggable) releaseHeldTile();
}

void UI::applyScroll() {
  if (currentScreenName == screen::kAbout && !keyboard_enable) AboutscrollPosition.y += speed.y * rotationSpeed;  // about page
  if (scene_menu && mousePos.y < 395) MenuscrollPosition.x += speed.x * rotationSpeed;                  // scene menu strip
  rotationSpeed = (level_selection == 3 && gamescene_activity) ? 2.0f : 1.0f;                            // columns' speed
  fw::Vec2& column = DiceColumn[gamekey::columnKey(DICEColumnActive)];               // active column
  column = {0, column.y + rotationSpeed * speed.y};
}
