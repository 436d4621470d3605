// The cross-promotion page and its products (banners, books, apps).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

const std::vector<Product>& crossSellBooks() {
  static const std::vector<Product> books = [] {
    const char* titles[] = {"Pip and Sam", "The Red Hen", "Fox in a Box", "Fun in the Sun", "Frog on a Log", "Tom and the Kite",
                            "Duck Pond", "Bed Time", "Pig in the Mud", "Cow on the Farm", "Big Bug", "The Hat"};
    const char* icons[] = {"dog", "chicken", "fox", "sun", "frog", "kite", "duck", "crescent-moon", "pig", "cow", "lady-beetle", "top-hat"};
    const Rgba colours[] = {hex(0xFF8A7A), hex(0xFFA94D), hex(0xF5C542), hex(0x7CCB5A), hex(0x4FC3BC), hex(0x5AA9F0)};
    std::vector<Product> v;
    for (int i = 0; i < 12; ++i)
      v.push_back({"UI/CrossSell/book" + std::to_string(i + 1), titles[i], "", icons[i], colours[i % 6]});
    return v;
  }();
  return books;
}

const std::vector<Product>& crossSellApps() {
  static const std::vector<Product> apps = {
      {"UI/CrossSell/app1", "Counting Garden", "", "sunflower", hex(0x7CCB5A)},
      {"UI/CrossSell/app2", "Sing Along", "", "musical-notes", hex(0xA98BEA)},
      {"UI/CrossSell/app3", "Colour Friends", "", "artist-palette", hex(0xFFA94D)},
  };
  return apps;
}

namespace ui {

namespace {

// A title split into two lines of about equal width at a space (one line when it is one word).
std::pair<std::string, std::string> twoLines(const std::string& title) {
  std::pair<std::string, std::string> best{title, ""};
  double widest = 1e9;
  for (std::size_t at = title.find(' '); at != std::string::npos; at = title.find(' ', at + 1)) {
    const std::string a = title.substr(0, at), b = title.substr(at + 1);
    const double w = std::max(textWidth(a, 40), textWidth(b, 40));
    if (w < widest) {
      widest = w;
      best = {a, b};
    }
  }
  return best;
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
  const auto& books = crossSellBooks();
  // Book titles take two lines where they need them, all at one size.
  std::vector<Product> bookLines;
  for (const auto& b : books) {
    const auto [first, second] = twoLines(b.title);
    bookLines.push_back({"", first, "", "", {}});
    bookLines.push_back({"", second, "", "", {}});
  }
  const double bookSize = commonSize(bookLines, 230, 40);
  for (std::size_t i = 0; i < books.size(); ++i)
    a.add(books[i].picture, 300, 390, [&a, b = books[i], bookSize](cairo_t* cr) {
      fillRoundRect(cr, 10, 16, 280, 364, 30, Rgba{0.1, 0.15, 0.25, 0.2});
      fillRoundRect(cr, 10, 10, 280, 364, 30, b.colour);
      fillRoundRect(cr, 10, 10, 30, 364, 12, mix(b.colour, hex(0x1A2340), 0.25));
      fillCircle(cr, 160, 150, 96, Rgba{1, 1, 1, 0.85});
      a.icon(cr, b.icon, 160, 150, 140);
      const auto [first, second] = twoLines(b.title);
      if (second.empty()) textInBox(cr, first, 50, 270, 230, 80, bookSize, pal::white);
      else {
        textInBox(cr, first, 50, 256, 230, 54, bookSize, pal::white);
        textInBox(cr, second, 50, 306, 230, 54, bookSize, pal::white);
      }
    });
  const auto& apps = crossSellApps();
  const double appSize = commonSize(apps, 280, 40);
  for (std::size_t i = 0; i < apps.size(); ++i)
    a.add(apps[i].picture, 300, 390, [&a, b = apps[i], appSize](cairo_t* cr) {
      fillRoundRect(cr, 20, 26, 260, 260, 64, Rgba{0.1, 0.15, 0.25, 0.2});
      fillRoundRect(cr, 20, 20, 260, 260, 64, b.colour);
      a.icon(cr, b.icon, 150, 150, 170);
      textInBox(cr, b.title, 10, 300, 280, 70, appSize, pal::ink);
    });
}

}  // namespace ui
}  // namespace ag
