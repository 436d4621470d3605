// Where the app's picture lies in the window, and how pointer and finger positions reach it.
// The app is a landscape app: a window narrower than 4:3 gives it the largest 4:3 view that fits,
// centred, with plain bars above and below; a window of 4:3 or wider is all view (the app keeps its
// own side margins there). Window positions are SDL's window coordinates (points); the drawable may
// have more pixels than points on a high-density screen; view positions are drawable pixels from the
// view's top left corner, which is what the app is told as its display.
#pragma once

#include "platform/geometry.h"

namespace fw::sdl {

class ViewMapping {
 public:
  ViewMapping() = default;  // no window yet: every position is taken as it comes, nothing is a bar
  ViewMapping(Vec2 windowSize, Vec2 drawableSize);

  const Rect& view() const { return view_; }  // drawable pixels
  Vec2 viewSize() const { return {view_.w, view_.h}; }
  Vec2 pixelScale() const { return scale_; }  // drawable pixels per window point

  Vec2 fromWindow(Vec2 point) const;       // window coordinates -> view pixels
  Vec2 fromFinger(Vec2 normalised) const;  // SDL's finger position (0..1 of the window) -> view pixels
  Vec2 toWindow(Vec2 viewPoint) const;     // view pixels -> window coordinates
  // Whether a press at this view position reaches the app: it lies in the view, not on a bar.
  bool reaches(Vec2 viewPoint) const;

 private:
  Rect view_;
  Vec2 scale_{1, 1};
  Vec2 drawable_;
  bool bounded_ = false;
};

// A frame's geometry, taken once when its events are polled and handed to everything that maps
// between the window, the view and the design canvas in that frame.
struct FrameGeometry {
  ViewMapping mapping;  // the view in the window
  Vec2 display;         // the view's size, pixels: what the app is told as its display
  Affine fit;           // design units -> view pixels (geometry.h's canvas fit)
  Affine toDesign;      // view pixels -> design units
  float scale = 1;      // view pixels per design unit

  FrameGeometry() = default;
  explicit FrameGeometry(const ViewMapping& m);
};

}  // namespace fw::sdl
