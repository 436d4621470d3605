/*
 * Gathers SDL input between frames and turns it into GUI events and touches when endFrame() is
 * called. Mouse steps are queued one by one in order, while a finger keeps just its latest
 * position and flags, so several moves in one frame become one touch entry. Events are fed first,
 * then endFrame() runs once for the frame: it reports the collected input and resets it for the
 * next.
 */
#include "platform/sdl/sdl_input.h"

namespace fw::sdl {

void InputCollector::pointerDown(Vec2 p, bool makesTouch) {
  if (held_) pointerUp(pointer_, makesTouch);  // a lost release: end the old press first
  pointer_ = p;
  held_ = true;
  mouse_.down(p, makesTouch);
  events_.push_back({EventType::MouseDown, p, {}});
}

void InputCollector::pointerMove(Vec2 p, bool makesTouch) {
  const Vec2 d = p - pointer_;
  pointer_ = p;
  mouse_.move(p, makesTouch);
  if (held_ && (d.x != 0 || d.y != 0)) events_.push_back({EventType::MouseDrag, p, d});
}

void InputCollector::pointerUp(Vec2 p, bool makesTouch) {
  if (!held_) return;
  // A release elsewhere becomes a drag first, so that the drags add up to the whole path: down at
  // (10,10) and up at (14,10) gives a drag of (4,0), then the up.
  if (!(p == pointer_)) pointerMove(p, makesTouch);
  held_ = false;
  mouse_.up(p, makesTouch);
  events_.push_back({EventType::MouseUp, p, {}});
}

void InputCollector::fingerDown(SDL_FingerID id, Vec2 p) { fingers_[id] = Finger{p, p, true, false}; }

void InputCollector::fingerMove(SDL_FingerID id, Vec2 p) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) it->second.pos = p;
}

void InputCollector::fingerUp(SDL_FingerID id, Vec2 p) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  it->second.pos = p;
  // Only marked here; endFrame() erases the finger after reporting its end.
  it->second.ended = true;
}

bool InputCollector::handle(const SDL_Event& e, Vec2 scale, Vec2 display) {
  // Mouse positions are whole window coordinates times scale (x 100 at scale 2 is 200); SDL gives
  // finger positions as fractions, so those are multiplied by display instead (0.5 of 1280 is
  // 640).
  auto at = [&](int x, int y) { return Vec2{static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y}; };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) pointerDown(at(e.button.x, e.button.y), e.button.which != SDL_TOUCH_MOUSEID);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) pointerUp(at(e.button.x, e.button.y), e.button.which != SDL_TOUCH_MOUSEID);
      return true;
    case SDL_MOUSEMOTION:
      pointerMove(at(e.motion.x, e.motion.y), e.motion.which != SDL_TOUCH_MOUSEID);
      return true;
    case SDL_FINGERDOWN:
      fingerDown(e.tfinger.fingerId, {e.tfinger.x * display.x, e.tfinger.y * display.y});
      return true;
    case SDL_FINGERMOTION:
      fingerMove(e.tfinger.fingerId, {e.tfinger.x * display.x, e.tfinger.y * display.y});
      return true;
    case SDL_FINGERUP:
      fingerUp(e.tfinger.fingerId, {e.tfinger.x * display.x, e.tfinger.y * display.y});
      return true;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backKey();
      return true;
    default:
      return false;
  }
}

void InputCollector::endFrame(float displayHeight, InputState& state, std::vector<GuiEvent>& events) {
  state.touches.clear();
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    // Touches have y upwards: at height 720, y 100 becomes 620, and a finger moving down the
    // screen gives a negative y delta.
    const Vec2 p{f.pos.x, displayHeight - f.pos.y}, last{f.last.x, displayHeight - f.last.y};
    const int id = static_cast<int>(it->first & 0x7fffffff) + 1;  // 0 is the mouse's touch
    if (f.began) {  // a finger lifted in the frame it touched ends in the next frame
      state.touches.push_back({id, p, {0, 0}, TouchPhase::Began});
      f.began = false;
      f.last = f.pos;
      ++it;
      continue;
    }
    if (f.ended) {
      state.touches.push_back({id, p, p - last, TouchPhase::Ended});
      it = fingers_.erase(it);
      continue;
    }
    const Vec2 d = p - last;
    state.touches.push_back({id, p, d, (d.x != 0 || d.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary});
    f.last = f.pos;
    ++it;
  }
  mouse_.endFrame(displayHeight, state);
  state.backReleased = back_;
  back_ = false;
  events = std::move(events_);
  // A moved-from vector has no promised contents, so it is emptied before the next frame's events
  // are added.
  events_.clear();
}

}  // namespace fw::sdl
