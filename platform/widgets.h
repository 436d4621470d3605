// The retained widget layer of the cross-promotion page: canvases holding pictures, two kinds of
// scroll view with a 0..1 value that also scroll by dragging, and buttons that call a controller
// operation with an integer. It draws under the GUI (the parent gate and the page's close button are
// GUI and sit on top) while its canvases are shown, and ignores the pointer while the click mask is
// shown.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene.h"

namespace fw {

struct Widget {
  enum Kind { Image, ScrollView, Button } kind = Image;
  SceneObject* object = nullptr;  // position, scale, shown state and picture of the widget
  Rect rect;                      // in its canvas, design units
  bool horizontal = true;         // scroll views: the scroll axis
  float value = 0;                // scroll views: 0 = start, 1 = end
  float contentLength = 0;        // scroll views: content size along the axis
  std::string action;             // buttons: "openBannerlink", "openBookslink" or "openApplink"
  int argument = 0;               // buttons: the index passed to the action
  Widget* scroll = nullptr;       // the scroll view the widget sits in, if any
};

class WidgetLayer {
 public:
  Widget& add(Widget w) { return widgets_.emplace_back(std::move(w)); }
  std::deque<Widget>& widgets() { return widgets_; }
  Widget* find(const std::string& objectName);
  // Button presses are handed to this function with the button's action and argument.
  std::function<void(const std::string& action, int argument)> onAction;

 private:
  std::deque<Widget> widgets_;
};

}  // namespace fw
