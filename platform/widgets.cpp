/*
 * Finds a widget by its scene object's name; the first added wins.
 */
#include "platform/widgets.h"

namespace fw {

Widget* WidgetLayer::find(const std::string& objectName) {
  for (Widget& w : widgets_)
    if (w.object && w.object->name == objectName) return &w;
  return nullptr;
}

}  // namespace fw
