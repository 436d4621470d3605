// Keyboard focus of the GUI core: which controls can take it, their reading order, moving it with
// the keys, and the ring drawn over the focused control.
#include <algorithm>
#include <cmath>

#include "platform/gui.h"

namespace fw {

namespace {

constexpr float kEdge = 1.0f;       // display pixels: a picture this close to every edge covers the display
constexpr float kSame = 2.0f;       // display pixels: areas this close are the same place
constexpr float kRingOutset = 20;   // design units the ring stands out of its control, each side

// The bounding box of `r` mapped through `m`.
Rect mappedBox(const Rect& r, const Affine& m) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    const Vec2 q = m.apply(p);
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool coversDisplay(const Rect& box, Vec2 display) {
  return box.x <= kEdge && box.y <= kEdge && box.x + box.w >= display.x - kEdge && box.y + box.h >= display.y - kEdge;
}

Vec2 centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace

void Gui::skipFocus() {
  if (repaint_ && !controls_.empty()) controls_.back().focusable = false;
}

void Gui::turnsWith(const Rect& up, const Rect& down) {
  if (!repaint_ || controls_.empty()) return;
  controls_.back().upAt = matrix_.apply(centre(absolute(up)));
  controls_.back().downAt = matrix_.apply(centre(absolute(down)));
}

void Gui::takeFocus() {
  if (repaint_ && !controls_.empty()) controls_.back().takesFocus = true;
}

void Gui::settleFocus() {
  // Whatever was drawn before the last picture over the whole display lies under an overlay.
  std::size_t under = 0;
  for (std::size_t i = 0; i < draw_.size(); ++i)
    if (draw_[i].kind == DrawKind::Image && coversDisplay(mappedBox(draw_[i].rect, draw_[i].transform), display_))
      under = i + 1;
  const Rect screen{0, 0, display_.x, display_.y};
  struct Candidate {
    std::size_t index;
    Rect box;
  };
  std::vector<Candidate> found;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlArea& c = controls_[i];
    if (!c.focusable || c.drawnBefore < under) continue;
    const Rect whole = mappedBox(c.rect, c.transform);
    if (coversDisplay(whole, display_)) continue;  // a tap-anywhere area is no place for the ring
    Rect box = overlap(whole, screen);
    if (c.clip.w >= 0) box = overlap(box, mappedBox(c.clip, c.transform));
    if (box.w <= 0 || box.h <= 0) continue;  // scrolled or clipped out of sight
    // Two controls over the same area (a caption drawn again lit) are one stop: a press there is one press.
    const auto same = [&](const Candidate& o) {
      return std::fabs(o.box.x - box.x) <= kSame && std::fabs(o.box.y - box.y) <= kSame &&
             std::fabs(o.box.w - box.w) <= kSame && std::fabs(o.box.h - box.h) <= kSame;
    };
    if (std::any_of(found.begin(), found.end(), same)) continue;
    found.push_back({i, box});
  }
  // Reading order: by top edge, a control joining the row whose first control spans its centre.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.box.y < b.box.y; });
  std::vector<std::vector<Candidate>> rows;
  for (const Candidate& c : found) {
    const float mid = centre(c.box).y;
    if (!rows.empty() && mid < rows.back().front().box.y + rows.back().front().box.h) {
      rows.back().push_back(c);
    } else {
      rows.push_back({c});
    }
  }
  order_.clear();
  focusBoxes_.clear();
  rowOf_.clear();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::stable_sort(rows[r].begin(), rows[r].end(), [](const Candidate& a, const Candidate& b) { return a.box.x < b.box.x; });
    for (const Candidate& c : rows[r]) {
      order_.push_back(c.index);
      focusBoxes_.push_back(c.box);
      rowOf_.push_back(static_cast<int>(r));
    }
  }
  if (focus_ < 0) return;
  for (std::size_t k = 0; k < order_.size(); ++k)
    if (controls_[order_[k]].takesFocus) {
      focus_ = static_cast<int>(k);
      focusCount_ = order_.size();
      focusId_ = controls_[order_[k]].id;
      return;
    }
  // The focused control again if it is still drawn; else, on the same controls moved (an animation),
  // the same place in the order; else the first control.
  int again = -1;
  for (std::size_t k = 0; k < order_.size(); ++k)
    if (controls_[order_[k]].id == focusId_) again = static_cast<int>(k);
  if (again < 0) again = order_.size() == focusCount_ ? std::min(focus_, static_cast<int>(order_.size()) - 1) : 0;
  focus_ = order_.empty() ? 0 : again;
  focusCount_ = order_.size();
  focusId_ = order_.empty() ? 0 : controls_[order_[static_cast<std::size_t>(focus_)]].id;
}

