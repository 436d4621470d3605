// Drawing on cairo: canvases, the palette, rounded shapes, soft shadows and Andika text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "png.h"

namespace ag {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};
Rgba hex(std::uint32_t rgb, double a = 1);
Rgba mix(Rgba a, Rgba b, double t);
std::string css(Rgba c);  // "#rrggbb"

// A well-mixed number in 0..1 from an integer (an integer hash): places that look scattered, with no
// rows or diagonals, and the same on every build.
double scatter(std::uint32_t x);

// The soft palette every picture shares.
namespace pal {
inline const Rgba cream = hex(0xFFF8EC), white = hex(0xFFFFFF), ink = hex(0x2B3A55), inkSoft = hex(0x55617A);
inline const Rgba sky = hex(0xBFE6FF), skyLight = hex(0xE6F5FF), grass = hex(0xA6DC8F), grassDark = hex(0x79C46E);
inline const Rgba sun = hex(0xFFD45C), orange = hex(0xFF9F45), coral = hex(0xFF7A6B), pink = hex(0xFFB8CB);
inline const Rgba lavender = hex(0xC7B5F2), teal = hex(0x5CC8C2), blue = hex(0x5AA9F0), blueDark = hex(0x2F78C4);
inline const Rgba green = hex(0x7CCB5A), greenDark = hex(0x4E9F3D), yellow = hex(0xFFCF3F), brown = hex(0xB9845A);
inline const Rgba grey = hex(0xD9DDE3), greyDark = hex(0x9AA3B0), sand = hex(0xF6E2B3), water = hex(0x8FD3F0);
inline const Rgba night = hex(0x34407A), nightLight = hex(0x5B6BB0), mud = hex(0x9A6B45);
}  // namespace pal

// An ARGB32 image with its cairo context, cleared to transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }
  void save(const std::filesystem::path& file, PngKind kind) const;

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgba c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c);
void strokeRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c, double width);
void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgba c);
// A soft drop shadow under a rounded rectangle: several widening translucent layers.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);
// A friendly "pill" button: a coloured rounded body with a darker lip below and a light top sheen.
void candyButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgba body);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom);

enum class Align { Left, Center, Right };
enum class Weight { Regular, Bold };

// Font files for text in pictures (Andika), set once at start.
void setFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);
double textWidth(const std::string& text, double size, Weight weight = Weight::Bold);
// The height of the drawn letters, from the top of the tallest to the bottom of the lowest.
double inkHeight(const std::string& text, double size, Weight weight = Weight::Bold);
// Draws one line of text with its baseline at y.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba color, Align align = Align::Left,
          Weight weight = Weight::Bold);
// Draws one line centred in a box, shrinking the size until it fits the box's width.
void textInBox(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size, Rgba color,
               Weight weight = Weight::Bold, Align align = Align::Center);
// Text with a coloured outline (titles).
void outlinedText(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba fill, Rgba outline,
                  double outlineWidth, Align align = Align::Left, Weight weight = Weight::Bold);

}  // namespace ag
