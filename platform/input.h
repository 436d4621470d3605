// Input as the app reads it in the frame step: the touches of this frame and the back key.
// The held mouse button acts as one touch, so drags and kinetic scrolling work with a mouse; both
// backends turn pointer events into touches with MouseTouch.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace fw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // display pixels, origin bottom left
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  std::vector<Touch> touches;  // this frame's touches
  bool backReleased = false;   // the back key was released in this frame
};

// Turns a mouse (or a single finger) into one touch per frame.
class MouseTouch {
 public:
  // Feed pointer events as they arrive; positions in display pixels, origin top left.
  void down(Vec2 p) {
    held_ = true;
    pressedThisFrame_ = true;
    pos_ = p;
  }
  void move(Vec2 p) { pos_ = p; }
  void up(Vec2 p) {
    pos_ = p;
    held_ = false;
    releasedThisFrame_ = true;
  }

  // Closes the frame: appends this frame's touch, if any, to `out`.
  void endFrame(float displayHeight, std::vector<Touch>& out);

 private:
  bool held_ = false, active_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
  Vec2 pos_, last_;
};

inline void MouseTouch::endFrame(float displayHeight, std::vector<Touch>& out) {
  const Vec2 p{pos_.x, displayHeight - pos_.y};
  if (pressedThisFrame_) {
    out.push_back({0, p, {0, 0}, TouchPhase::Began});
    active_ = true;
    // A press and release within one frame still ends the touch next frame.
  } else if (active_ && !held_) {
    out.push_back({0, p, p - last_, TouchPhase::Ended});
    active_ = false;
  } else if (active_) {
    const Vec2 d = p - last_;
    out.push_back({0, p, d, (d.x != 0 || d.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary});
  }
  last_ = p;
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
}

}  // namespace fw
