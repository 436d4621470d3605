// The grown-ups' pages: the parent gate with its number keys, the keyboard, and About.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "ui_art.h"
#include "ui_screens.h"

namespace ag::ui {

namespace {

// Draws a key as two equal-width round rects, the darker one first, so a strip of it shows below
// the face. At 130 x 130 the dark shape runs from y 8 to 128 and the face from 4 to 122, which
// leaves a 6-unit lip. The label box ends at y 118, so the text is centred on the face and not on
// the whole picture. An empty label leaves the face bare for a caller to draw a mark on.
void keyFace(cairo_t* cr, double w, double h, Rgba body, const std::string& label, double size, Rgba ink) {
  fillRoundRect(cr, 4, 8, w - 8, h - 10, 26, mix(body, hex(0x1A2340), 0.2));
  fillRoundRect(cr, 4, 4, w - 8, h - 12, 26, body);
  if (!label.empty()) textInBox(cr, label, 10, 6, w - 20, h - 18, size, ink);
}

}  // namespace

void grownUpScreens(Art& a) {
  // Art is captured by reference because the icon is drawn only when the task runs, so the Art
  // must still be alive then.
  a.add("UI/parentgate/box", 1641, 1278, [&a](cairo_t* cr) {
    card(cr, 20, 20, 1601, 1238, 90, hex(0xFFFBF2), hex(0x8EC7F5));
    a.icon(cr, "locked", 420, 200, 120);
    textInBox(cr, "For grown-ups", 500, 140, 720, 120, 84, pal::ink);
    textInBox(cr, "Type this number with the keys:", 200, 270, 1241, 80, 50, pal::inkSoft, Weight::Regular);
    fillRoundRect(cr, 95, 365, 1451, 149, 40, hex(0x5AA9F0));  // behind the white question text
    // Grey first, then white inset by 4 on each side with a corner radius 4 smaller (40 to 36),
    // which leaves an even 4-unit outline round the answer.
    fillRoundRect(cr, 104, 548, 1429, 146, 40, hex(0xC9D3E0));
    fillRoundRect(cr, 108, 552, 1421, 138, 36, pal::white);    // behind the typed answer
  });
  for (int d = 0; d <= 9; ++d)
    a.add("UI/parentgate/" + std::to_string(d), 180, 180,
          [d](cairo_t* cr) { keyFace(cr, 180, 180, hex(0xFFCF3F), std::to_string(d), 100, pal::ink); });
  a.add("UI/parentgate/delete", 180, 180, [](cairo_t* cr) {
    // With an empty label, keyFace skips the text, so the size of 0 is not used; the arrow takes
    // the label's place.
    keyFace(cr, 180, 180, hex(0xFF9E8F), "", 0, pal::white);
    arrow(cr, 90, 84, 96, -1, pal::white);
  });
  a.add("UI/parentgate/hover", 130, 130, [](cairo_t* cr) {
    // The same rectangle and radius that keyFace gives the face of a 130-unit key: 122 x 118 at
    // (4, 4). It is translucent, so what lies beneath still shows.
    fillRoundRect(cr, 4, 4, 122, 118, 26, Rgba{1, 1, 1, 0.35});
    strokeRoundRect(cr, 6, 6, 118, 114, 24, hex(0xFFA94D), 6);
  });
  // The keyboard.
  a.add("UI/keyboard/key_bgd", 2045, 576, [](cairo_t* cr) {
    // Taller than the 576-unit canvas on purpose: the bottom corners start to curve at y 570, so
    // they have turned in by less than half a unit where the picture ends, and the lower edge
    // looks square.
    fillRoundRect(cr, 0, 0, 2045, 620, 50, hex(0xDCE6F2));
    fillRoundRect(cr, 0, 0, 2045, 10, 5, hex(0xBFCDE0));
  });
  a.add("UI/keyboard/key_close_btn", 100, 106, [](cairo_t* cr) {
    circleButton(cr, 100, hex(0xFF7A6B));
    crossMark(cr, 50, 48, 36, pal::white, 12);
  });
  const Rgba keyBody = pal::white, funcBody = hex(0xB9C6D8);
  for (char c = 'a'; c <= 'z'; ++c) {
    // Relies on ASCII, where a capital is 32 below its small letter: 'a' is 97 and 'A' is 65.
    const std::string l(1, c), u(1, static_cast<char>(c - 32));
    // Both file names carry the small letter; the prefix tells the cases apart. "key_lwr_a" shows
    // "a", while plain "key_a" shows "A".
    a.add("UI/keyboard/key_lwr_" + l, 130, 130, [=](cairo_t* cr) { keyFace(cr, 130, 130, keyBody, l, 72, pal::ink); });
    a.add("UI/keyboard/key_" + l, 130, 130, [=](cairo_t* cr) { keyFace(cr, 130, 130, keyBody, u, 72, pal::ink); });
  }
  for (int d = 0; d <= 9; ++d)
    a.add("UI/keyboard/key_" + std::to_string(d), 130, 130,
          [=](cairo_t* cr) { keyFace(cr, 130, 130, keyBody, std::to_string(d), 72, pal::ink); });
  // File name and label are kept apart because a symbol such as "/" would change the path. A new
  // symbol needs just a row here.
  const std::pair<const char*, const char*> symbols[] = {
      {"at", "@"},        {"hash", "#"},      {"dollar", "$"},     {"percent", "%"},  {"ampersand", "&"},
      {"dash", "-"},      {"plus", "+"},      {"parentheses_open", "("}, {"parentheses_closed", ")"},
      {"underscore", "_"}, {"asterisk", "*"}, {"quote", "\""},     {"apostrophe", "'"}, {"colon", ":"},
      {"semicolon", ";"}, {"exclamation", "!"}, {"question", "?"}, {"comma", ","},    {"period", "."},
      {"forwd_slash", "/"}};
  for (const auto& [name, label] : symbols)
    a.add(std::string("UI/keyboard/key_") + name, 130, 130,
          [label = std::string(label)](cairo_t* cr) { keyFace(cr, 130, 130, pal::white, label, 72, pal::ink); });
  const std::pair<const char*, const char*> functions[] = {
      {"abc", "abc"}, {"123", "123"}, {"dotcom", ".com"}, {"lwr_shift", ""}, {"shift", ""}, {"bkspace", ""}};
  for (const auto& [name, label] : functions)
    a.add(std::string("UI/keyboard/key_") + name, 130, 130, [n = std::string(name), l = std::string(label), funcBody](cairo_t* cr) {
      // The name picks the look: "shift" alone gets the orange body, and the keys with an empty
      // label get an arrow below.
      keyFace(cr, 130, 130, n == "shift" ? hex(0xFFA94D) : funcBody, l, 48, pal::ink);
      if (n == "lwr_shift" || n == "shift") {
        cairo_save(cr);
        cairo_translate(cr, 65, 62);
        // Cairo's y axis points down, so a negative quarter turn makes the right-pointing arrow
        // point up. The translate comes first so that it turns about (65, 62), and the save and
        // restore keep the turn from reaching later drawing.
        cairo_rotate(cr, -M_PI / 2);
        arrow(cr, 0, 0, 70, 1, n == "shift" ? pal::white : pal::ink);
        cairo_restore(cr);
      } else if (n == "bkspace") {
        arrow(cr, 65, 62, 72, -1, pal::ink);
      }
    });
  a.add("UI/keyboard/key_space", 650, 130, [](cairo_t* cr) { keyFace(cr, 650, 130, pal::white, "space", 52, pal::inkSoft); });
  a.add("UI/keyboard/key_space_roll", 650, 130, [](cairo_t* cr) {
    keyFace(cr, 650, 130, hex(0xFFE2B8), "space", 52, pal::ink);
  });
}

void aboutScreen(Art& a) {
  a.add("UI/about/about_bg", 512, 660, [](cairo_t* cr) {
    verticalGradient(cr, 0, 0, 512, 660, hex(0xE3F4FF), hex(0xFFF3DF));
  }, PngKind::Rgb);
  // The page's cards, icons and the e-mail field's frame; the app writes the text over them, in a
  // column right of the screen-fixed back button.
  a.add("UI/about/about_text", 2048, 2638, [&a](cairo_t* cr) {
    a.icon(cr, "open-book", 355, 175, 180);
    fillRoundRect(cr, 230, 330, 1708, 940, 60, Rgba{1, 1, 1, 0.8});
    // One dot per level, 76 apart from y 793 to 1021, in the order of kLevelColour. The app's text
    // has to keep to these positions.
    for (int i = 0; i < 4; ++i) fillCircle(cr, 300, 793 + i * 76, 20, kLevelColour[i]);
    fillRoundRect(cr, 230, 1450, 1708, 300, 60, Rgba{1, 1, 1, 0.8});
    a.icon(cr, "envelope", 400, 1640, 110);
    // The field's frame is made like the gate's answer box: grey, then white inset by 4 on each
    // side.
    fillRoundRect(cr, 795, 1578, 676, 112, 30, hex(0xC9D3E0));
    fillRoundRect(cr, 799, 1582, 668, 104, 27, pal::white);
  });
  a.add("UI/about/PRIVO SEAL", 358, 183, [&a](cairo_t* cr) {
    fillRoundRect(cr, 6, 6, 346, 171, 50, pal::white);
    strokeRoundRect(cr, 8, 8, 342, 167, 48, hex(0x6CC551), 6);
    a.icon(cr, "shield", 80, 92, 110);
    textInBox(cr, "Our privacy", 140, 30, 200, 64, 44, pal::ink);
    textInBox(cr, "promise", 140, 90, 200, 64, 44, pal::ink);
  });
  const std::pair<const char*, const char*> social[] = {{kSocialFacebook, "busts-in-silhouette"},
                                                        {kSocialInstagram, "camera"},
                                                        {kSocialPinterest, "round-pushpin"},
                                                        {kSocialTwitter, "bird"},
                                                        {kSocialMail, "envelope"}};
  // Matched to the social rows by index, so an added or reordered row needs the same change here,
  // and the loop's bound of 5 must follow.
  const Rgba socialColour[] = {hex(0x5AA9F0), hex(0xFF8A7A), hex(0xFF7A6B), hex(0x4FC3BC), hex(0xFFA94D)};
  for (int i = 0; i < 5; ++i)
    a.add(social[i].first, 136, 136, [&a, i, icon = std::string(social[i].second), colour = socialColour[i]](cairo_t* cr) {
      circleButton(cr, 136, colour);
      // Centred at y 64 and not 68, because circleButton raises its face by half the lip: 68 - 136
      // * 0.06 / 2 is about 63.9.
      a.icon(cr, icon, 68, 64, 78);
    });
  const std::tuple<const char*, const char*, Rgba> buttons[] = {
      {kWebsiteButton, "Our website", hex(0x5AA9F0)}, {kFeedbackButton, "Send feedback", hex(0x4FC3BC)},
      {kReviewButton, "Write a review", hex(0xFFA94D)}, {kBooksButton, "Find our books", hex(0xA98BEA)},
      {kAppsButton, "More apps", hex(0xFF8A7A)}};
  // The label and colour are copied into each task, since the table is gone by the time the tasks
  // run.
  for (const auto& [path, label, colour] : buttons)
    a.add(path, 460, 103, [l = std::string(label), c = colour](cairo_t* cr) { pill(cr, 460, 103, c, l, 50); });
  a.add(kSignupButton, 360, 90, [](cairo_t* cr) { pill(cr, 360, 90, hex(0x6CC551), "Sign up", 48); });
}

}  // namespace ag::ui
