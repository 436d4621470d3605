// Fitting the design canvas to the display, and the two widgets of the shell.
#include "app/shell/ui.h"

void UI::AutoResize(int fixedWidth, int fixedHeight) {
  const fw::Vec2 display = platform.device.displaySize();
  const fw::Affine fit = fw::canvasFit(display, {static_cast<float>(fixedWidth), static_cast<float>(fixedHeight)});
  platform.gui.setMatrix(fit);
  AppOffset = fit.tx;
  xRatio = display.x / static_cast<float>(fixedWidth);
  yRatio = fit.a;
  BGStretchRatio = AppOffset / yRatio;
}

// A button fired by a release inside `bounds`, wherever the press was; it never takes the press,
// so a release that belongs to another control's press does not reach it.
//   press outside, release inside -> true
//   press inside, release outside -> false
//   press taken by another control, release inside -> false
bool UI::goodButton(const fw::Rect& bounds, const std::string& caption, fw::Style& btnStyle) {
  fw::Gui& gui = platform.gui;
  const int id = gui.controlId(bounds);
  switch (gui.eventFor(id)) {
    case fw::EventType::Repaint:
      gui.drawStyle(bounds, caption, btnStyle, false, false);
      return false;
    case fw::EventType::MouseUp:
      return bounds.contains(gui.mouse());
    default:
      return false;
  }
}

// Alpha of the picture pixel under the pointer, with the picture stretched into `objRect`.
// Picture rows count from the bottom, so the downward design y is turned into an upward row.
void UI::AlphaButton(const fw::Picture& ico, const fw::Rect& objRect) {
  if (!ico || objRect.w == 0 || objRect.h == 0) {
    alphaPixel = 0;
    return;
  }
  const fw::Vec2 p = platform.gui.mouse();
  const float w = static_cast<float>(ico->width), h = static_cast<float>(ico->height);
  const int px = static_cast<int>((p.x - objRect.x) * (w / objRect.w));
  const int py = static_cast<int>(objRect.h * (h / objRect.h) - (p.y - objRect.y) * (h / objRect.h));
  alphaPixel = ico->alphaAt(px, py);
}
