// The home screen's art (posters, title, logo, round buttons) and the settings page with its
// start-over popup.
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "app/content/resource_paths.h"
#include "story_art.h"
#include "ui_art.h"
#include "ui_screens.h"

namespace ag {

void drawLogoEmblem(cairo_t* cr, const Icons& icons) {
  icons.draw(cr, IconSet::Flat, "herb", 95, 100, 130, -0.2);
  icons.draw(cr, IconSet::Flat, "bird", 205, 95, 110, 0, true);
}

namespace ui {

void homeScreen(Art& a) {
  const Pack& pack = a.pack;
  const HomeArt home = readHomeArt(pack.paths.assets / "art" / "stories.json");
  const int W = static_cast<int>(std::lround(kPictureW)), H = kCanvasH;
  a.tasks.push_back([&pack, home, W, H] {
    Canvas c(W, H);
    drawHome(c.cr(), pack.icons, home, kHomeClipSeconds, W);
    c.save(pack.picture(respath::kHomePosterPlay), PngKind::Rgb);
  });
  a.tasks.push_back([&pack, home, W, H] {
    Canvas c(W, H);
    drawHome(c.cr(), pack.icons, home, 0, W);
    c.save(pack.picture(respath::kHomePosterReverse), PngKind::Rgb);
  });
  a.add("UI/home/Fernwhistle", 1042, 364, [](cairo_t* cr) {
    const std::string title = "Fernwhistle";
    const Rgba colours[] = {hex(0xFF7A6B), hex(0xFFA94D), hex(0xF5C542), hex(0x7CCB5A), hex(0x4FC3BC),
                            hex(0x5AA9F0), hex(0xA98BEA), hex(0xFF7A6B), hex(0xFFA94D), hex(0x7CCB5A), hex(0x5AA9F0)};
    double size = 230;
    while (textWidth(title, size) > 980) size -= 4;
    double x = (1042 - textWidth(title, size)) / 2;
    for (std::size_t i = 0; i < title.size(); ++i) {
      const std::string ch(1, title[i]);
      const double dy = 8 * std::sin(static_cast<double>(i) * 1.1);
      outlinedText(cr, ch, x, 250 + dy, size, colours[i], pal::white, 16);
      x += textWidth(ch, size);
    }
    textInBox(cr, "Stories to read and play", 150, 275, 742, 80, 62, pal::ink);
  });
  a.add("UI/home/logo", 310, 243, [&a](cairo_t* cr) {
    softShadow(cr, 10, 10, 290, 223, 60, 8, 0.2);
    fillRoundRect(cr, 10, 10, 290, 223, 60, pal::white);  // opaque: the home clip must not show through
    drawLogoEmblem(cr, a.pack.icons);
    textInBox(cr, "Fernwhistle", 20, 160, 270, 56, 44, hex(0x4E9F3D));
  });
  for (const auto& [name, colour, draw] :
       {std::tuple{std::string("help"), hex(0xFFA94D), 0}, std::tuple{std::string("settings"), hex(0x5AA9F0), 1}}) {
    for (const bool selected : {false, true}) {
      a.add("UI/home/" + name + (selected ? "-selected" : ""), 148, 148, [&a, colour = colour, draw = draw, selected](cairo_t* cr) {
        circleButton(cr, 148, selected ? mix(colour, pal::white, 0.25) : colour);
        if (draw == 0) textInBox(cr, "?", 20, 14, 108, 110, 110, pal::white);
        else a.icon(cr, "gear", 74, 70, 92);
        if (selected) {
          cairo_new_path(cr);
          cairo_arc(cr, 74, 74, 70, 0, 2 * M_PI);
          setColor(cr, Rgba{1, 1, 1, 0.9});
          cairo_set_line_width(cr, 6);
          cairo_stroke(cr);
        }
      });
    }
  }
  // The round button on top, its label on a pill of its own below it, clear of the circle.
  a.add("UI/home/more-dot", 258, 287, [&a](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 29, 4);
    circleButton(cr, 200, hex(0xA98BEA));
    a.icon(cr, "books", 100, 94, 110);
    cairo_restore(cr);
    candyButton(cr, 44, 214, 170, 68, 34, hex(0x8E6FD8));
    textInBox(cr, "More", 54, 216, 150, 58, 48, pal::white);
  });
  a.add(kPlayButton, 355, 356, [](cairo_t* cr) {
    const double s = 355;
    fillCircle(cr, s / 2, s / 2 + 6, s / 2 - 6, Rgba{0.1, 0.15, 0.2, 0.18});
    circleButton(cr, s, hex(0x6CC551));
    playMark(cr, 140, 100, 265, 244, pal::white, 30);
  });
  a.add("UI/about/privacy_policy_text", 403, 55, [](cairo_t* cr) {
    text(cr, "Privacy Policy", 4, 42, 44, pal::inkSoft, Align::Left, Weight::Bold);
    cairo_rectangle(cr, 4, 48, textWidth("Privacy Policy", 44), 3);
    setColor(cr, pal::inkSoft);
    cairo_fill(cr);
  });
}

void optionsScreen(Art& a) {
  // Drawn over the whole display width: only a vertical gradient and gentle waves, which look
  // the same however wide the picture is stretched.
  a.add("UI/options/bg", kCanvasW, kCanvasH, [](cairo_t* cr) { stretchableBackground(cr, kCanvasW, kCanvasH, hex(0xDFF1FF), hex(0xFFF4E0)); },
        PngKind::Rgb);
  a.add("UI/options/settings", 311, 85, [](cairo_t* cr) { textInBox(cr, "Settings", 0, 0, 311, 85, 76, pal::ink); });
  a.add("UI/options/dog", 518, 377, [&a](cairo_t* cr) { a.icon(cr, "dog", 259, 188, 370, 0, true); });
  a.add("UI/options/pig", 537, 413, [&a](cairo_t* cr) { a.icon(cr, "pig", 268, 206, 400); });
  a.add("UI/options/flower01", 169, 149, [&a](cairo_t* cr) { a.icon(cr, "tulip", 84, 74, 145, -0.15); });
  a.add("UI/options/flower02", 163, 128, [&a](cairo_t* cr) { a.icon(cr, "blossom", 81, 64, 124); });
  a.add("UI/options/back", 224, 131, [](cairo_t* cr) {
    candyButton(cr, 20, 12, 190, 110, 55, hex(0x5AA9F0));
    arrow(cr, 115, 62, 90, -1, pal::white);
  });
  // The rows' border colours go round the four level colours.
  const struct {
    const char* name;
    const char* label;
    const char* icon;
  } rows[] = {{"bg_music", "Music", "musical-notes"},        {"sound_effects", "Sound effects", "speaker-high-volume"},
              {"offer_hints", "Hints", "light-bulb"},         {"tracing", "Big tracing letters", "pencil"},
              {"scan", "Scan", "stopwatch"},                  {"less_motion", "Less motion", "turtle"}};
  for (std::size_t i = 0; i < std::size(rows); ++i)
    a.add(std::string("UI/options/") + rows[i].name, 1299, 135,
          [&a, colour = kLevelColour[i % std::size(kLevelColour)], label = std::string(rows[i].label), icon = std::string(rows[i].icon)](cairo_t* cr) {
      softShadow(cr, 10, 10, 1279, 112, 56, 14, 0.25);
      fillRoundRect(cr, 10, 10, 1279, 112, 56, pal::white);
      strokeRoundRect(cr, 12, 12, 1275, 108, 54, colour, 5);
      fillCircle(cr, 80, 66, 44, mix(colour, pal::white, 0.6));
      a.icon(cr, icon, 80, 66, 64);
      textInBox(cr, label, 150, 14, 850, 104, 62, pal::ink, Weight::Bold, Align::Left);
    });
  for (const bool on : {true, false})
    a.add(on ? "UI/options/on" : "UI/options/off", 216, 80, [on](cairo_t* cr) {
      fillRoundRect(cr, 4, 6, 208, 70, 35, on ? hex(0x5FBF4A) : hex(0xC9CED6));
      fillRoundRect(cr, 4, 4, 208, 68, 34, on ? hex(0x7CCB5A) : hex(0xDDE1E7));
      const double kx = on ? 170 : 46;
      fillCircle(cr, kx, 40, 30, Rgba{0.1, 0.15, 0.2, 0.18});
      fillCircle(cr, kx, 38, 29, pal::white);
      textInBox(cr, on ? "ON" : "OFF", on ? 22 : 86, 8, 100, 60, 36, on ? pal::white : pal::inkSoft);
    });
  // The button's place on the page is (765, 1250, 460, 103), 29.5 units left of the rows' centre
  // (1024.5): the pill is drawn on the right part of the picture so it shows centred on the rows.
  a.add(kResetButton, 460, 103, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 59, 0);
    pill(cr, 401, 103, hex(0xFF7A6B), "Start over", 52);
    cairo_restore(cr);
  });
  a.add("UI/options/reset_bg", 1313, 702, [&a](cairo_t* cr) {
    card(cr, 20, 20, 1273, 662, 70, pal::white, hex(0xFF9E8F));
    // Kept above y 420: the OK button covers the card from there down.
    a.icon(cr, "warning", 656, 115, 120);
    textInBox(cr, "Start over?", 100, 160, 1113, 110, 92, pal::ink);
    textInBox(cr, "All progress in every level will be cleared.", 120, 288, 1073, 70, 52, pal::inkSoft, Weight::Regular);
    textInBox(cr, "To keep it, tap Cancel.", 120, 356, 1073, 56, 44, pal::inkSoft, Weight::Regular);
  });
  // The confirm button: a plain outlined button in the warning colour, not an inviting green one.
  a.add(kOkButton, 555, 122, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 8, 543, 108, 54, hex(0xE45A4B));
    fillRoundRect(cr, 6, 4, 543, 108, 54, hex(0xFF7A6B));
    fillRoundRect(cr, 14, 12, 527, 92, 46, pal::white);
    textInBox(cr, "Clear progress", 40, 10, 475, 96, 54, hex(0xD9473A));
  });
  // Cancel, beside it: the inviting green one, since keeping the progress is the safe choice.
  a.add(kCancelButton, 555, 122, [](cairo_t* cr) { pill(cr, 555, 122, hex(0x5FBF4A), "Cancel", 54); });
  a.add(kCloseButton, 116, 111, [](cairo_t* cr) {
    circleButton(cr, 110, hex(0xFF7A6B));
    crossMark(cr, 55, 52, 40, pal::white, 14);
  });
  a.add("UI/common/focus_ring", 96, 96, [](cairo_t* cr) { focusRing(cr, 96); });
  a.add("UI/common/mask", 16, 16, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0.08, 0.1, 0.2, 0.55);
    cairo_paint(cr);
  });
}

}  // namespace ui
}  // namespace ag
