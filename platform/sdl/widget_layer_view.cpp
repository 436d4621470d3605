/*
 * Draws the widgets and turns pointer events into scrolling and button actions. Both sides rely on
 * placed() and clipOf(), so a button is hit where its picture appears. A press remembers the
 * button and the scroll view under it, moves scroll that view and record whether the press has
 * become a drag, and the release fires the button only if it was still a tap.
 */
#include "platform/sdl/widget_layer_view.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_scene_view.h"

namespace fw::sdl {

namespace {

// A negative width in `a` means no clip yet. Rectangles that do not meet give a width or height of
// 0, never a negative one, so an empty clip is not mistaken for none.
Rect intersect(const Rect& a, const Rect& b) {
  if (a.w < 0) return b;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// How far the content can travel: 1000 units of content in a view 600 long leave 400, and content
// that fits leaves 0.
float scrollRange(const Widget& view) {
  const float length = view.horizontal ? view.rect.w * view.object->localScale.x : view.rect.h * view.object->localScale.y;
  return std::max(0.0f, view.contentLength - length);
}

}  // namespace

bool WidgetLayerView::masked() const { return scene_.clickMask && visibleInScene(scene_.clickMask); }

bool WidgetLayerView::visible(const Widget& w) const { return w.object && visibleInScene(w.object); }

Rect WidgetLayerView::placed(const Widget& w) const {
  const SceneObject& o = *w.object;
  Rect r{w.rect.x + o.localPosition.x, w.rect.y + o.localPosition.y, w.rect.w * o.localScale.x, w.rect.h * o.localScale.y};
  if (w.scroll && w.scroll->object) {
    // Recursive, so a scroll view inside another one moves with its parent's offset too.
    const Rect view = placed(*w.scroll);
    const float offset = w.scroll->value * scrollRange(*w.scroll);
    r.x += view.x - (w.scroll->horizontal ? offset : 0);
    r.y += view.y - (w.scroll->horizontal ? 0 : offset);
  }
  return r;
}

Rect WidgetLayerView::clipOf(const Widget& w) const {
  Rect clip{0, 0, -1, -1};
  for (const Widget* s = w.scroll; s; s = s->scroll)
    if (s->object) clip = intersect(clip, placed(*s));
  return clip;
}

Widget* WidgetLayerView::buttonAt(Vec2 p) {
  auto& all = layer_.widgets();
  // compose() draws from first to last, so the search runs backwards to find the topmost button
  // first.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Widget& w = *it;
    if (w.kind != Widget::Button || !visible(w) || !placed(w).contains(p)) continue;
    const Rect clip = clipOf(w);
    if (clip.w >= 0 && !clip.contains(p)) continue;
    return &w;
  }
  return nullptr;
}

Widget* WidgetLayerView::scrollAt(Vec2 p) {
  auto& all = layer_.widgets();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Widget& w = *it;
    if (w.kind == Widget::ScrollView && visible(w) && placed(w).contains(p)) return &w;
  }
  return nullptr;
}

void WidgetLayerView::pointerDown(Vec2 p) {
  pressed_ = dragging_ = nullptr;
  moved_ = false;
  if (masked()) return;
  start_ = last_ = p;
  pressed_ = buttonAt(p);
  dragging_ = scrollAt(p);
}

void WidgetLayerView::pointerMove(Vec2 p) {
  if (!pressed_ && !dragging_) return;
  if (masked()) {
    pressed_ = dragging_ = nullptr;
    return;
  }
  if (std::hypot(p.x - start_.x, p.y - start_.y) > kTapSlop) moved_ = true;
  if (dragging_ && dragging_->object) {
    const float range = scrollRange(*dragging_);
    const float d = dragging_->horizontal ? p.x - last_.x : p.y - last_.y;
    // Dividing by the range keeps the content under the pointer: with a range of 400, a drag of
    // -100 raises the value by 0.25, which moves the content by -100. A range of 0 is left out, as
    // it would divide by zero.
    if (range > 0) dragging_->value = clamp01(dragging_->value - d / range);
  }
  last_ = p;
}

void WidgetLayerView::pointerUp(Vec2 p) {
  // Counts the last stretch of travel as well, and drops the press if the mask has appeared
  // meanwhile.
  pointerMove(p);
  Widget* button = pressed_;
  // Cleared before the action runs, so a callback that leads back into this layer finds no press
  // in progress.
  pressed_ = dragging_ = nullptr;
  if (!button || moved_ || masked() || buttonAt(p) != button) return;
  if (layer_.onAction) layer_.onAction(button->action, button->argument);
}

void WidgetLayerView::compose(ResourceStore& resources, const Affine& fit, DrawList& out) const {
  for (const Widget& w : layer_.widgets()) {
    if (!visible(w) || w.object->picture.empty()) continue;
    const Picture& p = resources.picture(w.object->picture);
    if (!p) continue;
    DrawCmd c;
    c.kind = DrawKind::Image;
    c.path = w.object->picture;
    c.picture = p;
    c.rect = placed(w);
    c.transform = fit;
    c.clip = clipOf(w);
    out.push_back(std::move(c));
  }
}

}  // namespace fw::sdl
