// The profiles' screens: the picker of who plays (title, tiles, the animals drawn large), the
// parents' corner's list of children (title, rows and their buttons, the name, animal and removal
// popups) and the settings page's button to the corner.
#include <string>

#include "app/profiles/avatars.h"
#include "ui_screens.h"

namespace ag::ui {

namespace {

// A row button: a small white pill with a coloured outline and its word.
void rowButton(cairo_t* cr, const std::string& label, Rgba colour) {
  fillRoundRect(cr, 4, 8, 212, 88, 44, mix(colour, hex(0x1A2340), 0.25));
  fillRoundRect(cr, 4, 4, 212, 88, 44, pal::white);
  strokeRoundRect(cr, 6, 6, 208, 84, 42, colour, 5);
  textInBox(cr, label, 14, 8, 192, 80, 40, mix(colour, pal::ink, 0.45));
}

}  // namespace

void profileScreens(Art& a) {
  a.add("UI/profiles/bg", kCanvasW, kCanvasH,
        [](cairo_t* cr) { stretchableBackground(cr, kCanvasW, kCanvasH, hex(0xFFF1D6), hex(0xE2F4FF)); }, PngKind::Rgb);
  a.add("UI/profiles/title", 1000, 170, [](cairo_t* cr) { textInBox(cr, "Who is playing?", 0, 0, 1000, 170, 110, pal::ink); });
  a.add("UI/profiles/tile", 440, 520, [](cairo_t* cr) {
    card(cr, 14, 14, 412, 492, 70, pal::white, hex(0xFFCF3F));
    fillCircle(cr, 220, 200, 170, hex(0xFFF4D1));
  });
  for (std::string_view animal : avatar::kAnimals)
    a.add(avatar::picture(animal), 360, 360, [&a, name = std::string(animal)](cairo_t* cr) { a.icon(cr, name, 180, 180, 330); });

  a.add("UI/profiles/corner_title", 900, 130, [](cairo_t* cr) { textInBox(cr, "Parents' corner", 0, 0, 900, 130, 90, pal::ink); });
  a.add("UI/profiles/row", 1600, 130, [](cairo_t* cr) {
    softShadow(cr, 6, 6, 1588, 112, 56, 12, 0.22);
    fillRoundRect(cr, 6, 6, 1588, 112, 56, pal::white);
    strokeRoundRect(cr, 8, 8, 1584, 108, 54, hex(0x8EC7F5), 4);
  });
  a.add("UI/profiles/rename", 220, 100, [](cairo_t* cr) { rowButton(cr, "Rename", pal::blue); });
  a.add("UI/profiles/change_avatar", 220, 100, [](cairo_t* cr) { rowButton(cr, "Animal", pal::teal); });
  a.add("UI/profiles/remove", 220, 100, [](cairo_t* cr) { rowButton(cr, "Remove", pal::coral); });
  a.add("UI/profiles/add", 560, 130, [](cairo_t* cr) { pill(cr, 560, 130, pal::green, "Add a child", 58); });
  a.add("UI/profiles/choose", 560, 130, [](cairo_t* cr) { pill(cr, 560, 130, pal::blue, "Choose who plays", 54); });
  a.add("UI/profiles/name_panel", 1300, 600, [](cairo_t* cr) {
    card(cr, 20, 20, 1260, 560, 70, hex(0xFFFBF2), hex(0x8EC7F5));
    textInBox(cr, "The child's name", 100, 60, 1100, 100, 72, pal::ink);
    fillRoundRect(cr, 96, 176, 1108, 148, 40, hex(0xC9D3E0));
    fillRoundRect(cr, 100, 180, 1100, 140, 36, pal::white);  // behind the typed name
  });
  a.add("UI/profiles/done", 400, 120, [](cairo_t* cr) { pill(cr, 400, 120, pal::green, "Done", 60); });
  a.add("UI/profiles/avatar_panel", 1600, 1256, [](cairo_t* cr) {
    card(cr, 20, 20, 1560, 1216, 80, hex(0xFFFBF2), hex(0xFFCF3F));
    textInBox(cr, "Choose an animal", 200, 50, 1200, 120, 84, pal::ink);
  });
  a.add("UI/profiles/remove_panel", 1313, 760, [](cairo_t* cr) {
    card(cr, 20, 20, 1273, 720, 70, pal::white, hex(0xFF9E8F));
    textInBox(cr, "Remove this child?", 100, 290, 1113, 110, 84, pal::ink);
    textInBox(cr, "Their progress and history on this device will be cleared.", 100, 410, 1113, 70, 46, pal::inkSoft,
              Weight::Regular);
    textInBox(cr, "To keep them, tap Cancel.", 100, 480, 1113, 60, 42, pal::inkSoft, Weight::Regular);
  });
  // The confirm: outlined in the warning colour, as the settings page's "Clear progress".
  a.add("UI/profiles/remove_ok", 555, 122, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 8, 543, 108, 54, hex(0xE45A4B));
    fillRoundRect(cr, 6, 4, 543, 108, 54, hex(0xFF7A6B));
    fillRoundRect(cr, 14, 12, 527, 92, 46, pal::white);
    textInBox(cr, "Remove", 40, 10, 475, 96, 54, hex(0xD9473A));
  });
  // On the settings page, centred on the rows as "Start over" below it.
  a.add("UI/options/parents_corner", 460, 103, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 59, 0);
    pill(cr, 401, 103, pal::blue, "Parents' corner", 48);
    cairo_restore(cr);
  });
}

}  // namespace ag::ui
