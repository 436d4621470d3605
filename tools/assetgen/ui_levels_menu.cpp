// The level choice (its cards, the level popup of the scene screen) and the scene menu (its tab,
// strip, progress bar, and the home and level buttons).
#include <cmath>
#include <string>

#include "ui_art.h"
#include "ui_screens.h"

namespace ag::ui {

namespace {

// A level's one-line text is read by a child from across the tile: its letters at least this tall.
constexpr double kMinCaptionInk = 60;

// Paints back to front, so each layer covers the one before: shadow, dark slab, coloured face,
// pale inner panel, then icon, texts and stars. k indexes the kLevel tables unchecked; the caller
// passes 0 to 3. Boxes and radii scale with w and h, but the margins are fixed pixels.
void levelCard(cairo_t* cr, const Art& a, int k, double w, double h, bool selected) {
  const Rgba c = kLevelColour[k];
  const double r = h * 0.16;
  softShadow(cr, 14, 14, w - 28, h - 34, r, 24, 0.3);
  // The slab ends 12 px below the face (20 + h - 34 against 14 + h - 40), which leaves a dark lip
  // under the card.
  fillRoundRect(cr, 14, 20, w - 28, h - 34, r, mix(c, hex(0x1A2340), 0.25));
  fillRoundRect(cr, 14, 14, w - 28, h - 40, r, selected ? mix(c, pal::white, 0.2) : c);
  fillRoundRect(cr, 34, 34, w - 68, h - 80, r * 0.7, Rgba{1, 1, 1, selected ? 0.35 : 0.22});
  const double iconSize = h * 0.45;
  fillCircle(cr, w * 0.2, h * 0.46, iconSize * 0.62, pal::white);
  a.icon(cr, kLevelIcon[k], w * 0.2, h * 0.46, iconSize);
  textInBox(cr, kLevelName[k], w * 0.37, h * 0.08, w * 0.58, h * 0.22, h * 0.2, pal::white);
  // At h = 423 this box spans about 127 to 321 and the stars are centred near 355, so a much
  // taller box would run into them.
  captionInBox(cr, kLevelText[k], w * 0.36, h * 0.3, w * 0.6, h * 0.46, kMinCaptionInk, pal::white);
  // Level k shows k + 1 stars, from one to four. The step of 0.09 h is just over the star size of
  // 0.08 h, which keeps them apart.
  for (int s = 0; s <= k; ++s) a.icon(cr, "star", w * 0.42 + s * h * 0.09, h * 0.84, h * 0.08);
  if (selected) strokeRoundRect(cr, 18, 18, w - 36, h - 48, r, pal::white, 10);
}

}  // namespace

// The lambdas that draw icons hold a by reference, so it must still exist when they run.
void levelScreens(Art& a) {
  a.add("UI/level/main_bg", kCanvasW, kCanvasH, [](cairo_t* cr) { softBackground(cr, kCanvasW, kCanvasH, hex(0xE9F7E4), hex(0xE3F1FF), hex(0xFFFFFF)); },
        PngKind::Rgb);
  a.add("UI/level/where_start_title_text", 1236, 114, [](cairo_t* cr) {
    outlinedText(cr, "Where do you want to start?", 618, 88, 86, pal::ink, pal::white, 8, Align::Center);
  });
  // Eight pictures, l1_n to l4_s: the names count from 1, the tables from 0. k and sel are
  // captured by value, so each lambda keeps its own pair after the loops move on.
  for (int k = 0; k < 4; ++k)
    for (const bool sel : {false, true})
      a.add("UI/level/l" + std::to_string(k + 1) + (sel ? "_s" : "_n"), 864, 423,
            [&a, k, sel](cairo_t* cr) { levelCard(cr, a, k, 864, 423, sel); });
  a.add("UI/level/level_counter_new", 560, 120, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 10, 548, 104, 52, Rgba{0.1, 0.15, 0.25, 0.18});
    fillRoundRect(cr, 6, 6, 548, 100, 50, pal::white);
    // Inset by 2 with the radius cut from 50 to 48, so the outline stays concentric with the
    // pill's ends.
    strokeRoundRect(cr, 8, 8, 544, 96, 48, hex(0xFFCF3F), 6);
  });
  a.add("UI/common/quillamo_check", 176, 172, [](cairo_t* cr) {
    fillCircle(cr, 88, 90, 78, Rgba{0.1, 0.2, 0.1, 0.2});
    fillCircle(cr, 88, 84, 78, pal::white);
    fillCircle(cr, 88, 84, 66, hex(0x6CC551));
    checkMark(cr, 88, 84, 100, pal::white, 18);
  });
  // The level popup of the scene screen.
  // Shared by the level popup and the e-mail result popup, whose texts are white.
  a.add("UI/gameselect/popup-bg", 1315, 1023, [](cairo_t* cr) {
    card(cr, 20, 20, 1275, 983, 80, hex(0x4F93DB), pal::white);
    fillRoundRect(cr, 60, 60, 1195, 903, 60, Rgba{1, 1, 1, 0.12});
  });
  for (int k = 0; k < 4; ++k)
    a.add("UI/gameselect/level" + std::to_string(k + 1), 498, 378, [&a, k](cairo_t* cr) {
      const Rgba c = kLevelColour[k];
      softShadow(cr, 12, 12, 474, 340, 50, 18, 0.3);
      fillRoundRect(cr, 12, 18, 474, 340, 50, mix(c, hex(0x1A2340), 0.25));
      fillRoundRect(cr, 12, 12, 474, 334, 50, c);
      // The disc spans 36 to 148 across and 32 to 144 down: its left edge lines up with the
      // caption's, and the caption starts just below it at 146.
      fillCircle(cr, 92, 88, 56, pal::white);
      a.icon(cr, kLevelIcon[k], 92, 88, 76);
      textInBox(cr, kLevelName[k], 168, 34, 300, 110, 80, pal::white);
      captionInBox(cr, kLevelText[k], 36, 146, 426, 196, kMinCaptionInk, pal::white);
    });
  a.add("UI/gameselect/level-hover", 498, 378, [](cairo_t* cr) {
    // The same rectangle and radius as the level cards' face, in a picture of the same size, so it
    // lines up when laid over one; move both together.
    fillRoundRect(cr, 12, 12, 474, 334, 50, Rgba{1, 1, 1, 0.28});
    strokeRoundRect(cr, 14, 14, 470, 330, 48, pal::white, 8);
  });
  a.add("UI/gameselect/checkmark", 119, 91, [](cairo_t* cr) {
    fillCircle(cr, 60, 46, 42, pal::white);
    fillCircle(cr, 60, 46, 34, hex(0x6CC551));
    checkMark(cr, 60, 46, 54, pal::white, 11);
  });
}

