// The skin: named GUI styles read from a data file. Styles are shared, mutable objects (the app may
// change a style's font size or text colour just before drawing with it); lookup by name is one hash.
//
// File format (JSON):
//   { "default": { ...style... },            // the default button style; should draw nothing
//     "styles": { "playBTN": { ...style... }, ... } }
// A style: "font" (font file under the asset folder), "fontSize" (design units), "alignment"
// ("upperLeft" ... "lowerRight", default "middleCenter"), "wordWrap", "fixedWidth", "fixedHeight",
// "border", "padding", "margin" ([left, right, top, bottom]), and per state ("normal", "hover",
// "active") an object { "background": "UI/...", "textColor": [r, g, b, a] (0..255) }.
#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

namespace fw {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct Edges {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Edges&, const Edges&) = default;
};

struct StyleState {
  std::string background;  // picture path, empty = none
  Color textColor{0, 0, 0, 1};
  friend bool operator==(const StyleState&, const StyleState&) = default;
};

struct Style {
  std::string name;
  std::string font;
  int fontSize = 0;  // 0 = the font's default size
  StyleState normal, hover, active;
  Edges border, padding, margin;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = false;
  float fixedWidth = 0, fixedHeight = 0;  // 0 = sized by content
};

class SkinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Skin {
 public:

  // Reads a skin file; throws SkinError naming the file and the fault.
  static Skin load(const std::string& file);
  static Skin parse(const std::string& text, const std::string& file);

  // The named style; a name the skin lacks gives the default style and is reported once through
  // the missing-style hook.
  Style& style(const std::string& name);
  Style& defaultStyle() { return default_; }
  bool has(const std::string& name) const { return styles_.count(name) != 0; }
  // Every style: the default first, then the named ones by name.
  std::vector<const Style*> allStyles() const;
  void onMissingStyle(std::function<void(const std::string&)> hook) { missingHook_ = std::move(hook); }

 private:
  Style default_;
  std::unordered_map<std::string, Style> styles_;
  std::set<std::string> reportedMissing_;
  std::function<void(const std::string&)> missingHook_;
};

}  // namespace fw
