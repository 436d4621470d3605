// The parents' corner's art: the child page's background, panels, scene cells, chart bar, buttons
// and the confirm card behind "Clear this child's progress".
#include "app/parents/parents_art.h"
#include "ui_screens.h"

namespace ag::ui {

void parentsScreens(Art& a) {
  using namespace parentsart;
  a.add(kBackground, kCanvasW, kCanvasH, [](cairo_t* cr) { stretchableBackground(cr, kCanvasW, kCanvasH, hex(0xE8F4FF), hex(0xF3FBEA)); },
        PngKind::Rgb);
  for (const Panel& p : kPanels) {
    // Whole pixels are needed for the picture size, so a fraction is dropped; the card is drawn
    // from the same rounded numbers and keeps its margin of 8.
    const int w = static_cast<int>(p.w), h = static_cast<int>(p.h);
    a.add(p.path, w, h, [w, h](cairo_t* cr) { card(cr, 8, 8, w - 16, h - 16, 36, pal::white, hex(0xCFE3F5)); });
  }
  const Rgba finished = pal::green, started = pal::yellow;
  a.add(kCellFinished, 62, 62, [finished](cairo_t* cr) {
    fillRoundRect(cr, 2, 2, 58, 58, 14, finished);
    checkMark(cr, 31, 32, 30, pal::white, 7);
  });
  a.add(kCellStarted, 62, 62, [started](cairo_t* cr) {
    fillRoundRect(cr, 2, 2, 58, 58, 14, mix(started, pal::white, 0.55));
    // Half filled: begun, not finished.
    cairo_save(cr);
    // The cell runs from 2 to 60, so 31 is its middle. Clipping the same rounded shape keeps the
    // left corners round and the dividing edge straight; the restore lifts the clip.
    cairo_rectangle(cr, 0, 0, 31, 62);
    cairo_clip(cr);
    fillRoundRect(cr, 2, 2, 58, 58, 14, started);
    cairo_restore(cr);
  });
  a.add(kCellUntouched, 62, 62, [](cairo_t* cr) {
    // The paler square is inset by 6 on each side, leaving a grey ring.
    fillRoundRect(cr, 2, 2, 58, 58, 14, pal::grey);
    fillRoundRect(cr, 8, 8, 46, 46, 10, hex(0xF4F6F9));
  });
  // One flat colour to the very edges, so the bar can be stretched without distorting corners or a
  // border.
  a.add(kBar, 8, 8, [](cairo_t* cr) {
    setColor(cr, pal::blue);
    cairo_paint(cr);
  });
  a.add(kClearButton, kClearButtonW, kButtonH,
        [](cairo_t* cr) { pill(cr, kClearButtonW, kButtonH, pal::coral, "Clear this child's progress", 40); });
  a.add(kReportButton, kReportButtonW, kButtonH, [](cairo_t* cr) { pill(cr, kReportButtonW, kButtonH, pal::blue, "Save a report", 44); });
  // Only the card and its icon, centred at 550 of 1100, are painted; the space below stays empty.
  a.add(kConfirmPanel, 1100, 600, [&a](cairo_t* cr) {
    card(cr, 20, 20, 1060, 560, 60, pal::white, hex(0xFF9E8F));
    a.icon(cr, "warning", 550, 95, 80);
  });
}

}  // namespace ag::ui
