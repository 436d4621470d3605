/*
 * Collects SDL mouse, finger and key events as they come and hands them over once per frame.
 * handle() maps positions into the view and passes them on: the pointer methods feed both the GUI
 * event list and mouse_, while the finger methods just update fingers_. endFrame() turns the
 * fingers into touches with y counted upwards, lets mouse_ work on the same state, and empties the
 * event list and the back flag. Fingers still down, the pointer position and a held button carry
 * over to the next frame.
 */
#include "platform/sdl/sdl_input.h"

#include <cmath>
#include <optional>

namespace fw::sdl {

SDL_Event mouseEvent(Uint32 type, Vec2 window) {
  // Zeroed, so `which` is 0 and not SDL_TOUCH_MOUSEID: handle() takes the event for a real mouse
  // and lets it make a touch.
  SDL_Event e{};
  e.type = type;
  const int x = static_cast<int>(std::lround(window.x)), y = static_cast<int>(std::lround(window.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

namespace {

std::optional<Key> focusKey(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    default: return std::nullopt;
  }
}

}  // namespace

void InputCollector::pointerDown(Vec2 p, bool makesTouch) {
  if (!mapping_.reaches(p)) return;  // on a bar
  if (held_) pointerUp(pointer_, makesTouch);  // a lost release: end the old press first
  pointer_ = p;
  held_ = true;
  mouse_.down(p, makesTouch);
  events_.push_back({EventType::MouseDown, p, {}});
}

void InputCollector::pointerMove(Vec2 p, bool makesTouch) {
  // Taken before pointer_ is overwritten. Hovering updates pointer_ as well, so a drag's first
  // movement is measured from the press and not from an older place.
  const Vec2 d = p - pointer_;
  pointer_ = p;
  mouse_.move(p, makesTouch);
  if (held_ && (d.x != 0 || d.y != 0)) events_.push_back({EventType::MouseDrag, p, d});
}

void InputCollector::pointerUp(Vec2 p, bool makesTouch) {
  // The release of a press that began on a bar ends here, as that press never set held_.
  if (!held_) return;
  // A release at a new place first reports the missing movement: pressed at (10, 10) and released
  // at (14, 10), it gives a MouseDrag of (4, 0) and then the MouseUp. held_ must still be true for
  // that drag.
  if (!(p == pointer_)) pointerMove(p, makesTouch);
  held_ = false;
  mouse_.up(p, makesTouch);
  events_.push_back({EventType::MouseUp, p, {}});
}

void InputCollector::fingerDown(SDL_FingerID id, Vec2 p) {
  if (mapping_.reaches(p)) fingers_[id] = Finger{p, p, true, false};  // else on a bar: its moves and lift go too
}

void InputCollector::fingerMove(SDL_FingerID id, Vec2 p) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) it->second.pos = p;
}

void InputCollector::fingerUp(SDL_FingerID id, Vec2 p) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  it->second.pos = p;
  // Only marked: endFrame() still has to report the finger as Ended and erases it then.
  it->second.ended = true;
}

bool InputCollector::handle(const SDL_Event& e) {
  auto at = [&](int x, int y) { return mapping_.fromWindow({static_cast<float>(x), static_cast<float>(y)}); };
  // SDL gives finger positions as fractions of the window but mouse positions in window
  // coordinates, hence the two mappings.
  auto finger = [&] { return mapping_.fromFinger({e.tfinger.x, e.tfinger.y}); };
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
      fingerDown(e.tfinger.fingerId, finger());
      return true;
    case SDL_FINGERMOTION:
      fingerMove(e.tfinger.fingerId, finger());
      return true;
    case SDL_FINGERUP:
      fingerUp(e.tfinger.fingerId, finger());
      return true;
    case SDL_KEYDOWN:
      if (const auto k = focusKey(e.key.keysym)) key(*k);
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
    // Flips y: at a display height of 600, a finger going from y 100 to 130 is reported at 470
    // with a movement of -30.
    const Vec2 p{f.pos.x, displayHeight - f.pos.y}, last{f.last.x, displayHeight - f.last.y};
    const int id = static_cast<int>(it->first & 0x7fffffff) + 1;  // 0 is the mouse's touch
    if (f.began) {  // a finger lifted in the frame it touched ends in the next frame
      state.touches.push_back({id, p, {0, 0}, TouchPhase::Began});
      f.began = false;
      // Movement before the first report is already in the Began position, so the next frame's
      // movement counts from here.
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
  // The list keeps the order in which events arrived. A moved-from vector's content is
  // unspecified, so the clear() below makes sure that the next frame starts empty.
  events = std::move(events_);
  events_.clear();
}

}  // namespace fw::sdl
