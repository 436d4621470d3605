// The on-screen keyboard of the About page and its e-mail field; the parents' corner types a
// child's name with it too.
//
// Three layouts: lower-case letters ("lwr"), upper-case letters ("upper") and digits and symbols
// ("num"). Each key is its picture with an invisible button over it; the field takes at most 42
// characters (45 with a final ".com"). The keyboard is screen-fixed, not scrolled with the page.
#include <cctype>

#include "app/content/resource_paths.h"
#include "app/grownups/grownups_tables.h"
#include "app/shell/ui.h"

namespace {

constexpr const char* kPlaceholder = "email address";
constexpr std::size_t kLongestBeforeKey = 41;  // a key still types into a field this long

}  // namespace

// Inside the About scroll view: the address as a label, an invisible button over it that scrolls
// the page to its bottom and opens the keyboard.
void UI::emailForm() {
  fw::Gui& gui = platform.gui;
  fw::Style plain = skin->defaultStyle();
  plain.fontSize = 44;
  plain.alignment = fw::TextAnchor::MiddleLeft;
  gui.label({811, 1599, 646, 70}, go_email, plain);
  if (gui.button({811, 1499, 646, 220}) && parentgate_no == 0 && !popupEnable) {
    AboutscrollPosition.y = 2600;
    keyboard_enable = true;
  }
}

void UI::keyboard(std::string* into, std::size_t longest) {
  fw::Gui& gui = platform.gui;
  typedField_ = into;
  typedLongest_ = longest;
  const int W = AppWidth;
  key_index = grownups::keyColumn(keybdtype);

  gui.drawPicture({0, 960, static_cast<float>(W - 3), 1536 - 960}, "UI/keyboard/key_bgd");
  gui.drawPicture({static_cast<float>(W - 250), 890, 100, 106}, "UI/keyboard/key_close_btn");
  if (gui.button({static_cast<float>(W - 350), 840, 200, 156})) keyboard_enable = false;

  const int g = (W - 1300) / 10;
  struct Row {
    int first, last, a, r;
  };
  const Row rows[] = {{0, 9, g - 25, 20}, {10, 18, 2 * g, 150}, {19, 28, g - 25, 275}, {29, 31, 4 * g, 425}, {32, 33, 11 * g, 425}};
  fw::Style& keys = skin->style("parentgate_keys");
  const fw::StyleState plainHover = keys.hover;
  std::string pressed;
  for (const Row& row : rows) {
    for (int i = row.first; i <= row.last; ++i) {
      const int c = row.first == 32 ? i - 29 : i - row.first;  // "dotcom" and "bkspace" sit at c = 3 and 4
      const float w = i == 31 ? 650.0f : 130.0f;
      const fw::Rect rect{static_cast<float>(row.a + c * (g + 130)), static_cast<float>(970 + row.r), w, 130};
      const std::string& name = keybd_row1[static_cast<std::size_t>(i)][static_cast<std::size_t>(key_index)];
      const std::string_view rowCaps = grownups::keyCaps(keybdtype, i);
      gui.drawPicture(rect, respath::keyboardKeyPicture(rowCaps, name));
      keys.hover.background = name == "space" ? respath::keyboardSpaceHover(rowCaps) : respath::kKeyHover;
      if (gui.button(rect, "", keys)) pressed = name;
    }
  }
  keys.hover = plainHover;
  if (!pressed.empty()) keyPressed(pressed);  // after the loop: a layout switch redraws next pass
}

void UI::keyPressed(const std::string& k) {
  std::string& typed = typedField_ ? *typedField_ : go_email;
  const std::size_t longestBeforeKey = typedField_ ? typedLongest_ - 1 : kLongestBeforeKey;
  if (k != "123" && k != "abc" && k != "shift" && k != "bkspace") {
    if (!typedField_ && go_email == kPlaceholder) go_email.clear();
    std::string t = k;
    if (auto it = keybd_conv.find(k); it != keybd_conv.end())
      t = it->second;
    else if (k == "quote")
      t = "\"";
    if (keybdtype == "upper")
      for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (typed.size() <= longestBeforeKey) typed += t;
  }
  if (k == "bkspace" && !typed.empty()) typed.pop_back();  // the placeholder shortens too
  if (k == "123") keybdtype = "num";
  if (k == "abc") keybdtype = "lwr";
  if (k == "shift") keybdtype = keybdtype == "lwr" ? "upper" : keybdtype == "upper" ? "lwr" : keybdtype;
  caps = keybdtype == "lwr" ? "lwr_" : "";
}
