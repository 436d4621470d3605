// The popups (back and page arrows, replay, the end of a subscene and of a scene) and the
// celebration of the last level (its card and the confetti sheet).
#include <cmath>
#include <cstdint>

#include "ui_art.h"
#include "ui_screens.h"

namespace ag::ui {

namespace {

// A round "again" arrow centred on (cx, cy): most of a circle of radius r, its head at the top
// pointing the way round (clockwise).
void againMark(cairo_t* cr, double cx, double cy, double r, Rgba colour, double width) {
  const double start = -M_PI / 2 + 0.55, end = start + 2 * M_PI - 1.1;
  setColor(cr, colour);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, start, end);
  cairo_stroke(cr);
  // The head: a triangle at the arc's end, along the way round.
  const double hx = cx + r * std::cos(end), hy = cy + r * std::sin(end);
  const double tx = -std::sin(end), ty = std::cos(end);  // the way round at the end
  const double nx = std::cos(end), ny = std::sin(end);    // outwards
  const double len = width * 2.1, half = width * 1.5;
  cairo_new_path(cr);
  cairo_move_to(cr, hx + tx * len, hy + ty * len);
  cairo_line_to(cr, hx + nx * half, hy + ny * half);
  cairo_line_to(cr, hx - nx * half, hy - ny * half);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width * 0.5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

// A strip of film, w x h at (x, y), with its sprocket holes and a "play" triangle in its frame.
void filmMark(cairo_t* cr, double x, double y, double w, double h, Rgba colour, Rgba body) {
  fillRoundRect(cr, x, y, w, h, h * 0.12, colour);
  const double rail = h * 0.17, hole = rail * 0.5;
  for (int i = 0; i < 5; ++i) {
    const double hx = x + w * (0.1 + 0.2 * i) - hole / 2;
    fillRoundRect(cr, hx, y + (rail - hole) / 2, hole, hole, hole * 0.25, body);
    fillRoundRect(cr, hx, y + h - rail + (rail - hole) / 2, hole, hole, hole * 0.25, body);
  }
  fillRoundRect(cr, x + w * 0.08, y + rail, w * 0.84, h - 2 * rail, h * 0.06, body);
  const double top = y + rail + h * 0.12, bottom = y + h - rail - h * 0.12;
  const double left = x + w / 2 - (bottom - top) * 0.38;
  playMark(cr, left, top, left + (bottom - top) * 0.85, bottom, colour, h * 0.06);
}

}  // namespace

void popupScreens(Art& a) {
  a.add(kBackArrowGrey, 207, 157, [](cairo_t* cr) {
    candyButton(cr, 10, 14, 187, 130, 65, hex(0xA7B0BE));
    arrow(cr, 104, 72, 100, -1, pal::white);
  });
  a.add(kArrowLeft, 183, 198, [](cairo_t* cr) {
    circleButton(cr, 183, hex(0x5AA9F0));
    arrow(cr, 91, 88, 110, -1, pal::white);
  });
  a.add(kArrowRight, 183, 198, [](cairo_t* cr) {
    circleButton(cr, 183, hex(0x6CC551));
    arrow(cr, 92, 88, 110, 1, pal::white);
  });
  // The end-of-scene popup's left arrow: the scene again.
  a.add("UI/subsceneend/again", 183, 198, [](cairo_t* cr) {
    circleButton(cr, 183, hex(0x5AA9F0));
    againMark(cr, 91, 86, 44, pal::white, 17);
  });
  // The clips again: a strip of film with "play" in its frame, laid over the scene's picture.
  a.add(kReplayButton, 264, 270, [](cairo_t* cr) {
    circleButton(cr, 264, hex(0xFFA94D));
    filmMark(cr, 52, 72, 160, 112, pal::white, hex(0xFFA94D));
  });
  // Both popups are 1446 wide, so the arrows lie inside them beside the picture.
  a.add("UI/subsceneend/popup", 1446, 733, [&a](cairo_t* cr) {
    card(cr, 16, 60, 1414, 660, 70, hex(0xFFFBF2), hex(0xFFCF3F));
    fillRoundRect(cr, 512, 20, 422, 90, 45, hex(0xFFA94D));
    textInBox(cr, "Great job!", 522, 22, 402, 84, 58, pal::white);
    a.icon(cr, "star", 462, 66, 70, -0.3);
    a.icon(cr, "star", 984, 66, 70, 0.3);
  });
  a.add("UI/sceneendlevelcomplete/popup", 1446, 1022, [&a](cairo_t* cr) {
    card(cr, 16, 16, 1414, 990, 80, hex(0xFFFBF2), hex(0x8EC7F5));
    a.icon(cr, "sparkles", 190, 860, 110);
    a.icon(cr, "sparkles", 1256, 860, 110, 0, true);
  });
  a.add("UI/sceneendlevelcomplete/ribbon", 698, 889, [&a](cairo_t* cr) {
    // Two ribbon tails behind a medal-like round frame for the scene picture.
    for (const double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 349 + side * 60, 560);
      cairo_line_to(cr, 349 + side * 230, 860);
      cairo_line_to(cr, 349 + side * 150, 820);
      cairo_line_to(cr, 349 + side * 110, 889);
      cairo_line_to(cr, 349 + side * 0, 600);
      cairo_close_path(cr);
      setColor(cr, side < 0 ? hex(0xFF7A6B) : hex(0x5AA9F0));
      cairo_fill(cr);
    }
    fillCircle(cr, 349, 350, 338, hex(0xFFCF3F));
    fillCircle(cr, 349, 350, 318, hex(0xFFE68A));
    for (int i = 0; i < 12; ++i) {
      const double ang = i * M_PI / 6;
      a.icon(cr, "star", 349 + 326 * std::cos(ang), 350 + 326 * std::sin(ang), 44);
    }
  });
  a.add("UI/sceneendlevelcomplete/checkmark", 179, 179, [](cairo_t* cr) {
    fillCircle(cr, 89, 94, 82, Rgba{0.1, 0.2, 0.1, 0.2});
    fillCircle(cr, 89, 89, 82, pal::white);
    fillCircle(cr, 89, 89, 70, hex(0x6CC551));
    checkMark(cr, 89, 89, 104, pal::white, 18);
  });
  a.add("UI/roadblock/congrats", 1022, 1022, [&a](cairo_t* cr) {
    card(cr, 16, 16, 990, 990, 90, hex(0xFFFBF2), hex(0xFFCF3F));
    a.icon(cr, "trophy", 511, 330, 380);
    textInBox(cr, "You did it!", 100, 540, 822, 130, 110, hex(0xFF7A3D));
    textInBox(cr, "All four levels are done. Well read!", 100, 670, 822, 90, 50, pal::ink, Weight::Regular);
    // The button of the screen: an invisible button lies over (284, 850, 459, 102) of this picture.
    candyButton(cr, 284, 850, 459, 102, 51, hex(0x6CC551));
    textInBox(cr, "Home", 300, 852, 427, 88, 56, pal::white);
  });
  // Confetti: 15 cells (3 x 5) of a loop; every piece falls one cell height per loop.
  const int cw = 625, ch = 395;
  a.add("UI/roadblock/dot-yay-3x5", cw * 3, ch * 5, [cw, ch](cairo_t* cr) {
    const Rgba colours[] = {hex(0xFF7A6B), hex(0xFFCF3F), hex(0x7CCB5A), hex(0x5AA9F0), hex(0xA98BEA), hex(0xFF9FC3)};
    for (int f = 0; f < 15; ++f) {
      const double ox = (f % 3) * cw, oy = (f / 3) * ch;
      cairo_save(cr);
      cairo_rectangle(cr, ox, oy, cw, ch);
      cairo_clip(cr);
      for (int i = 0; i < 70; ++i) {
        // Places from a hash of the piece number: scattered, with no rows or diagonals.
        const double u = scatter(static_cast<std::uint32_t>(i) * 2 + 1);
        const double v = scatter(static_cast<std::uint32_t>(i) * 2 + 2);
        const double phase = static_cast<double>(f) / 15;
        double y = std::fmod(v + phase * (1 + i % 2), 1.0) * (ch + 40) - 20;
        const double x = u * cw + 14 * std::sin(2 * M_PI * (phase * 2 + u));
        const double ang = 2 * M_PI * (phase * (i % 3 + 1) + u);
        const Rgba c = colours[i % 6];
        cairo_save(cr);
        cairo_translate(cr, ox + x, oy + y);
        cairo_rotate(cr, ang);
        if (i % 3 == 0) fillCircle(cr, 0, 0, 7, c);
        else {
          cairo_scale(cr, 1, 0.35 + 0.65 * std::fabs(std::cos(ang * 2)));
          fillRoundRect(cr, -9, -5, 18, 10, 3, c);
        }
        cairo_restore(cr);
      }
      cairo_restore(cr);
    }
  });
}

}  // namespace ag::ui
