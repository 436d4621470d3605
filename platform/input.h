// Input as the app reads it in the frame step: the touches of this frame, the primary pointer with
// its edges, and the back key.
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

// The primary pointer (the mouse, or the finger that drives the GUI) as this frame sees it: where it
// is and the edges of its button, computed once per frame so that components never keep their own.
struct Pointer {
  Vec2 position;          // display pixels, origin top left
  bool held = false;      // down at the end of the frame
  bool wentDown = false;  // pressed during this frame
  bool wentUp = false;    // released during this frame (a tap within one frame has both edges)
};

struct InputState {
  std::vector<Touch> touches;  // this frame's touches
  Pointer pointer;             // the primary pointer and its edges
  bool backReleased = false;   // the back key was released in this frame
};

// Turns the primary pointer into the frame's pointer state and, for a mouse or a single finger, into
// one touch per frame. Pointer events that already come with touches of their own (a touch screen's
// emulated mouse) pass `makesTouch` false: they move the pointer but make no second touch.
class MouseTouch {
 public:
  // Feed pointer events as they arrive; positions in display pixels, origin top left.
  void down(Vec2 p, bool makesTouch = true) {
    pointer_.position = p;
    pointer_.held = true;
    pointer_.wentDown = true;
    if (!makesTouch) return;
    held_ = true;
    pressedThisFrame_ = true;
    pos_ = p;
  }
  void move(Vec2 p, bool makesTouch = true) {
    pointer_.position = p;
    if (makesTouch) pos_ = p;
  }
  void up(Vec2 p, bool makesTouch = true) {
    pointer_.position = p;
    pointer_.held = false;
    pointer_.wentUp = true;
    if (!makesTouch) return;
    pos_ = p;
    held_ = false;
  }

  // Closes the frame: writes the pointer state and appends this frame's touch, if any, to the
  // touches of `state`.
  void endFrame(float displayHeight, InputState& state);

 private:
  bool held_ = false, active_ = false, pressedThisFrame_ = false;
  Vec2 pos_, last_;
  Pointer pointer_;
};

inline void MouseTouch::endFrame(float displayHeight, InputState& state) {
  state.pointer = pointer_;
  pointer_.wentDown = pointer_.wentUp = false;
  std::vector<Touch>& out = state.touches;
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
}

}  // namespace fw
