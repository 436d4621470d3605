// The Fluent Emoji icon sets (Iconify JSON from npm), drawn as vectors with librsvg onto cairo.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <unordered_map>

namespace ag {

enum class IconSet { Flat, Mono };  // colour, black and white ("high contrast")

class Icons {
 public:
  // Reads both sets from the iconify-json folder (fluent-emoji-flat, fluent-emoji-high-contrast).
  explicit Icons(const std::filesystem::path& iconifyDir);

  bool has(IconSet set, const std::string& name) const;
  // The icon's SVG document; the black-and-white set is drawn in `monoColor` (CSS colour).
  std::string svg(IconSet set, const std::string& name, const std::string& monoColor = "#333333",
                  bool flipX = false) const;

  // Draws the icon centred on (cx, cy), `size` units square, in the current transformation of cr.
  // flipX mirrors it; angle is in radians about the centre; alpha multiplies its opacity.
  void draw(cairo_t* cr, IconSet set, const std::string& name, double cx, double cy, double size,
            double angle = 0, bool flipX = false, double alpha = 1,
            const std::string& monoColor = "#333333") const;

 private:
  struct Icon {
    std::string body;
    bool hFlip = false;
  };
  std::unordered_map<std::string, Icon> flat_, mono_;
  const Icon& find(IconSet set, const std::string& name) const;
};

}  // namespace ag
