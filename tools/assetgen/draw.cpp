/*
 * Draws shapes and text with cairo, either on a `Canvas`, which owns an image surface and its
 * context, or on a context the caller supplies. Shape helpers build a path, set a colour and then
 * fill or stroke, so they leave the context's source colour changed. Text relies on one
 * process-wide pair of font faces, which `setFonts` must load before anything is measured or
 * drawn. Measuring runs on a separate scratch context behind a mutex, so it needs no canvas and
 * leaves the caller's context alone.
 */
#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "common.h"

namespace ag {

// Takes 0xRRGGBB and ignores higher bits; 0x1A2340 becomes 26/255, 35/255 and 64/255, with opacity
// coming from `a`.
Rgba hex(std::uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Alpha is blended too, and `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that
// range extrapolate.
Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is dropped. Clamping keeps each channel to two hex digits, so "#rrggbb" and its terminator
// exactly fill the 8 bytes.
std::string css(Rgba c) {
  char buf[8];
  auto v = [](double x) { return static_cast<int>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", v(c.r), v(c.g), v(c.b));
  return buf;
}

// Hashes the number to a repeatable value in [0, 1): the same input always gives the same result,
// neighbouring inputs land far apart, and 0 stays 0.
double scatter(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<double>(x) / 4294967296.0;
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // Cairo reports a failed creation through the status, not a null pointer, so this is where a bad
  // size shows up.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    throw BuildError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::save(const std::filesystem::path& file, PngKind kind) const { writePng(file, surface_, kind); }

void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Only adds the outline to the path; the caller fills, strokes or clips it. Cairo joins the four
// corner arcs with the straight sides.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Radii beyond half the shorter side would make the corners overlap: a 100 x 40 box asked for 30
  // gets 20.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void fillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c) {
  roundRect(cr, x, y, w, h, r);
  setColor(cr, c);
  cairo_fill(cr);
}

void strokeRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c, double width) {
  roundRect(cr, x, y, w, h, r);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColor(cr, c);
  cairo_fill(cr);
}

// Stacks eight faint rectangles from largest to smallest, so opacity builds up towards the middle.
// With alpha 0.4 each layer has 0.05, and the middle reaches 1 - 0.95^8, about 0.34. The stack
// sits 0.35 of `spread` lower than the box.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
  const int layers = 8;
  for (int i = layers; i >= 1; --i) {
    const double g = spread * i / layers;
    fillRoundRect(cr, x - g / 2, y - g / 2 + spread * 0.35, w + g, h + g, r + g / 2, Rgba{0.1, 0.12, 0.2, alpha / layers});
  }
}

// The darker shape starts `lip` lower than the body, so it shows as an edge along the bottom: h =
// 100 gives a lip of 8, and h = 40 gets the minimum of 4.
void candyButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgba body) {
  const double lip = std::max(4.0, h * 0.08);
  const Rgba dark = mix(body, hex(0x1A2340), 0.28);
  fillRoundRect(cr, x, y + lip, w, h - lip, r, dark);
  fillRoundRect(cr, x, y, w, h - lip, r, body);
  // Sheen on the upper part.
  cairo_save(cr);
  // The sheen is a plain rectangle, so this clip rounds its upper corners; the restore below lifts
  // the clip again.
  roundRect(cr, x, y, w, h - lip, r);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.38);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, (h - lip) * 0.55);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  // Inset by half the 3-unit line, so the rim's outer edge meets the button's bounds.
  strokeRoundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r, Rgba{1, 1, 1, 0.55}, 3);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

struct Fonts {
  FT_Library lib = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;
};
Fonts& fonts() {
  static Fonts f;
  return f;
}

// The FreeType face stays open on purpose, because the cairo face keeps using it.
cairo_font_face_t* loadFace(FT_Library lib, const std::filesystem::path& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) throw BuildError(file.string() + ": cannot be read as a font");
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

void useFont(cairo_t* cr, double size, Weight weight) {
  auto& f = fonts();
  if (!f.regular) throw BuildError("fonts are not set");
  cairo_set_font_face(cr, weight == Weight::Bold ? f.bold : f.regular);
  cairo_set_font_size(cr, size);
}

// A scratch context for measuring text.
std::mutex measureMutex;

}  // namespace

// Writes the shared faces without a lock, so call it before any thread measures or draws text.
void setFonts(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  auto& f = fonts();
  if (FT_Init_FreeType(&f.lib) != 0) throw BuildError("FreeType cannot start");
  f.regular = loadFace(f.lib, regular);
  f.bold = loadFace(f.lib, bold);
}

namespace {

cairo_text_extents_t measure(const std::string& s, double size, Weight weight) {
  // Covers the static context as well as the measuring, since selecting a font changes state that
  // all callers share.
  std::lock_guard<std::mutex> lock(measureMutex);
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  useFont(cr, size, weight);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  return ext;
}

}  // namespace

// The advance, not the ink width, so side bearings and trailing spaces count.
double textWidth(const std::string& s, double size, Weight weight) { return measure(s, size, weight).x_advance; }

double inkHeight(const std::string& s, double size, Weight weight) { return measure(s, size, weight).height; }

namespace {

// Selects the font and moves to where `s` starts so that it is aligned at x on baseline y.
void moveToAligned(cairo_t* cr, const std::string& s, double x, double y, double size, Align align, Weight weight) {
  // Must come first, as the extents depend on the selected font. Centring text with an advance of
  // 120 at x = 300 starts it at 240.
  useFont(cr, size, weight);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  double dx = 0;
  if (align == Align::Center) dx = -ext.x_advance / 2;
  if (align == Align::Right) dx = -ext.x_advance;
  cairo_move_to(cr, x + dx, y);
}

}  // namespace

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba color, Align align, Weight weight) {
  moveToAligned(cr, s, x, y, size, align, weight);
  setColor(cr, color);
  cairo_show_text(cr, s.c_str());
  // Showing text leaves the current point after the last glyph; clearing it keeps a later path
  // from starting there.
  cairo_new_path(cr);
}

void textInBox(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size, Rgba color,
               Weight weight, Align align) {
  while (size > 8 && textWidth(s, size, weight) > w) size *= 0.95;
  // The loop above measured on the scratch context, so this context still needs the final size
  // before its font extents are read. Shrinking stops once the size is 8 or less, even if the text
  // is still too wide.
  useFont(cr, size, weight);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Centres the font's ascent and descent, not this string's ink, so different captions share a
  // baseline. With y = 0, h = 100, ascent 40, descent 10 and size 50 it is 50 + 15 - 1 = 64.
  const double baseline = y + h / 2 + (fe.ascent - fe.descent) / 2 - size * 0.02;
  const double tx = align == Align::Center ? x + w / 2 : (align == Align::Left ? x : x + w);
  text(cr, s, tx, baseline, size, color, align, weight);
}

void outlinedText(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba fill, Rgba outline,
                  double outlineWidth, Align align, Weight weight) {
  moveToAligned(cr, s, x, y, size, align, weight);
  cairo_text_path(cr, s.c_str());
  setColor(cr, outline);
  // The stroke straddles the glyph edge and the fill then covers its inner half, so doubling
  // leaves `outlineWidth` visible outside.
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the glyph path for the fill; a plain stroke would discard it.
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
}

}  // namespace ag
