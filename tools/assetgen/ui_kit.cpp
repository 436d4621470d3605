/*
 * Queues pictures as drawing tasks and supplies the shapes they are built from. Art::add only
 * stores a task; when that task runs it makes a canvas, hands its cairo context to the draw
 * callback and saves the result through the pack. The shapes paint from back to front, so the
 * order of calls decides what stays visible. Several of them leave their colour, line width or
 * line style set on the context, so code that draws after them must set its own.
 */
#include "ui_kit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common.h"

namespace ag::ui {

// The task keeps a raw pointer to this Art, so the Art must outlive it and stay at the same
// address. The path and callback are owned by the task, but whatever the callback captured by
// reference must also last. Each task has its own Canvas, so no two draw on the same surface.
void Art::add(const std::string& path, int w, int h, std::function<void(cairo_t*)> draw, PngKind kind) {
  tasks.push_back([this, path, w, h, draw = std::move(draw), kind] {
    Canvas c(w, h);
    draw(c.cr());
    c.save(pack.picture(path), kind);
  });
}

void Art::icon(cairo_t* cr, const std::string& name, double cx, double cy, double size, double angle, bool flip,
               double alpha) const {
  pack.icons.draw(cr, IconSet::Flat, name, cx, cy, size, angle, flip, alpha);
}

// The border is a full-size shape mostly covered by the body, not a stroke. The body is inset by
// 10 on each side, so w and h must exceed 20 and r should be at least 8. A 1601 x 1238 card with
// radius 90 gets a 1581 x 1218 body with radius 82.
void card(cairo_t* cr, double x, double y, double w, double h, double r, Rgba body, Rgba border) {
  softShadow(cr, x, y, w, h, r, 26, 0.35);
  fillRoundRect(cr, x, y, w, h, r, border);
  fillRoundRect(cr, x + 10, y + 10, w - 20, h - 20, r - 8, body);
}

void focusRing(cairo_t* cr, double size) {
  // At size 96 the bands are navy from 0 to 8, yellow from 8 to 20 and a thin navy from 20 to 24.
  // Each path is inset by half its stroke width so that the bands meet without overlapping. The
  // corner curves end within 38 units of the edge, inside the 40-unit nine-slice border, so
  // stretching does not distort them.
  const double navy = size / 12, yellow = size / 8;  // stroke widths
  strokeRoundRect(cr, navy / 2, navy / 2, size - navy, size - navy, size * 0.3, hex(0x1A2340), navy);
  strokeRoundRect(cr, navy + yellow / 2, navy + yellow / 2, size - 2 * navy - yellow, size - 2 * navy - yellow,
                  size * 0.24, hex(0xFFD21F), yellow);
  const double inner = navy + yellow;
  strokeRoundRect(cr, inner + navy / 4, inner + navy / 4, size - 2 * inner - navy / 2, size - 2 * inner - navy / 2,
                  size * 0.16, hex(0x1A2340), navy / 2);
}

void circleButton(cairo_t* cr, double size, Rgba body) {
  // At size 100 the lip is 6: the dark disc spans y 7 to 99 and the face y 4 to 90, so the dark
  // edge shows mostly below.
  const double lip = size * 0.06;
  fillCircle(cr, size / 2, size / 2 + lip / 2, size / 2 - 4, mix(body, hex(0x1A2340), 0.28));
  fillCircle(cr, size / 2, size / 2 - lip / 2, size / 2 - 4 - lip / 2, body);
  cairo_new_path(cr);
  cairo_arc(cr, size / 2, size / 2 - lip / 2, size / 2 - 7 - lip / 2, 0, 2 * M_PI);
  setColor(cr, Rgba{1, 1, 1, 0.6});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // A gloss that fades from the top to nothing at 55% of the height; past its last stop the
  // gradient stays transparent.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, size * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, size / 2, size / 2 - lip / 2, size / 2 - 8 - lip / 2, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this one must be released. The gradient
  // stays the current source until another is set.
  cairo_pattern_destroy(p);
}

void pill(cairo_t* cr, double w, double h, Rgba body, const std::string& label, double textSize) {
  // A radius of half the height makes the ends full half circles. The label box is inset by 0.3 of
  // h at each side to keep clear of them: for 460 x 103 it starts at x 30.9 and is 398.2 wide.
  candyButton(cr, 4, 4, w - 8, h - 8, (h - 8) / 2, body);
  textInBox(cr, label, h * 0.3, 4, w - h * 0.6, h - 8 - h * 0.08, textSize, pal::white);
}

void captionInBox(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double minInk, Rgba color) {
  const auto sizeFor = [minInk](const std::vector<std::string>& lines) {
    double size = 0;
    // Scales from the ink height measured at size 100, rounded up: if minInk is 40 and the ink is
    // 72, the size is 56. The largest result wins, so the line with the lowest letters still
    // reaches minInk.
    for (const std::string& l : lines) size = std::max(size, std::ceil(minInk * 100 / inkHeight(l, 100)));
    return size;
  };
  const auto fits = [w](const std::vector<std::string>& lines, double size) {
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return textWidth(l, size) <= w; });
  };
  std::vector<std::string> lines{s};
  double size = sizeFor(lines);
  if (!fits(lines, size)) {
    std::size_t cut = std::string::npos;  // the space nearest the middle
    // A tie keeps the earlier space, as the comparison is strict. "Drag and drop letters" has 21
    // characters, and its spaces at 8 and 13 are both 2.5 from the middle, so it splits after
    // "and".
    for (std::size_t i = s.find(' '); i != std::string::npos; i = s.find(' ', i + 1))
      if (cut == std::string::npos || std::abs(double(i) - double(s.size()) / 2) < std::abs(double(cut) - double(s.size()) / 2)) cut = i;
    if (cut != std::string::npos) lines = {s.substr(0, cut), s.substr(cut + 1)};
    // Measured again because one half may lack the tall or hanging letters of the whole line, and
    // then needs a larger size.
    size = sizeFor(lines);
  }
  const double pitch = size * 1.08;
  // Also catches a caption with no space, which stays on one line. The size is not reduced to make
  // it fit.
  if (!fits(lines, size) || pitch * double(lines.size()) > h)
    throw BuildError("caption \"" + s + "\" does not fit its " + std::to_string(int(w)) + " x " + std::to_string(int(h)) +
                     " box with letters " + std::to_string(int(minInk)) + " units high");
  const double top = y + (h - pitch * double(lines.size())) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text(cr, lines[i], x + w / 2, top + pitch * double(i) + size * 0.8, size, color, Align::Center);
}