std::optional<std::size_t> Gui::focused() const {
  if (focus_ < 0 || static_cast<std::size_t>(focus_) >= order_.size()) return std::nullopt;
  return order_[static_cast<std::size_t>(focus_)];
}

std::optional<Vec2> Gui::keyDown(Key key) {
  const int n = static_cast<int>(order_.size());
  if (n == 0) return std::nullopt;
  const bool shown = focus_ >= 0 && focus_ < n;
  if (key == Key::Enter || key == Key::Space) {
    if (!shown || hot_ != 0) return std::nullopt;  // nothing focused, or a pointer press is held
    ++focusPresses_;
    return centre(focusBoxes_[static_cast<std::size_t>(focus_)]);
  }
  if (shown && (key == Key::Up || key == Key::Down)) {  // a control that turns with them
    const ControlArea& c = controls_[order_[static_cast<std::size_t>(focus_)]];
    const std::optional<Vec2>& at = key == Key::Up ? c.upAt : c.downAt;
    if (at) {
      if (hot_ != 0) return std::nullopt;
      ++focusPresses_;
      return at;
    }
  }
  int next = 0;
  if (!shown) {
    next = (key == Key::ShiftTab || key == Key::Left || key == Key::Up) ? n - 1 : 0;
  } else if (key == Key::Tab || key == Key::Right) {
    next = (focus_ + 1) % n;
  } else if (key == Key::ShiftTab || key == Key::Left) {
    next = (focus_ + n - 1) % n;
  } else {
    // The nearest control, by its centre's distance across, in the row below (above), wrapping.
    const int rows = rowOf_.back() + 1;
    const int row = (rowOf_[static_cast<std::size_t>(focus_)] + (key == Key::Down ? 1 : rows - 1)) % rows;
    const float x = centre(focusBoxes_[static_cast<std::size_t>(focus_)]).x;
    float best = 1e30f;
    for (int k = 0; k < n; ++k) {
      if (rowOf_[static_cast<std::size_t>(k)] != row) continue;
      const float d = std::fabs(centre(focusBoxes_[static_cast<std::size_t>(k)]).x - x);
      if (d < best) best = d, next = k;
    }
  }
  focus_ = next;
  focusCount_ = order_.size();
  focusId_ = controls_[order_[static_cast<std::size_t>(focus_)]].id;
  return std::nullopt;
}

std::optional<GuiEvent> Gui::throughSwitch(const GuiEvent& e) {
  const bool pointer = e.type == EventType::MouseDown || e.type == EventType::MouseUp || e.type == EventType::MouseDrag;
  if (!switchPress_ || !pointer) return e;
  GuiEvent out = e;
  out.delta = {0, 0};
  out.byFocus = true;
  if (e.type == EventType::MouseDown) {
    const bool shown = focus_ >= 0 && focus_ < static_cast<int>(order_.size());
    if (!shown) {
      switchAt_.reset();
      return e;
    }
    switchAt_ = centre(focusBoxes_[static_cast<std::size_t>(focus_)]);
    ++focusPresses_;
  }
  if (!switchAt_) return e;  // the release or drag of an ordinary press
  out.pointer = *switchAt_;
  if (e.type == EventType::MouseUp) switchAt_.reset();
  return out;
}

void Gui::drawFocusRing() {
  const std::optional<std::size_t> at = focused();
  if (!at || !skin_ || !skin_->has("focus_ring")) return;
  const ControlArea& c = controls_[*at];
  const Style& ring = skin_->style("focus_ring");
  const Picture picture = resources_.picture(ring.normal.background);
  if (!picture) return;
  // Around the part of the control in sight, standing out of it, kept inside the display so that a
  // press area running off an edge still shows its ring whole.
  const float scale = std::sqrt(std::fabs(c.transform.a * c.transform.d - c.transform.b * c.transform.c));
  const float out = kRingOutset * scale;
  const Rect box = focusBoxes_[static_cast<std::size_t>(focus_)];
  const Rect shown = overlap({box.x - out, box.y - out, box.w + 2 * out, box.h + 2 * out}, {0, 0, display_.x, display_.y});
  DrawCmd cmd;
  cmd.kind = DrawKind::Image;
  cmd.path = picture->path;
  cmd.picture = picture;
  cmd.rect = mappedBox(shown, c.transform.inverse());
  cmd.border = ring.border;
  cmd.transform = c.transform;
  draw_.push_back(std::move(cmd));
}

}  // namespace fw