void menuScreens(Art& a) {
  a.add("UI/menu/tab", 218, 199, [&a](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 0);
    cairo_line_to(cr, 208, 0);
    cairo_line_to(cr, 208, 120);
    // The two curves mirror each other about x = 109. Their control points lie straight below the
    // sides and level with the bottom, so the outline bends without a corner.
    cairo_curve_to(cr, 208, 175, 175, 192, 109, 192);
    cairo_curve_to(cr, 43, 192, 10, 175, 10, 120);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFA94D));
    cairo_fill(cr);
    a.icon(cr, "open-book", 109, 84, 100);
    cairo_new_path(cr);
    cairo_move_to(cr, 84, 150);
    cairo_line_to(cr, 109, 170);
    cairo_line_to(cr, 134, 150);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  });
  a.add("UI/menu/menu-bg", kCanvasW, 396, [](cairo_t* cr) {
    // The gradient's 380 rows and the 16 of the edge below make up the height of 396; change the
    // three together.
    verticalGradient(cr, 0, 0, kCanvasW, 380, hex(0xFFE2B8), hex(0xFFC98A));
    cairo_rectangle(cr, 0, 380, kCanvasW, 16);
    setColor(cr, hex(0xF29A45));
    cairo_fill(cr);
  });
  a.add("UI/menu/scene-selected", 414, 310, [](cairo_t* cr) {
    fillRoundRect(cr, 0, 0, 414, 310, 33, Rgba{1, 1, 1, 0.3});
    // A stroke lies half on each side of its path: 10 wide and inset by 5, it reaches the
    // picture's edge without being cut.
    strokeRoundRect(cr, 5, 5, 404, 300, 30, pal::white, 10);
  });
  a.add("UI/menu/scene-active-selection", 437, 333, [](cairo_t* cr) {
    strokeRoundRect(cr, 8, 8, 421, 317, 40, hex(0xFF7A3D), 14);
    strokeRoundRect(cr, 1, 1, 435, 331, 46, Rgba{1, 0.48, 0.24, 0.35}, 4);
  });
  a.add("UI/common/progress-bar-blank", 246, 48, [](cairo_t* cr) {
    fillRoundRect(cr, 2, 4, 242, 42, 21, Rgba{0.1, 0.15, 0.25, 0.2});
    fillRoundRect(cr, 2, 2, 242, 42, 21, pal::white);
  });
  a.add("UI/common/progress-bar-outline", 246, 48, [](cairo_t* cr) {
    strokeRoundRect(cr, 4, 4, 238, 38, 19, hex(0xF29A45), 6);
    // Three dividers make four cells: the outline's 238 px over 4 is 59.5, so their centres fall
    // at 63.5, 123 and 182.5, and the 1.5 is half a divider's width.
    for (int i = 1; i < 4; ++i) {
      cairo_rectangle(cr, 4 + 59.5 * i - 1.5, 8, 3, 30);
      setColor(cr, Rgba{0.95, 0.6, 0.27, 0.6});
      cairo_fill(cr);
    }
  });
  const char* seg[] = {"UI/common/yellow_one", "UI/common/yellow_two", "UI/common/yellow_four"};
  for (int i = 0; i < 3; ++i)
    a.add(seg[i], 55, 32, [i](cairo_t* cr) {
      // Only the outer ends are round: the first piece on its left, the last on its right, the
      // middle one on neither. 16 is half the height of 32, so a round end is a full half circle.
      const double rl = i == 0 ? 16 : 3, rr = i == 2 ? 16 : 3;
      cairo_new_path(cr);
      cairo_move_to(cr, rl, 0);
      cairo_line_to(cr, 55 - rr, 0);
      // The corners go clockwise from the top right, as cairo_arc turns with y pointing down;
      // cairo joins each arc to the current point.
      cairo_arc(cr, 55 - rr, rr, rr, -M_PI / 2, 0);
      cairo_line_to(cr, 55, 32 - rr);
      cairo_arc(cr, 55 - rr, 32 - rr, rr, 0, M_PI / 2);
      cairo_line_to(cr, rl, 32);
      cairo_arc(cr, rl, 32 - rl, rl, M_PI / 2, M_PI);
      cairo_line_to(cr, 0, rl);
      cairo_arc(cr, rl, rl, rl, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      setColor(cr, hex(0xFFCF3F));
      cairo_fill(cr);
      cairo_rectangle(cr, 4, 5, 47, 7);
      setColor(cr, Rgba{1, 1, 1, 0.45});
      cairo_fill(cr);
    });
  a.add(kHomeButton, 140, 140, [&a](cairo_t* cr) {
    circleButton(cr, 140, hex(0x5AA9F0));
    a.icon(cr, "house", 70, 66, 80);
  });
  a.add(kLevelButton, 140, 140, [](cairo_t* cr) {
    circleButton(cr, 140, hex(0xA98BEA));
    // A 2 x 2 grid: i % 2 is the column and i / 2 the row, so i = 3 lands at (72, 68). Squares of
    // 26 at a step of 32 leave gaps of 6.
    for (int i = 0; i < 4; ++i) fillRoundRect(cr, 40 + (i % 2) * 32, 36 + (i / 2) * 32, 26, 26, 7, pal::white);
  });
}

}  // namespace ag::ui
