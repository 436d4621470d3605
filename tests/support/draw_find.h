// Finding what the latest repaint drew: a picture by its path or a text by its caption, the n-th of
// its kind in drawing order, and its centre on the display for pressing it.
#pragma once

#include <optional>
#include <string>

#include "platform/gui.h"

namespace fwtest {

inline const fw::DrawCmd* drawnImage(const fw::DrawList& list, const std::string& path, int n = 0) {
  for (const fw::DrawCmd& c : list)
    if (c.kind == fw::DrawKind::Image && c.path == path && n-- == 0) return &c;
  return nullptr;
}

// A caption drawn by a button or label; `style` narrows it to one skin style when given.
inline const fw::DrawCmd* drawnText(const fw::DrawList& list, const std::string& text, const std::string& style = "",
                                    int n = 0) {
  for (const fw::DrawCmd& c : list)
    if (c.kind == fw::DrawKind::Text && c.text == text && (style.empty() || c.path == style) && n-- == 0) return &c;
  return nullptr;
}

inline int drawnCount(const fw::DrawList& list, const std::string& path) {
  int n = 0;
  for (const fw::DrawCmd& c : list) n += c.kind == fw::DrawKind::Image && c.path == path;
  return n;
}

inline fw::Vec2 centreOf(const fw::DrawCmd& c) {
  return c.transform.apply({c.rect.x + c.rect.w * 0.5f, c.rect.y + c.rect.h * 0.5f});
}

}  // namespace fwtest
