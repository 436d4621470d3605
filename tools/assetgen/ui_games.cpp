// The games' art: letter and word tiles, the word-columns frames, and the tracing world.
#include <string>
#include <utility>
#include <vector>

#include "ui_art.h"
#include "ui_screens.h"

namespace ag::ui {

void gameScreens(Art& a) {
  a.add("UI/gameplay/blank", 165, 157, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 6, 153, 145, 30, hex(0xF1F3F6));
    cairo_set_dash(cr, std::vector<double>{16, 10}.data(), 2, 0);
    strokeRoundRect(cr, 8, 8, 149, 141, 28, hex(0xB8C0CC), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
  for (const auto& [path, colour] : {std::pair{std::string("UI/gameplay/tile"), hex(0x5AA9F0)},
                                     std::pair{std::string("UI/gameplay/tile-green"), hex(0x6CC551)}})
    a.add(path, 360, 348, [colour = colour](cairo_t* cr) { candyButton(cr, 10, 10, 340, 328, 60, colour); });
  a.add(kWordTile, 377, 157, [](cairo_t* cr) { candyButton(cr, 6, 6, 365, 145, 40, hex(0x5AA9F0)); });
  // Word-columns frames: a panel with one window per column (the columns show through).
  const double firstX[] = {710, 540, 250, 220}, width[] = {600, 360, 500, 385}, pitch[] = {593, 593, 510, 390};
  for (int n = 1; n <= 4; ++n)
    a.add("UI/gameplay/level3-scroll-" + std::to_string(n) + "letter", 1672, 553, [=](cairo_t* cr) {
      fillRoundRect(cr, 0, 0, 1672, 553, 60, hex(0xFFE7B8));
      for (int i = 0; i < n; ++i) {
        const double x = firstX[n - 1] + pitch[n - 1] * i - 172;
        fillRoundRect(cr, x - 8, 0, width[n - 1] + 16, 553, 36, hex(0xF5C982));
        fillRoundRect(cr, x, 6, width[n - 1], 544, 30, hex(0xFFFDF7));
      }
    });
  a.add("UI/gameplay/level3-shade", 1672, 553, [](cairo_t* cr) {
    verticalGradient(cr, 0, 0, 1672, 110, Rgba{1, 0.99, 0.96, 0.95}, Rgba{1, 0.99, 0.96, 0});
    verticalGradient(cr, 0, 443, 1672, 110, Rgba{1, 0.99, 0.96, 0}, Rgba{1, 0.99, 0.96, 0.95});
  });
  a.add("UI/gameplay/level3-scroll-play", 1850, 716, [](cairo_t* cr) {
    // Outer frame around the columns, with the selection band marked (design y 547 to 895).
    cairo_new_path(cr);
    roundRect(cr, 0, 0, 1850, 716, 90);
    roundRect(cr, 89, 84, 1672, 553, 60);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, hex(0xFFA94D));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeRoundRect(cr, 6, 6, 1838, 704, 86, Rgba{1, 1, 1, 0.5}, 6);
    const double y0 = 547 - 357, y1 = 895 - 357;
    for (const double side : {0.0, 1.0}) {
      const double x = side == 0 ? 30 : 1820;
      cairo_new_path(cr);
      const double d = side == 0 ? 1 : -1;
      cairo_move_to(cr, x, (y0 + y1) / 2 - 60);
      cairo_line_to(cr, x + d * 48, (y0 + y1) / 2);
      cairo_line_to(cr, x, (y0 + y1) / 2 + 60);
      cairo_close_path(cr);
      setColor(cr, pal::white);
      cairo_fill(cr);
    }
  });
  for (const bool up : {true, false})
    a.add(up ? "UI/gameplay/upArrow" : "UI/gameplay/downArrow", 71, 43, [up](cairo_t* cr) {
      cairo_new_path(cr);
      if (up) {
        cairo_move_to(cr, 8, 36);
        cairo_line_to(cr, 35.5, 8);
        cairo_line_to(cr, 63, 36);
      } else {
        cairo_move_to(cr, 8, 7);
        cairo_line_to(cr, 35.5, 35);
        cairo_line_to(cr, 63, 7);
      }
      setColor(cr, hex(0xF28A2E));
      cairo_set_line_width(cr, 12);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    });
  a.add("UI/gameplay/indicator", 72, 44, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 4);
    cairo_line_to(cr, 68, 40);
    cairo_line_to(cr, 4, 40);
    cairo_close_path(cr);
    setColor(cr, hex(0xFF7A3D));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  });
  a.add("UI/whiteBox", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }, PngKind::Rgb);
  // Laid over the tracing view in level 2: only a light wash, so the letters beneath stay clear.
  a.add("UI/whiteBoxAlpha", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_paint(cr);
  });
  // Tracing world: its backdrop, the hand that follows the finger (fingertip at the centre), the dot.
  a.add(kTracingBackdrop, 64, 64, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0.985, 0.95);
    cairo_paint(cr);
  }, PngKind::Rgb);
  // The hand is drawn large enough to be seen beside a big letter's start dot.
  a.add(kTracingHand, 400, 400, [&a](cairo_t* cr) { a.icon(cr, "index-pointing-up", 172, 295, 200, -0.35); });
  a.add(kTracingDot, 64, 64, [](cairo_t* cr) { fillCircle(cr, 32, 32, 28, Rgba{1, 1, 1, 0.55}); });
}

}  // namespace ag::ui
