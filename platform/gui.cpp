// Index of this file:
// [SECTION] Passes
// [SECTION] Controls
// [SECTION] Drawing
// [SECTION] Groups and scroll views
// [SECTION] Automatic layout

#include "platform/gui.h"

#include <algorithm>
#include <functional>

namespace fw {

namespace {

// Runs the passes of the GUI: beginPass resets what belongs to one pass, the app calls its
// widgets, and endPass hands over what later passes need. A layout pass records items that endArea
// turns into rectangles; the other passes read these back by position, so the app has to repeat
// the same area and layout calls in the same order. Mouse passes tie a press to one control
// through hot_, which outlives the pass, and a repaint pass refills draw_ and controls_.
// Rectangles go through the innermost group's offset and then the matrix, and mouse() takes the
// pointer the opposite way.
std::uint64_t hashRect(const Rect& r, Vec2 offset, std::uint64_t salt) {
  auto mix = [](std::uint64_t h, float v) {
    // Rounds to sixteenths of a unit, so tiny float differences between passes mostly keep the
    // same hash: 10.02 and 10.0 both give 160, while 10.04 gives 161.
    std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 16.0f)));
    h ^= bits + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  };
  std::uint64_t h = salt;
  for (float v : {r.x + offset.x, r.y + offset.y, r.w, r.h}) h = mix(h, v);
  return h;
}

