// The cross-promotion page: its banners, the plain product tile, and placeholder art for the
// products of the shipped settings' catalogue (each entry that names a picture).
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/grownups/grownups_tables.h"
#include "ui_art.h"
#include "ui_screens.h"

namespace ag {

const std::vector<Product>& crossSellBanners() {
  static const std::vector<Product> banners = {
      {"UI/CrossSell/banner1", "Fernwhistle Books", "Picture books for new readers", "books", hex(0x5AA9F0)},
      {"UI/CrossSell/banner2", "Counting Garden", "Numbers to grow with", "sunflower", hex(0x6CC551)},
      {"UI/CrossSell/banner3", "Sing Along", "Songs for little voices", "musical-notes", hex(0xA98BEA)},
      {"UI/CrossSell/banner4", "Colour Friends", "Paint, draw and play", "artist-palette", hex(0xFF8A7A)},
  };
  return banners;
}

namespace ui {

namespace {

// The pictures the shipped catalogue names, in its order.
std::vector<std::string> cataloguePictures(const Pack& pack) {
  const fs::path source = pack.paths.assets / "settings.example.json";
  std::vector<std::string> pictures;
  const nlohmann::json settings = nlohmann::json::parse(readFile(source));
  for (const auto& entry : settings.value(grownups::kCatalogueSetting, nlohmann::json::array()))
    if (entry.is_object() && entry.contains("picture") && entry["picture"].is_string())
      pictures.push_back(entry["picture"].get<std::string>());
  return pictures;
}

}  // namespace

void crossPromotion(Art& a) {
  a.add("UI/CrossSell/close_button", 118, 111, [](cairo_t* cr) {
    circleButton(cr, 110, hex(0xFF7A6B));
    crossMark(cr, 55, 52, 40, pal::white, 14);
  });
  a.add(kCrossSellBackground, kCanvasW, kCanvasH, [](cairo_t* cr) {
    stretchableBackground(cr, kCanvasW, kCanvasH, hex(0xFFF1DB), hex(0xE4F2FF));
  }, PngKind::Rgb);
  a.add(kCrossSellTitle, 1200, 120, [](cairo_t* cr) {
    outlinedText(cr, "More from Fernwhistle", 600, 92, 90, pal::ink, pal::white, 8, Align::Center);
  });
  // Titles of one kind share one size: the largest at which every title of that kind fits.
  auto commonSize = [](const std::vector<Product>& items, double width, double size) {
    for (const auto& p : items)
      while (size > 8 && textWidth(p.title, size) > width) size *= 0.97;
    return size;
  };
  const auto& banners = crossSellBanners();
  const double bannerSize = commonSize(banners, 960, 120);
  for (std::size_t i = 0; i < banners.size(); ++i)
    a.add(banners[i].picture, 1800, 860, [&a, b = banners[i], bannerSize](cairo_t* cr) {
      card(cr, 20, 20, 1760, 820, 80, b.colour, pal::white);
      a.icon(cr, b.icon, 420, 430, 520, -0.08);
      textInBox(cr, b.title, 760, 230, 960, 170, bannerSize, pal::white);
      textInBox(cr, b.line, 760, 430, 960, 100, 60, pal::white);
      candyButton(cr, 900, 590, 560, 120, 60, pal::white);
      textInBox(cr, "Find out more", 910, 594, 540, 100, 56, b.colour);
    });
  // The plain tile under every product (the app writes the title on it).
  a.add(grownups::kProductTile, 280, 360, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 12, 268, 344, 30, Rgba{0.1, 0.15, 0.25, 0.2});
    fillRoundRect(cr, 6, 6, 268, 344, 30, pal::white);
    strokeRoundRect(cr, 8, 8, 264, 340, 28, hex(0xC9D3E0), 4);
  });
  // Placeholder art of the example products: a coloured cover with an icon, marked as an example.
  const char* icons[] = {"kite", "fox", "chicken", "sun", "top-hat", "sunflower", "musical-notes", "frog", "duck", "pig", "cow", "lady-beetle"};
  const Rgba colours[] = {hex(0xFF8A7A), hex(0xFFA94D), hex(0xF5C542), hex(0x7CCB5A), hex(0x4FC3BC), hex(0x5AA9F0), hex(0xA98BEA)};
  const std::vector<std::string> pictures = cataloguePictures(a.pack);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    a.add(pictures[i], 240, 220, [&a, icon = std::string(icons[i % std::size(icons)]), colour = colours[i % std::size(colours)]](cairo_t* cr) {
      fillRoundRect(cr, 0, 0, 240, 220, 24, colour);
      fillCircle(cr, 120, 100, 70, Rgba{1, 1, 1, 0.85});
      a.icon(cr, icon, 120, 100, 100);
      textInBox(cr, "EXAMPLE", 20, 176, 200, 36, 30, pal::white);
    });
}

}  // namespace ui
}  // namespace ag
