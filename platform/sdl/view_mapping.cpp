/*
 * Converts window and finger positions to view pixels and back, using the scale and the bar offset
 * fixed at construction; a resize needs a new mapping.
 */
#include "platform/sdl/view_mapping.h"

#include <cmath>

namespace fw::sdl {

ViewMapping::ViewMapping(Vec2 windowSize, Vec2 drawableSize) : drawable_(drawableSize), bounded_(true) {
  // An empty window side gets scale 1 instead of a division by zero.
  scale_ = {windowSize.x > 0 ? drawableSize.x / windowSize.x : 1, windowSize.y > 0 ? drawableSize.y / windowSize.y : 1};
  view_ = {0, 0, drawableSize.x, drawableSize.y};
  // Narrower than 4:3 (compared in whole numbers, so 4:3 itself has no bars).
  if (drawableSize.x * 3 < drawableSize.y * 4) {
    // A 1200 x 1600 drawable gets a view 900 high, starting at y = 350.
    view_.h = std::round(drawableSize.x * 3 / 4);
    view_.y = std::floor((drawableSize.y - view_.h) / 2);
  }
}

Vec2 ViewMapping::fromWindow(Vec2 p) const { return {p.x * scale_.x - view_.x, p.y * scale_.y - view_.y}; }

Vec2 ViewMapping::fromFinger(Vec2 n) const { return {n.x * drawable_.x - view_.x, n.y * drawable_.y - view_.y}; }

Vec2 ViewMapping::toWindow(Vec2 p) const { return {(p.x + view_.x) / scale_.x, (p.y + view_.y) / scale_.y}; }

FrameGeometry::FrameGeometry(const ViewMapping& m)
    : mapping(m), display(m.viewSize()), fit(canvasFit(display)), toDesign(fit.inverse()), scale(fit.d) {}

// An unbounded mapping accepts every point; otherwise points on the bars are refused.
bool ViewMapping::reaches(Vec2 p) const {
  return !bounded_ || (p.x >= 0 && p.y >= 0 && p.x < view_.w && p.y < view_.h);
}

}  // namespace fw::sdl
