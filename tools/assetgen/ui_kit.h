// The kit the screen art is drawn with: the queue of pictures, the level colours and texts, and the
// shapes every screen shares (cards, candy buttons, arrows, marks, backgrounds).
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "draw.h"
#include "pack.h"

namespace ag::ui {

// The pictures of the screens, queued to be drawn in parallel.
struct Art {
  const Pack& pack;
  std::vector<std::function<void()>> tasks;
  // Queues a picture: draw onto a w x h canvas, saved at the resource path.
  void add(const std::string& path, int w, int h, std::function<void(cairo_t*)> draw, PngKind kind = PngKind::Rgba);
  void icon(cairo_t* cr, const std::string& name, double cx, double cy, double size, double angle = 0, bool flip = false,
            double alpha = 1) const;
};

// The four levels' colours, names, one-line texts and icons.
inline const Rgba kLevelColour[4] = {hex(0xFF8A7A), hex(0xA98BEA), hex(0x4FC3BC), hex(0xFFA94D)};
inline const char* const kLevelName[4] = {"Level 1", "Level 2", "Level 3", "Level 4"};
inline const char* const kLevelText[4] = {"Drag and drop letters", "Trace each letter", "Spell the word",
                                          "Pick the right word"};
inline const char* const kLevelIcon[4] = {"backhand-index-pointing-up", "pencil", "game-die", "puzzle-piece"};

// Draws a caption centred in a box with every line's letters at least minInk units high: on one line
// if it fits the box's width, else on two split at the space nearest the middle. Throws BuildError
// naming the caption when it cannot fit the box at that height.
void captionInBox(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double minInk, Rgba color);
// A card with a soft shadow: the body inside a border of another colour.
void card(cairo_t* cr, double x, double y, double w, double h, double r, Rgba body, Rgba border);
// A round candy button filling a size x size picture, with a darker lip below and a light rim.
void circleButton(cairo_t* cr, double size, Rgba body);
// A pill button filling a w x h picture, with a white label.
void pill(cairo_t* cr, double w, double h, Rgba body, const std::string& label, double textSize);
// A rounded, chunky arrow of size s centred on (cx, cy), pointing right (dir 1) or left (dir -1).
void arrow(cairo_t* cr, double cx, double cy, double s, double dir, Rgba colour);
void checkMark(cairo_t* cr, double cx, double cy, double s, Rgba colour, double width);
void crossMark(cairo_t* cr, double cx, double cy, double s, Rgba colour, double width);
// A "play" triangle with rounded corners: its left side from (left, top) to (left, bottom), its tip at
// (tip, halfway down).
void playMark(cairo_t* cr, double left, double top, double tip, double bottom, Rgba colour, double width);
// The keyboard focus ring filling a size x size picture, stretched as a nine-slice with a border of
// size * 5 / 12: a thick rounded frame, bright yellow inside a dark navy edge, clear in the middle, so
// it shows on light and dark art alike.
void focusRing(cairo_t* cr, double size);
// A soft full-screen background: gradient with large pale rounded blobs.
void softBackground(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, Rgba blob);
// A background that may be stretched sideways: a vertical gradient and two soft wave bands.
void stretchableBackground(cairo_t* cr, double w, double h, Rgba top, Rgba bottom);

}  // namespace ag::ui
