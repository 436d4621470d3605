// The retained widget layer of the cross-promotion page, drawn and driven on SDL's pointer events.
// Implements: drawing every shown widget's picture (behind the GUI, which draws the parent gate and
// the page's close button over it) at its rect moved by its object's local position and scaled by
// its local scale, widgets of a scroll view moved by the view's 0..1 value and clipped to the view;
// dragging a scroll view changes its value (the content follows the pointer); a button fires
// WidgetLayer::onAction with its action and argument when pressed and released on it without a
// drag of more than 20 design units. While the click mask is shown the layer ignores the pointer.
// Not implemented: kinetic flings and elastic ends (the app animates the banner itself), text.
#pragma once

#include "platform/gui.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace fw::sdl {

class WidgetLayerView {
 public:
  static constexpr float kTapSlop = 20;  // design units a press may travel and still be a tap

  WidgetLayerView(WidgetLayer& layer, SceneGraph& scene) : layer_(layer), scene_(scene) {}

  // Pointer in design units.
  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);

  // The widget's rectangle on the canvas, design units, after scrolling.
  Rect placed(const Widget& w) const;
  bool visible(const Widget& w) const;
  // Appends the shown widgets' pictures, through `fit` (design units to display pixels).
  void compose(ResourceStore& resources, const Affine& fit, DrawList& out) const;

 private:
  bool masked() const;
  Rect clipOf(const Widget& w) const;
  Widget* buttonAt(Vec2 p);
  Widget* scrollAt(Vec2 p);

  WidgetLayer& layer_;
  SceneGraph& scene_;
  Widget* pressed_ = nullptr;
  Widget* dragging_ = nullptr;
  Vec2 start_, last_;
  bool moved_ = false;
};

}  // namespace fw::sdl