// A negative width means "no clip", so the other rectangle wins unchanged. Rectangles that do not
// meet give a size of 0, not a negative one, which would read as no clip: x from 0 to 10 against x
// from 20 to 25 gives width 0, not -10.
Rect intersect(const Rect& a, const Rect& b) {
  if (a.w < 0) return b;
  if (b.w < 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool isMouse(EventType t) {
  return t == EventType::MouseDown || t == EventType::MouseUp || t == EventType::MouseDrag;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Passes
// ---------------------------------------------------------------------------------------------

void Gui::beginPass(const GuiEvent& event, Vec2 displaySize) {
  // Whatever is not reset here lasts between passes on purpose: hot_ holds a press until its
  // release, scrollPending_ holds drag movement, and areas_ holds the rectangles of the latest
  // layout pass.
  event_ = event;
  passType_ = event.type;
  display_ = displaySize;
  matrix_ = Affine{};
  color_ = Color{};
  // The root group has no offset and no clip; group() relies on this entry being there.
  groups_.assign(1, Group{{0, 0}, {0, 0, -1, -1}});
  scrolls_.clear();
  // Equal rectangles are told apart by their order within a pass, so the counts have to start
  // again with each one.
  idUses_.clear();
  repaint_ = event.type == EventType::Repaint;
  if (repaint_) {
    draw_.clear();
    controls_.clear();
  }
  if (event.type == EventType::Layout) building_.clear();
  areaStack_.clear();
  areaCursor_ = 0;
  last_ = {};
  if (event.type == EventType::MouseDown) scrollDragging_ = 0;
}

void Gui::endPass() {
  // Tests passType_ because use() overwrites event_.type during the pass.
  if (passType_ == EventType::Layout) {
    areas_ = std::move(building_);
    building_.clear();
  }
  // A release always ends a capture, even when the capturing control is no longer drawn.
  if (passType_ == EventType::MouseUp) hot_ = 0;
  if (passType_ == EventType::Repaint) {
    settleFocus();
    drawFocusRing();
  }
}

Vec2 Gui::mouse() const {
  // Undoes the matrix first and the group offset second, as the offset is in matrix space. With a
  // scale of 0.5 and a group at (40, 20), display pixel (100, 50) becomes (200, 100) and then
  // (160, 80).
  return matrix_.inverse().apply(event_.pointer) - group().offset;
}

void Gui::rotateAroundPivot(float degrees, Vec2 pivot) {
  // The rightmost factor applies first: the present matrix takes points to display pixels, then
  // the pivot moves to the origin, the turn is made and the pivot moves back. Placed on the left
  // because the pivot is in display pixels; repeated calls add up.
  matrix_ = Affine::translate(pivot) * Affine::rotate(degrees) * Affine::translate({-pivot.x, -pivot.y}) * matrix_;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Controls
// ---------------------------------------------------------------------------------------------

int Gui::controlId(const Rect& rect) {
  const std::uint64_t h = hashRect(rect, group().offset, 0x51ed270b27f2a7c3ULL);
  // The n-th control with the same hash in a pass gets its own id, so skipping one of several
  // equal rectangles in some passes shifts the ids of those after it.
  const int n = idUses_[h]++;
  const std::uint64_t h2 = h ^ (static_cast<std::uint64_t>(n) * 0x2545f4914f6cdd1dULL);
  int id = static_cast<int>(h2 & 0x7fffffff);
  // 0 stands for "no control" in hot_, so it cannot be an id.
  if (id == 0) id = 1;
  // The size of draw_ is taken before the control draws itself, so controlId has to come before
  // the control's own drawing.
  if (repaint_) controls_.push_back({absolute(rect), matrix_, group().clip, draw_.size(), id, true, {}, {}, false});
  return id;
}

EventType Gui::eventFor(int id) const {
  const EventType t = event_.type;
  if (isMouse(t) && hot_ != 0 && hot_ != id) return EventType::Ignore;
  return t;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Drawing
// ---------------------------------------------------------------------------------------------

Rect Gui::absolute(const Rect& r) const {
  return {r.x + group().offset.x, r.y + group().offset.y, r.w, r.h};
}

void Gui::appendPicture(const Rect& rect, const Picture& picture, const Rect& uv, const Edges& border, Color tint) {
  // Widgets may call this in any pass; outside repaint, or without a picture, nothing is recorded.
  if (!repaint_ || !picture) return;
  DrawCmd c;
  c.kind = DrawKind::Image;
  c.path = picture->path;
  c.picture = picture;
  c.rect = absolute(rect);
  c.uv = uv;
  c.border = border;
  // Matrix and clip are copied into the command, so later changes to them leave it as it is.
  c.transform = matrix_;
  c.clip = group().clip;
  c.color = tint;
  draw_.push_back(std::move(c));
}

void Gui::appendText(const Rect& rect, const std::string& text, const Style& style, Color textColor) {
  if (!repaint_ || text.empty()) return;
  DrawCmd c;
  c.kind = DrawKind::Text;
  c.path = style.name;
  const Rect inner{rect.x + style.padding.left, rect.y + style.padding.top,
                   rect.w - style.padding.left - style.padding.right,
                   rect.h - style.padding.top - style.padding.bottom};
  c.rect = absolute(inner);
  c.transform = matrix_;
  c.clip = group().clip;
  // The GUI colour and the style's text colour are stored apart; they are not multiplied here.
  c.color = color_;
  c.text = text;
  c.font = style.font;
  c.fontSize = style.fontSize;
  c.textColor = textColor;
  c.alignment = style.alignment;
  c.wordWrap = style.wordWrap;
  draw_.push_back(std::move(c));
}

void Gui::drawPicture(const Rect& rect, const Picture& picture) {
  appendPicture(rect, picture, {0, 0, 1, 1}, {}, color_);
}

void Gui::drawPictureUV(const Rect& rect, const Picture& picture, const Rect& uv) {
  appendPicture(rect, picture, uv, {}, color_);
}

void Gui::drawStyle(const Rect& rect, const std::string& caption, const Style& style, bool hover, bool active) {
  if (!repaint_) return;
  const StyleState* state = &style.normal;
  // A state counts as set only if it has a background or a text colour other than opaque black. A
  // pressed button without an active look thus falls back to hover, then to normal.
  if (active && (!style.active.background.empty() || style.active.textColor != Color{0, 0, 0, 1}))
    state = &style.active;
  else if (hover && (!style.hover.background.empty() || style.hover.textColor != Color{0, 0, 0, 1}))
    state = &style.hover;
  // A state that changes only the text colour keeps the normal background.
  const std::string& bg = !state->background.empty() ? state->background : style.normal.background;
  if (!bg.empty()) appendPicture(rect, resources_.picture(bg), {0, 0, 1, 1}, style.border, color_);
  appendText(rect, caption, style, state->textColor);
}

bool Gui::button(const Rect& rect, const std::string& caption, Style& style) {
  const int id = controlId(rect);
  // Press, drag and release are separate passes joined by hot_. Where controls overlap, the one
  // called first takes the press, because use() makes the later ones see Used.
  switch (eventFor(id)) {
    case EventType::MouseDown:
      if (rect.contains(mouse())) {
        hot_ = id;
        use();
      }
      return false;
    case EventType::MouseDrag:
      if (hot_ == id) use();
      return false;
    case EventType::MouseUp:
      if (hot_ != id) return false;
      // The capture ends whether or not the pointer is inside; only the return value depends on
      // that. mouse() still works after use(), which changes nothing but the event's type.
      hot_ = 0;
      use();
      return rect.contains(mouse());
    case EventType::Repaint: {
      const bool inside = rect.contains(mouse());
      // While another control holds the press, this one shows no hover.
      drawStyle(rect, caption, style, inside && (hot_ == 0 || hot_ == id), inside && hot_ == id);
      return false;
    }
    default:
      return false;
  }
}

bool Gui::button(const Rect& rect, const std::string& caption) {
  return button(rect, caption, skin_ ? skin_->defaultStyle() : fallbackStyle_);
}

void Gui::label(const Rect& rect, const std::string& text, Style& style) {
  if (event_.type == EventType::Repaint) drawStyle(rect, text, style, false, false);
}

// Padding is added to the measured text, but a fixed size replaces the sum: text 80 wide with
// padding 10 and 10 gives 100, or 120 if fixedWidth is 120.
Vec2 Gui::calcSize(const Style& style, const std::string& text) {
  Vec2 size = text.empty() ? Vec2{0, 0} : text_.measure(style.font, style.fontSize, text);
  size.x += style.padding.left + style.padding.right;
  size.y += style.padding.top + style.padding.bottom;
  if (style.fixedWidth > 0) size.x = style.fixedWidth;
  if (style.fixedHeight > 0) size.y = style.fixedHeight;
  return size;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Groups and scroll views
// ---------------------------------------------------------------------------------------------

void Gui::beginGroup(const Rect& rect) {
  const Rect abs = absolute(rect);
  // Clipping against the parent's clip means a nested group can narrow the visible area but not
  // widen it.
  groups_.push_back(Group{{abs.x, abs.y}, intersect(group().clip, abs)});
}

void Gui::endGroup() {
  // The root group stays even after an unmatched call, so group() remains valid.
  if (groups_.size() > 1) groups_.pop_back();
}

Vec2 Gui::beginScrollView(const Rect& view, Vec2 position, const Rect& content) {
  const int id = controlId(view);
  if (repaint_) controls_.back().focusable = false;  // a view scrolls; the controls in it take the focus
  auto pending = scrollPending_.find(id);
  // Drag movement found by endScrollView is applied at the next call for the same view and erased,
  // so it counts once. The caller has to keep the returned position and pass it in again, or the
  // scroll is lost.
  if (pending != scrollPending_.end()) {
    position = position + pending->second;
    scrollPending_.erase(pending);
  }
  // Content 1500 wide in a view 1000 wide scrolls from 0 to 500; content smaller than the view
  // stays at 0.
  position.x = clampf(position.x, 0, std::max(0.0f, content.w - view.w));
  position.y = clampf(position.y, 0, std::max(0.0f, content.h - view.h));
  const Rect abs = absolute(view);
  // Content point c shows at view origin + (c - content origin) - scroll position.
  groups_.push_back(Group{{abs.x - content.x - position.x, abs.y - content.y - position.y},
                          intersect(group().clip, abs)});
  scrolls_.push_back({id, view});
  return position;
}

void Gui::endScrollView() {
  if (scrolls_.empty()) return;
  const ScrollFrame frame = scrolls_.back();
  scrolls_.pop_back();
  // The group is closed before the pointer is tested, because frame.view is in the parent group's
  // space.
  endGroup();
  // The view scrolls by dragging when the press landed on it and no control inside took it.
  switch (passType_) {
    case EventType::MouseDown:
      if (event_.type == EventType::MouseDown && frame.view.contains(mouse())) scrollDragging_ = frame.id;
      break;
    case EventType::MouseDrag:
      if (scrollDragging_ == frame.id && hot_ == 0) {
        const Affine inv = matrix_.inverse();
        // Movement is a difference, so subtracting the mapped origin cancels the matrix's
        // translation. At a scale of 0.5, 10 display pixels become 20 units.
        const Vec2 d = inv.apply(event_.delta) - inv.apply({0, 0});
        // Subtracted so that the content follows the pointer: dragging 30 units left raises the
        // position by 30.
        scrollPending_[frame.id] = scrollPending_[frame.id] - d;
      }
      break;
    case EventType::MouseUp:
      if (scrollDragging_ == frame.id) scrollDragging_ = 0;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Automatic layout
// ---------------------------------------------------------------------------------------------

void Gui::beginArea(const Rect& rect) {
  beginGroup(rect);
  if (event_.type == EventType::Layout) {
    building_.push_back(LayoutArea{rect, {}, {}});
    // Keeps an index, since building_ may move its elements as it grows.
    areaStack_.push_back(building_.size() - 1);
  } else {
    areaStack_.push_back(areaCursor_++);
  }
  itemCursor_ = 0;
}

void Gui::endArea() {
  if (areaStack_.empty()) return;
  // Computed only now because the share of a flexible space depends on all the items of its row.
  if (event_.type == EventType::Layout) computeArea(building_[areaStack_.back()]);
  areaStack_.pop_back();
  endGroup();
}

void Gui::beginHorizontal() {
  if (event_.type == EventType::Layout && !areaStack_.empty())
    building_[areaStack_.back()].items.push_back({LayoutItem::RowBegin, 0, 0, {}});
}

void Gui::endHorizontal() {
  if (event_.type == EventType::Layout && !areaStack_.empty())
    building_[areaStack_.back()].items.push_back({LayoutItem::RowEnd, 0, 0, {}});
}

void Gui::space(float pixels) {
  if (event_.type == EventType::Layout && !areaStack_.empty())
    building_[areaStack_.back()].items.push_back({LayoutItem::Space, pixels, 0, {}});
}

// Takes effect only inside a row; placeArea gives a loose one no height.
void Gui::flexibleSpace() {
  if (event_.type == EventType::Layout && !areaStack_.empty())
    building_[areaStack_.back()].items.push_back({LayoutItem::Flexible, 0, 0, {}});
}

Rect Gui::layoutRect(const Style& style, const std::string& content, LayoutOptions options) {
  if (areaStack_.empty()) return last_ = {};
  if (event_.type == EventType::Layout) {
    Vec2 size = calcSize(style, content);
    if (options.width > 0) size.x = options.width;
    if (options.height > 0) size.y = options.height;
    building_[areaStack_.back()].items.push_back({LayoutItem::Fixed, size.x, size.y, style.margin});
    return last_ = {};
  }
  const std::size_t a = areaStack_.back();
  // If this pass asks for more than the layout pass recorded, the result is a zero rectangle,
  // which contains no point, so a button there cannot be pressed.
  if (a >= areas_.size() || itemCursor_ >= areas_[a].rects.size()) return last_ = {};
  return last_ = areas_[a].rects[itemCursor_++];
}

bool Gui::layoutButton(const std::string& caption, Style& style, LayoutOptions options) {
  const Rect r = layoutRect(style, caption, options);
  return button(r, caption, style);
}

void Gui::layoutLabel(const std::string& text, Style& style, LayoutOptions options) {
  label(layoutRect(style, text, options), text, style);
}

// Lays the recorded items out: rows fill the area's width left to right, with adjacent margins
// collapsed to the larger one and the leftover width shared equally by the flexible spaces; rows
// and loose items stack downwards.
void Gui::computeArea(LayoutArea& area) { placeArea(area, measureArea(area.items)); }

// Measuring and placing share this walk, so both apply the same margin rules. Neighbouring margins
// of 4 and 10 leave a gap of 10, not 14.
template <typename Place>
float Gui::walkRow(const std::vector<LayoutItem>& items, const LayoutBlock& row, float flexWidth, Place&& place) {
  float x = 0, prevMargin = 0;
  bool first = true;
  for (std::size_t k = row.begin; k < row.end; ++k) {
    const LayoutItem& it = items[k];
    if (it.kind == LayoutItem::Flexible) {
      x += flexWidth;
    } else if (it.kind == LayoutItem::Space) {
      if (k > row.lastFixed) continue;
      x += it.width;
      // The space replaces the previous right margin, while the next left margin still counts in
      // full: right margin 8, space 20, left margin 5 leave a gap of 25.
      prevMargin = 0;
      first = false;
    } else if (it.kind == LayoutItem::Fixed) {
      x += first ? it.margin.left : std::max(prevMargin, it.margin.left);
      place(it, x);
      x += it.width;
      prevMargin = it.margin.right;
      first = false;
    }
  }
  return x + prevMargin;
}

std::vector<Gui::LayoutBlock> Gui::measureArea(const std::vector<LayoutItem>& items) {
  std::vector<LayoutBlock> blocks;
  std::size_t i = 0;
  while (i < items.size()) {
    if (items[i].kind != LayoutItem::RowBegin) {
      blocks.push_back({i, i + 1, false, 0, 0, 0, 0});
      ++i;
      continue;
    }
    // lastFixed starts at the RowBegin, before the row's first item, so a row without controls
    // drops all its fixed spaces. Rows do not nest: the first RowEnd closes the row, and a missing
    // one lets it run to the end.
    LayoutBlock row{i + 1, i + 1, true, i, 0, 0, 0};
    while (row.end < items.size() && items[row.end].kind != LayoutItem::RowEnd) ++row.end;
    // Fixed spaces after the row's last control are dropped, so a row of "control, space" pairs
    // centres on its controls.
    for (std::size_t k = row.begin; k < row.end; ++k) {
      if (items[k].kind == LayoutItem::Fixed) row.lastFixed = k;
      row.flexible += items[k].kind == LayoutItem::Flexible ? 1 : 0;
    }
    row.width = walkRow(items, row, 0.0f, [&](const LayoutItem& it, float) {
      row.height = std::max(row.height, it.height + it.margin.top + it.margin.bottom);
    });
    blocks.push_back(row);
    i = row.end + 1;
  }
  return blocks;
}

void Gui::placeArea(LayoutArea& area, const std::vector<LayoutBlock>& blocks) {
  float y = 0;
  for (const LayoutBlock& b : blocks) {
    if (b.row) {
      // An area 500 wide with 300 used and two flexible spaces gives each 100; a row too wide for
      // the area gives them 0.
      const float share = b.flexible > 0 ? std::max(0.0f, area.rect.w - b.width) / static_cast<float>(b.flexible) : 0;
      // Rectangles are added in item order, the order in which layoutRect hands them out, and are
      // relative to the area, whose group is open when they are used.
      walkRow(area.items, b, share, [&](const LayoutItem& it, float x) { area.rects.push_back({x, y + it.margin.top, it.width, it.height}); });
      y += b.height;
      continue;
    }
    const LayoutItem& it = area.items[b.begin];
    if (it.kind == LayoutItem::Fixed) {
      area.rects.push_back({it.margin.left, y + it.margin.top, it.width, it.height});
      // Margins of stacked items add up instead of collapsing: 4 below and 10 above leave 14.
      y += it.height + it.margin.top + it.margin.bottom;
    } else if (it.kind == LayoutItem::Space) {
      // Outside a row, the width of a space is used as its height.
      y += it.width;
    }
  }
}

}  // namespace fw
