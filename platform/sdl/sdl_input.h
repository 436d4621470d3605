// Input on SDL. Implements: the mouse as GUI pointer events (left button down, drag with the
// movement since the previous event, up; hover moves the pointer) and as one touch through
// MouseTouch; fingers of a touch screen as touches of their own (SDL's mouse events made from a
// finger drive the GUI but make no second touch); Escape and the Android back key (AC_BACK) released
// are the back key; Tab (with Shift: backwards), the arrows, Enter (either) and Space pressed are GUI
// key events for the focus (a held key's repeats too, so holding an arrow keeps moving). The scripted mode feeds the same SDL events. Positions are view pixels, origin at
// the view's top left (view_mapping.h: window coordinates scaled to the drawable's pixels on
// high-density screens, less the bars). A press or a finger that goes down outside the view (on a
// bar) reaches nothing; a press that began in the view is followed wherever it goes.
// Not implemented: the right and middle buttons, the wheel, keyboard text.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/gui.h"
#include "platform/input.h"
#include "platform/sdl/view_mapping.h"

namespace fw::sdl {

class InputCollector {
 public:
  // --- Feeding --------------------------------------------------------------------------------
  void pointerDown(Vec2 p, bool makesTouch = true);
  void pointerMove(Vec2 p, bool makesTouch = true);
  void pointerUp(Vec2 p, bool makesTouch = true);
  void backKey() { back_ = true; }
  void key(Key k) { events_.push_back({EventType::KeyDown, pointer_, {}, k}); }
  void fingerDown(SDL_FingerID id, Vec2 p);
  void fingerMove(SDL_FingerID id, Vec2 p);
  void fingerUp(SDL_FingerID id, Vec2 p);
  // Where the view lies in the window; until it is set, positions are taken as they come.
  void setMapping(const ViewMapping& mapping) { mapping_ = mapping; }
  // Feeds an SDL event, its positions mapped into the view. Returns whether it was input.
  bool handle(const SDL_Event& e);

  // --- One frame ------------------------------------------------------------------------------
  // Moves this frame's input into `state` (touches, back key) and `events` (GUI events, in order).
  void endFrame(float displayHeight, InputState& state, std::vector<GuiEvent>& events);
  Vec2 pointer() const { return pointer_; }
  bool held() const { return held_ || !fingers_.empty(); }

 private:
  struct Finger {
    Vec2 pos, last;
    bool began = true, ended = false;
  };
  ViewMapping mapping_;
  MouseTouch mouse_;
  std::map<SDL_FingerID, Finger> fingers_;
  std::vector<GuiEvent> events_;
  Vec2 pointer_;
  bool held_ = false;
  bool back_ = false;
};

// The left button's event (SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP) or SDL_MOUSEMOTION that SDL
// sends for the mouse at a window position (rounded to whole coordinates, as SDL's are).
SDL_Event mouseEvent(Uint32 type, Vec2 window);

}  // namespace fw::sdl
