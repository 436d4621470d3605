// The Fluent Emoji icon sets (Iconify JSON from npm), drawn as vectors with librsvg onto cairo.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ag {

// Colour, black and white ("high contrast"), and the colouring-page outline of the colour icon:
// every shape of the colour icon filled white and outlined in one line weight, so a shape in
// front hides the lines behind it.
enum class IconSet { Flat, Mono, Outline };

// Colours of a colour icon swapped for others ("#fff" -> "#e5533d"), as the icon writes them.
using Recolour = std::vector<std::pair<std::string, std::string>>;

class Icons {
 public:
  // Reads both sets from the iconify-json folder (fluent-emoji-flat, fluent-emoji-high-contrast).
  explicit Icons(const std::filesystem::path& iconifyDir);

  bool has(IconSet set, const std::string& name) const;
  // The icon's SVG document; the black-and-white set is drawn in `monoColor` (CSS colour).
  // For Outline, `lineWidth` is the line weight in the icon's own 32-unit box. `recolour` applies
  // to the colour set only.
  std::string svg(IconSet set, const std::string& name, const std::string& monoColor = "#333333",
                  bool flipX = false, double lineWidth = 1, const Recolour& recolour = {}) const;

  // Draws the icon centred on (cx, cy), `size` units square, in the current transformation of cr.
  // flipX mirrors it; angle is in radians about the centre; alpha multiplies its opacity.
  // An Outline icon's lines are `lineWidth` units of the caller wide, whatever the icon's size.
  void draw(cairo_t* cr, IconSet set, const std::string& name, double cx, double cy, double size,
            double angle = 0, bool flipX = false, double alpha = 1,
            const std::string& monoColor = "#333333", double lineWidth = 6, const Recolour& recolour = {}) const;

 private:
  struct Icon {
    std::string body;
    bool hFlip = false;
  };
  std::unordered_map<std::string, Icon> flat_, mono_;
  const Icon& find(IconSet set, const std::string& name) const;
};

}  // namespace ag