void arrow(cairo_t* cr, double cx, double cy, double s, double dir, Rgba colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, dir * s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, -0.45, -0.16);
  cairo_line_to(cr, 0.05, -0.16);
  cairo_line_to(cr, 0.05, -0.4);
  cairo_line_to(cr, 0.48, 0);
  cairo_line_to(cr, 0.05, 0.4);
  cairo_line_to(cr, 0.05, 0.16);
  cairo_line_to(cr, -0.45, 0.16);
  cairo_close_path(cr);
  // Restored before stroking: the path keeps its shape, but the pen would otherwise be scaled by s
  // as well.
  cairo_restore(cr);
  setColor(cr, colour);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.12);
  // Keeps the path for the fill; the round-joined stroke is what softens the corners and adds 0.06
  // * s all round.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void checkMark(cairo_t* cr, double cx, double cy, double s, Rgba colour, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 0.32 * s, cy + 0.02 * s);
  cairo_line_to(cr, cx - 0.08 * s, cy + 0.26 * s);
  cairo_line_to(cr, cx + 0.36 * s, cy - 0.24 * s);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void crossMark(cairo_t* cr, double cx, double cy, double s, Rgba colour, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s / 2, cy - s / 2);
  cairo_line_to(cr, cx + s / 2, cy + s / 2);
  // Starts a separate stroke, so the two bars are not joined at their ends. The round caps add
  // half the width: s 36 with width 12 covers 48 units.
  cairo_move_to(cr, cx + s / 2, cy - s / 2);
  cairo_line_to(cr, cx - s / 2, cy + s / 2);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void playMark(cairo_t* cr, double left, double top, double tip, double bottom, Rgba colour, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, tip, (top + bottom) / 2);
  cairo_line_to(cr, left, bottom);
  cairo_close_path(cr);
  setColor(cr, colour);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  // The stroke reaches width / 2 beyond the given corners, so a tip at 265 with width 30 ends at
  // 280.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void softBackground(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, Rgba blob) {
  verticalGradient(cr, 0, 0, w, h, top, bottom);
  const double bx[] = {0.08, 0.3, 0.62, 0.9, 0.18, 0.75, 0.45};
  const double by[] = {0.15, 0.78, 0.2, 0.65, 0.45, 0.92, 0.5};
  const double br[] = {0.12, 0.16, 0.1, 0.14, 0.07, 0.09, 0.05};
  // Radii are fractions of the width alone, which keeps the blobs round on any canvas shape. The
  // blob's own alpha is ignored in favour of 0.35.
  for (int i = 0; i < 7; ++i) fillCircle(cr, bx[i] * w, by[i] * h, br[i] * w, Rgba{blob.r, blob.g, blob.b, 0.35});
}

void stretchableBackground(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
  verticalGradient(cr, 0, 0, w, h, top, bottom);
  // Each row is a band's base line, wave height and opacity. At h 1000 the crests and troughs stay
  // within 780 to 820 and 865 to 895, so the bands never cross, and the lower one whitens what the
  // first has covered.
  for (const auto& [y, amp, alpha] : {std::tuple{0.8, 0.02, 0.35}, std::tuple{0.88, 0.015, 0.45}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 16) cairo_line_to(cr, x, h * (y + amp * std::sin(x / w * 2 * M_PI * 1.5)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColor(cr, Rgba{1, 1, 1, alpha});
    cairo_fill(cr);
  }
}

}  // namespace ag::ui
