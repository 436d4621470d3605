// The screen art: every picture the screens draw by name (home, settings, level choice, scene menu,
// popups, games, parent gate, keyboard, About, cross-promotion, celebration), drawn at design size so
// they are sharp on a 2048 x 1536 display. One soft palette and one rounded, "candy" button look.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "app/content/resource_paths.h"
#include "draw.h"
#include "pack.h"
#include "story_art.h"
#include "ui_art.h"

namespace ag {

namespace {

// Collects drawing jobs for all the screens. The screen functions below only queue work here; no
// picture is drawn or saved until buildUiPictures hands the finished list to runParallel. The pack
// is held by reference, so it has to outlive this object.
struct Art {
  const Pack& pack;
  // Jobs may run side by side and in an unspecified order, so a job must not depend on a file or a
  // result made by another. Each makes its own Canvas and otherwise just reads the shared pack,
  // icons and constant tables.
  std::vector<std::function<void()>> tasks;
  // Queues a picture: draw onto a w x h canvas, saved at the resource path.
  void add(const std::string& path, int w, int h, std::function<void(cairo_t*)> draw, PngKind kind = PngKind::Rgba) {
    // The path, the size and the drawing function are stored in the job because it runs long after
    // the caller's loop variables are gone. The captured this is a plain pointer: copying or
    // moving the Art after pictures have been queued would leave the jobs pointing at the old
    // object.
    tasks.push_back([this, path, w, h, draw = std::move(draw), kind] {
      Canvas c(w, h);
      draw(c.cr());
      c.save(pack.picture(path), kind);
    });
  }
  // Draws from the flat icon set. It is const so that helpers holding a const Art, such as
  // levelCard, can call it too.
  void icon(cairo_t* cr, const std::string& name, double cx, double cy, double size, double angle = 0, bool flip = false,
            double alpha = 1) const {
    pack.icons.draw(cr, IconSet::Flat, name, cx, cy, size, angle, flip, alpha);
  }
};

// Four tables read with one index: entry k describes the level shown as k + 1, so index 2 gives
// "Level 3", "Spell the word" and the game die. Reordering one means reordering all four. The
// colours also serve the settings rows and the level list on the About page, so a change here
// shows there as well.
const Rgba kLevelColour[4] = {hex(0xFF8A7A), hex(0xA98BEA), hex(0x4FC3BC), hex(0xFFA94D)};
const char* kLevelName[4] = {"Level 1", "Level 2", "Level 3", "Level 4"};
const char* kLevelText[4] = {"Drag and drop letters", "Trace each letter", "Spell the word", "Pick the right word"};
const char* kLevelIcon[4] = {"backhand-index-pointing-up", "pencil", "game-die", "puzzle-piece"};

// A card with a soft shadow: white body, optional coloured header band.
void card(cairo_t* cr, double x, double y, double w, double h, double r, Rgba body, Rgba border) {
  softShadow(cr, x, y, w, h, r, 26, 0.35);
  fillRoundRect(cr, x, y, w, h, r, border);
  // The frame is not a stroke: the border colour fills the whole shape and the body covers all but
  // 10 pixels on each side. A 1275 x 983 card with radius 80 gets a 1255 x 963 body with radius
  // 72. The radius must be above 8, and a see-through body would let the border colour show.
  fillRoundRect(cr, x + 10, y + 10, w - 20, h - 20, r - 8, body);
}

// Draws into a size x size square at the current origin, so a caller that wants it elsewhere
// translates first. A darker disc sits slightly low and the face slightly high, which leaves a
// visible edge below. With size 100 the lip is 6: the dark disc spans y 7 to 99 and the face y 4
// to 90, so 9 dark pixels show at the bottom. Icons on these buttons are therefore centred a
// little above the middle of the square.
void circleButton(cairo_t* cr, double size, Rgba body) {
  const double lip = size * 0.06;
  fillCircle(cr, size / 2, size / 2 + lip / 2, size / 2 - 4, mix(body, hex(0x1A2340), 0.28));
  fillCircle(cr, size / 2, size / 2 - lip / 2, size / 2 - 4 - lip / 2, body);
  // cairo_arc draws a line from the current point to the start of the arc when there is a point
  // left over, so the path is emptied first.
  cairo_new_path(cr);
  cairo_arc(cr, size / 2, size / 2 - lip / 2, size / 2 - 7 - lip / 2, 0, 2 * M_PI);
  setColor(cr, Rgba{1, 1, 1, 0.6});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The gloss fades from 35 percent white at the top to nothing at 55 percent of the height. Cairo
  // continues the last stop beyond the end of a linear gradient, so the lower part of the disc
  // stays untouched.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, size * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  // No new path is needed here, because the stroke above has already consumed the ring's path.
  cairo_arc(cr, size / 2, size / 2 - lip / 2, size / 2 - 8 - lip / 2, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the pattern while it is the source. This drops the one
  // taken at creation, which would otherwise leak for each button drawn.
  cairo_pattern_destroy(p);
}

void pill(cairo_t* cr, double w, double h, Rgba body, const std::string& label, double textSize) {
  // A radius of half the height makes both ends full half circles. The label box below is inset by
  // 0.3 of the height at each end to keep text out of those curves, and is shortened at the bottom
  // so the label centres on the face and not on the button's lower edge.
  candyButton(cr, 4, 4, w - 8, h - 8, (h - 8) / 2, body);
  textInBox(cr, label, h * 0.3, 4, w - h * 0.6, h - 8 - h * 0.08, textSize, pal::white);
}

void arrow(cairo_t* cr, double cx, double cy, double s, double dir, Rgba colour) {
  // A rounded, chunky arrow pointing right (dir 1) or left (dir -1).
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The shape is defined in a unit square and scaled to s pixels; a negative dir mirrors it, so
  // the tip lies at cx + dir * 0.48 * s. With cx 115, s 90 and dir -1 the tip is at x 71.8. A dir
  // of 0 would give a matrix that cannot be inverted and put the context into an error state.
  cairo_scale(cr, dir * s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, -0.45, -0.16);
  cairo_line_to(cr, 0.05, -0.16);
  cairo_line_to(cr, 0.05, -0.4);
  cairo_line_to(cr, 0.48, 0);
  cairo_line_to(cr, 0.05, 0.4);
  cairo_line_to(cr, 0.05, 0.16);
  cairo_line_to(cr, -0.45, 0.16);
  cairo_close_path(cr);
  // Restoring brings back the transform but keeps the path, which cairo does not save with the
  // state. Stroking after this point means the line width is in the caller's units: s * 0.12 is
  // 10.8 pixels for s 90. Under the scale it would be multiplied by s again.
  cairo_restore(cr);
  setColor(cr, colour);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.12);
  // The stroke rounds the corners and thickens the arrow by half the line width on all sides. It
  // has to keep the path, or the fill that follows would have nothing to paint.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

// The three points are fractions of s around the centre, while the line width is given separately
// in pixels and does not grow with s. Centre (88, 84) with s 100 gives (56, 86), (80, 110) and
// (124, 60). The round caps reach half a line width further.
void checkMark(cairo_t* cr, double cx, double cy, double s, Rgba colour, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 0.32 * s, cy + 0.02 * s);
  cairo_line_to(cr, cx - 0.08 * s, cy + 0.26 * s);
  cairo_line_to(cr, cx + 0.36 * s, cy - 0.24 * s);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// s is the span between the line ends before the caps, so s 40 with width 14 covers about 54
// pixels. Both bars belong to one path and one stroke, so a translucent colour would not come out
// darker where they cross.
void crossMark(cairo_t* cr, double cx, double cy, double s, Rgba colour, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s / 2, cy - s / 2);
  cairo_line_to(cr, cx + s / 2, cy + s / 2);
  cairo_move_to(cr, cx + s / 2, cy - s / 2);
  cairo_line_to(cr, cx - s / 2, cy + s / 2);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A soft full-screen background: gradient with large pale rounded blobs.
void softBackground(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, Rgba blob) {
  verticalGradient(cr, 0, 0, w, h, top, bottom);
  // Three parallel tables, one entry per blob. Positions are fractions of the width and height,
  // but radii are fractions of the width alone, which keeps the blobs round. At 2048 x 1536 the
  // first has its centre at about (164, 230) and a radius of about 246, so it runs off the left
  // edge on purpose of the layout. The blob's own alpha is ignored in favour of 0.35.
  const double bx[] = {0.08, 0.3, 0.62, 0.9, 0.18, 0.75, 0.45};
  const double by[] = {0.15, 0.78, 0.2, 0.65, 0.45, 0.92, 0.5};
  const double br[] = {0.12, 0.16, 0.1, 0.14, 0.07, 0.09, 0.05};
  for (int i = 0; i < 7; ++i) fillCircle(cr, bx[i] * w, by[i] * h, br[i] * w, Rgba{blob.r, blob.g, blob.b, 0.35});
}

// A well-mixed number in 0..1 from an integer (an integer hash).
double scatter(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<double>(x) / 4294967296.0;
}

// A background that may be stretched sideways: a vertical gradient and two soft wave bands.
void stretchableBackground(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
  verticalGradient(cr, 0, 0, w, h, top, bottom);
  // Positions and wave heights are fractions of h: at 1536 the first edge lies near y 1229 and
  // swings about 31 pixels either way. Both bands reach the bottom, so where they overlap the
  // white adds up to about 64 percent, not to the plain sum of 80.
  for (const auto& [y, amp, alpha] : {std::tuple{0.8, 0.02, 0.35}, std::tuple{0.88, 0.015, 0.45}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // One and a half waves fit the width, so the sine is 0 at both ends and the edge meets the
    // left and right sides at the same height. With w 2048 the 16-pixel steps land exactly on the
    // right side; a width that is not a multiple of 16 would end in a slanted piece down to the
    // corner.
    for (double x = 0; x <= w; x += 16) cairo_line_to(cr, x, h * (y + amp * std::sin(x / w * 2 * M_PI * 1.5)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColor(cr, Rgba{1, 1, 1, alpha});
    cairo_fill(cr);
  }
}

void homeScreen(Art& a) {
  const Pack& pack = a.pack;
  // The scene description is read once, while queuing, so both poster jobs work from the same data
  // and a problem with the file shows up before any job starts.
  const HomeArt home = readHomeArt(pack.paths.assets / "art" / "stories.json");
  const int W = static_cast<int>(std::lround(kPictureW)), H = 1536;
  // home is a local variable and is copied into the job. Capturing pack by reference is fine after
  // this function returns, since it refers to the caller's Pack and not to a local copy.
  a.tasks.push_back([&pack, home, W, H] {
    Canvas c(W, H);
    // This poster is drawn at the full clip length and the next one at time 0, so the two stills
    // are the opposite ends of the same animation.
    drawHome(c.cr(), pack.icons, home, kHomeClipSeconds, W);
    // Rgb is used for pictures whose whole canvas is painted with opaque colour. Anything with
    // see-through corners or shadows needs the default Rgba.
    c.save(pack.picture(respath::kHomePosterPlay), PngKind::Rgb);
  });
  a.tasks.push_back([&pack, home, W, H] {
    Canvas c(W, H);
    drawHome(c.cr(), pack.icons, home, 0, W);
    c.save(pack.picture(respath::kHomePosterReverse), PngKind::Rgb);
  });
  a.add("UI/home/Fernwhistle", 1042, 364, [](cairo_t* cr) {
    const std::string title = "Fernwhistle";
    // One colour per letter: the title has eleven letters and this list eleven entries. A longer
    // title needs more colours, because the loop below indexes the list with the letter's
    // position. The loop also takes one byte at a time, so the title has to stay plain ASCII.
    const Rgba colours[] = {hex(0xFF7A6B), hex(0xFFA94D), hex(0xF5C542), hex(0x7CCB5A), hex(0x4FC3BC),
                            hex(0x5AA9F0), hex(0xA98BEA), hex(0xFF7A6B), hex(0xFFA94D), hex(0x7CCB5A), hex(0x5AA9F0)};
    // Starts large and shrinks in steps of 4 until the whole title is at most 980 wide. The
    // remaining 62 pixels of the 1042 canvas leave room at the sides for the white outline, which
    // the measured width does not include.
    double size = 230;
    while (textWidth(title, size) > 980) size -= 4;
    double x = (1042 - textWidth(title, size)) / 2;
    for (std::size_t i = 0; i < title.size(); ++i) {
      const std::string ch(1, title[i]);
      // Moves the letters up and down by at most 8 pixels. The first stays on the line and the
      // second drops by about 7, since y grows downwards.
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
      // The names from the structured binding are captured again as new variables because C++17
      // does not allow capturing a binding directly. The copies also outlive the temporary list
      // the loop runs over.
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
    // circleButton draws from the origin, so the origin is moved: 29 plus half of 200 puts its
    // centre at x 129, the middle of the 258-wide picture. Its dark edge ends at y 206, which
    // leaves 8 pixels before the label pill starts at 214.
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
    cairo_new_path(cr);
    // The triangle is placed by its centre of mass, not by its outer bounds. Its corners average
    // to about (182, 172), close to the button's centre, although the bounds are centred on x 202.
    // The thick round-joined stroke then gives it corners with a radius of 15.
    cairo_move_to(cr, 140, 100);
    cairo_line_to(cr, 265, 172);
    cairo_line_to(cr, 140, 244);
    cairo_close_path(cr);
    setColor(cr, pal::white);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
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
  a.add("UI/options/bg", 2048, 1536, [](cairo_t* cr) { stretchableBackground(cr, 2048, 1536, hex(0xDFF1FF), hex(0xFFF4E0)); },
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
  // The index i picks the row here, its icon below and its colour from kLevelColour, which has
  // four entries. A fifth setting would need a colour of its own as well as an icon.
  const std::pair<const char*, const char*> rows[] = {
      {"bg_music", "Music"}, {"sound_effects", "Sound effects"}, {"offer_hints", "Hints"}, {"tracing", "Big tracing letters"}};
  const char* icons[] = {"musical-notes", "speaker-high-volume", "light-bulb", "pencil"};
  for (int i = 0; i < 4; ++i)
    a.add(std::string("UI/options/") + rows[i].first, 1299, 135, [&a, i, label = std::string(rows[i].second), icon = std::string(icons[i])](cairo_t* cr) {
      softShadow(cr, 10, 10, 1279, 112, 56, 14, 0.25);
      fillRoundRect(cr, 10, 10, 1279, 112, 56, pal::white);
      strokeRoundRect(cr, 12, 12, 1275, 108, 54, kLevelColour[i], 5);
      fillCircle(cr, 80, 66, 44, mix(kLevelColour[i], pal::white, 0.6));
      a.icon(cr, icon, 80, 66, 64);
      textInBox(cr, label, 150, 14, 850, 104, 62, pal::ink, Weight::Bold, Align::Left);
    });
  for (const bool on : {true, false})
    a.add(on ? "UI/options/on" : "UI/options/off", 216, 80, [on](cairo_t* cr) {
      fillRoundRect(cr, 4, 6, 208, 70, 35, on ? hex(0x5FBF4A) : hex(0xC9CED6));
      fillRoundRect(cr, 4, 4, 208, 68, 34, on ? hex(0x7CCB5A) : hex(0xDDE1E7));
      // The track is centred on x 108 and the knob sits 62 pixels to either side of it. The label
      // goes on the free side: for ON it ends at 122, before the knob starts at 141; for OFF it
      // starts at 86, after the knob ends at 75.
      const double kx = on ? 170 : 46;
      fillCircle(cr, kx, 40, 30, Rgba{0.1, 0.15, 0.2, 0.18});
      fillCircle(cr, kx, 38, 29, pal::white);
      textInBox(cr, on ? "ON" : "OFF", on ? 22 : 86, 8, 100, 60, 36, on ? pal::white : pal::inkSoft);
    });
  // The button's place on the page is (765, 1215, 460, 103), 29.5 units left of the rows' centre
  // (1024.5): the pill is drawn on the right part of the picture so it shows centred on the rows.
  a.add(kResetButton, 460, 103, [](cairo_t* cr) {
    cairo_save(cr);
    // The pill is 401 wide, so moving it by 59 puts its centre at 259.5, which is 29.5 right of
    // the picture's own centre at 230 and cancels the offset of the button's place.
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
    textInBox(cr, "To keep it, tap X.", 120, 356, 1073, 56, 44, pal::inkSoft, Weight::Regular);
  });
  // The confirm button: a plain outlined button in the warning colour, not an inviting green one.
  a.add(kOkButton, 555, 122, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 8, 543, 108, 54, hex(0xE45A4B));
    fillRoundRect(cr, 6, 4, 543, 108, 54, hex(0xFF7A6B));
    fillRoundRect(cr, 14, 12, 527, 92, 46, pal::white);
    textInBox(cr, "Clear progress", 40, 10, 475, 96, 54, hex(0xD9473A));
  });
  a.add(kCloseButton, 116, 111, [](cairo_t* cr) {
    circleButton(cr, 110, hex(0xFF7A6B));
    // 52 is about the middle of the button's raised face, which lies 3.3 pixels above the middle
    // of the 110-pixel square.
    crossMark(cr, 55, 52, 40, pal::white, 14);
  });
  a.add("UI/common/mask", 16, 16, [](cairo_t* cr) {
    // A single flat translucent colour, so the tiny picture looks the same at any size it is
    // stretched to.
    cairo_set_source_rgba(cr, 0.08, 0.1, 0.2, 0.55);
    cairo_paint(cr);
  });
}

// Everything but the margins and outlines is a fraction of w and h, so text and icon keep their
// proportions at another size. k is the table index 0 to 3. At 864 x 423 the white disc ends near
// x 291 and the text starts near x 320; a larger icon or an earlier text column would soon make
// them touch.
void levelCard(cairo_t* cr, const Art& a, int k, double w, double h, bool selected) {
  const Rgba c = kLevelColour[k];
  const double r = h * 0.16;
  softShadow(cr, 14, 14, w - 28, h - 34, r, 24, 0.3);
  // The darker shape ends 12 pixels below the face drawn next, and that strip is the card's
  // visible thickness. It must come first, as the face covers the rest of it.
  fillRoundRect(cr, 14, 20, w - 28, h - 34, r, mix(c, hex(0x1A2340), 0.25));
  fillRoundRect(cr, 14, 14, w - 28, h - 40, r, selected ? mix(c, pal::white, 0.2) : c);
  fillRoundRect(cr, 34, 34, w - 68, h - 80, r * 0.7, Rgba{1, 1, 1, selected ? 0.35 : 0.22});
  const double iconSize = h * 0.45;
  fillCircle(cr, w * 0.2, h * 0.46, iconSize * 0.62, pal::white);
  a.icon(cr, kLevelIcon[k], w * 0.2, h * 0.46, iconSize);
  textInBox(cr, kLevelName[k], w * 0.37, h * 0.16, w * 0.58, h * 0.3, h * 0.24, pal::white);
  textInBox(cr, kLevelText[k], w * 0.37, h * 0.48, w * 0.58, h * 0.22, h * 0.12, pal::white, Weight::Bold);
  // Draws k + 1 stars, so the first level shows one and the fourth shows four. They step by 0.12
  // of the height at a size of 0.1, which leaves a small gap between neighbours.
  for (int s = 0; s <= k; ++s) a.icon(cr, "star", w * 0.42 + s * h * 0.12, h * 0.79, h * 0.1);
  if (selected) strokeRoundRect(cr, 18, 18, w - 36, h - 48, r, pal::white, 10);
}

void levelScreens(Art& a) {
  a.add("UI/level/main_bg", 2048, 1536, [](cairo_t* cr) { softBackground(cr, 2048, 1536, hex(0xE9F7E4), hex(0xE3F1FF), hex(0xFFFFFF)); },
        PngKind::Rgb);
  a.add("UI/level/where_start_title_text", 1236, 114, [](cairo_t* cr) {
    outlinedText(cr, "Where do you want to start?", 618, 88, 86, pal::ink, pal::white, 8, Align::Center);
  });
  // Queues eight pictures, a normal and a selected one for each level: l1_n and l1_s up to l4_n
  // and l4_s. The loop variables are copied into the jobs, because by the time those run the loops
  // have ended.
  for (int k = 0; k < 4; ++k)
    for (const bool sel : {false, true})
      a.add("UI/level/l" + std::to_string(k + 1) + (sel ? "_s" : "_n"), 864, 423,
            [&a, k, sel](cairo_t* cr) { levelCard(cr, a, k, 864, 423, sel); });
  a.add("UI/level/level_counter_new", 560, 120, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 10, 548, 104, 52, Rgba{0.1, 0.15, 0.25, 0.18});
    fillRoundRect(cr, 6, 6, 548, 100, 50, pal::white);
    strokeRoundRect(cr, 8, 8, 544, 96, 48, hex(0xFFCF3F), 6);
  });
  a.add("UI/common/quillamo_check", 176, 172, [](cairo_t* cr) {
    fillCircle(cr, 88, 90, 78, Rgba{0.1, 0.2, 0.1, 0.2});
    fillCircle(cr, 88, 84, 78, pal::white);
    fillCircle(cr, 88, 84, 66, hex(0x6CC551));
    checkMark(cr, 88, 84, 100, pal::white, 18);
  });
  // The level popup of the scene screen.
  // Shared by the level popup and the e-mail result popup, whose texts are white.
  a.add("UI/gameselect/popup-bg", 1315, 1023, [](cairo_t* cr) {
    card(cr, 20, 20, 1275, 983, 80, hex(0x4F93DB), pal::white);
    fillRoundRect(cr, 60, 60, 1195, 903, 60, Rgba{1, 1, 1, 0.12});
  });
  for (int k = 0; k < 4; ++k)
    a.add("UI/gameselect/level" + std::to_string(k + 1), 498, 378, [&a, k](cairo_t* cr) {
      // A fixed-size, upright relative of levelCard that takes its colour, icon and texts from the
      // same tables, so both views of a level change together.
      const Rgba c = kLevelColour[k];
      softShadow(cr, 12, 12, 474, 340, 50, 18, 0.3);
      fillRoundRect(cr, 12, 18, 474, 340, 50, mix(c, hex(0x1A2340), 0.25));
      fillRoundRect(cr, 12, 12, 474, 334, 50, c);
      fillCircle(cr, 249, 140, 88, pal::white);
      a.icon(cr, kLevelIcon[k], 249, 140, 120);
      textInBox(cr, kLevelName[k], 40, 236, 418, 70, 60, pal::white);
      textInBox(cr, kLevelText[k], 40, 296, 418, 44, 32, pal::white);
    });
  // Has the same canvas and the same face rectangle (12, 12, 474, 334) as the level pictures
  // above, so it lines up when laid over one. Move or resize both together.
  a.add("UI/gameselect/level-hover", 498, 378, [](cairo_t* cr) {
    fillRoundRect(cr, 12, 12, 474, 334, 50, Rgba{1, 1, 1, 0.28});
    strokeRoundRect(cr, 14, 14, 470, 330, 48, pal::white, 8);
  });
  a.add("UI/gameselect/checkmark", 119, 91, [](cairo_t* cr) {
    fillCircle(cr, 60, 46, 42, pal::white);
    fillCircle(cr, 60, 46, 34, hex(0x6CC551));
    checkMark(cr, 60, 46, 54, pal::white, 11);
  });
}

void menuScreens(Art& a) {
  a.add("UI/menu/tab", 218, 199, [&a](cairo_t* cr) {
    cairo_new_path(cr);
    // The top edge is straight and lies on y 0 with no margin, so the tab can hang from the edge
    // of whatever is above it. The two curves mirror each other about x 109 and meet at the bottom
    // in (109, 192).
    cairo_move_to(cr, 10, 0);
    cairo_line_to(cr, 208, 0);
    cairo_line_to(cr, 208, 120);
    cairo_curve_to(cr, 208, 175, 175, 192, 109, 192);
    cairo_curve_to(cr, 43, 192, 10, 175, 10, 120);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFA94D));
    cairo_fill(cr);
    a.icon(cr, "open-book", 109, 84, 100);
    cairo_new_path(cr);
    cairo_move_to(cr, 84, 150);
    cairo_line_to(cr, 109, 170);
    cairo_line_to(cr, 134, 150);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  });
  a.add("UI/menu/menu-bg", 2048, 396, [](cairo_t* cr) {
    verticalGradient(cr, 0, 0, 2048, 380, hex(0xFFE2B8), hex(0xFFC98A));
    // The gradient stops at 380 and this 16-pixel band fills the rest of the 396-pixel height as a
    // solid lower edge.
    cairo_rectangle(cr, 0, 380, 2048, 16);
    setColor(cr, hex(0xF29A45));
    cairo_fill(cr);
  });
  a.add("UI/menu/scene-selected", 414, 310, [](cairo_t* cr) {
    fillRoundRect(cr, 0, 0, 414, 310, 33, Rgba{1, 1, 1, 0.3});
    strokeRoundRect(cr, 5, 5, 404, 300, 30, pal::white, 10);
  });
  a.add("UI/menu/scene-active-selection", 437, 333, [](cairo_t* cr) {
    strokeRoundRect(cr, 8, 8, 421, 317, 40, hex(0xFF7A3D), 14);
    strokeRoundRect(cr, 1, 1, 435, 331, 46, Rgba{1, 0.48, 0.24, 0.35}, 4);
  });
  a.add("UI/common/progress-bar-blank", 246, 48, [](cairo_t* cr) {
    fillRoundRect(cr, 2, 4, 242, 42, 21, Rgba{0.1, 0.15, 0.25, 0.2});
    fillRoundRect(cr, 2, 2, 242, 42, 21, pal::white);
  });
  a.add("UI/common/progress-bar-outline", 246, 48, [](cairo_t* cr) {
    strokeRoundRect(cr, 4, 4, 238, 38, 19, hex(0xF29A45), 6);
    for (int i = 1; i < 4; ++i) {
      // Divides the bar's inner width of 238 into four parts of 59.5. The marks are 3 wide, hence
      // the 1.5 to centre them: the first covers x 62 to 65. The blank bar above has the same
      // canvas size, so the two can be laid over each other.
      cairo_rectangle(cr, 4 + 59.5 * i - 1.5, 8, 3, 30);
      setColor(cr, Rgba{0.95, 0.6, 0.27, 0.6});
      cairo_fill(cr);
    }
  });
  const char* seg[] = {"UI/common/yellow_one", "UI/common/yellow_two", "UI/common/yellow_four"};
  for (int i = 0; i < 3; ++i)
    a.add(seg[i], 55, 32, [i](cairo_t* cr) {
      // The first piece has a fully round left end and the last a fully round right end, 16 being
      // half of the 32-pixel height. All other corners get a radius of 3, so the pieces read as
      // one bar when set side by side.
      const double rl = i == 0 ? 16 : 3, rr = i == 2 ? 16 : 3;
      cairo_new_path(cr);
      // One closed outline, clockwise from the top left. The angles follow cairo's downward y
      // axis, where growing angles turn clockwise: the top right corner runs from -90 degrees to
      // 0. With a radius of 16 the straight parts of that side have no length and the two arcs
      // form a half circle.
      cairo_move_to(cr, rl, 0);
      cairo_line_to(cr, 55 - rr, 0);
      cairo_arc(cr, 55 - rr, rr, rr, -M_PI / 2, 0);
      cairo_line_to(cr, 55, 32 - rr);
      cairo_arc(cr, 55 - rr, 32 - rr, rr, 0, M_PI / 2);
      cairo_line_to(cr, rl, 32);
      cairo_arc(cr, rl, 32 - rl, rl, M_PI / 2, M_PI);
      cairo_line_to(cr, 0, rl);
      cairo_arc(cr, rl, rl, rl, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      setColor(cr, hex(0xFFCF3F));
      cairo_fill(cr);
      cairo_rectangle(cr, 4, 5, 47, 7);
      setColor(cr, Rgba{1, 1, 1, 0.45});
      cairo_fill(cr);
    });
  a.add(kHomeButton, 140, 140, [&a](cairo_t* cr) {
    circleButton(cr, 140, hex(0x5AA9F0));
    a.icon(cr, "house", 70, 66, 80);
  });
  a.add(kLevelButton, 140, 140, [](cairo_t* cr) {
    circleButton(cr, 140, hex(0xA98BEA));
    // A 2 x 2 grid: the remainder gives the column and the quotient the row. Squares of 26 at
    // steps of 32 leave gaps of 6 and cover x 40 to 98 and y 36 to 94, centred on about (69, 65),
    // the middle of the raised face.
    for (int i = 0; i < 4; ++i) fillRoundRect(cr, 40 + (i % 2) * 32, 36 + (i / 2) * 32, 26, 26, 7, pal::white);
  });
}

void popupScreens(Art& a) {
  a.add(kBackArrowGrey, 207, 157, [](cairo_t* cr) {
    candyButton(cr, 10, 14, 187, 130, 65, hex(0xA7B0BE));
    arrow(cr, 104, 72, 100, -1, pal::white);
  });
  a.add(kArrowLeft, 183, 198, [](cairo_t* cr) {
    circleButton(cr, 183, hex(0x5AA9F0));
    arrow(cr, 91, 88, 110, -1, pal::white);
  });
  a.add(kArrowRight, 183, 198, [](cairo_t* cr) {
    circleButton(cr, 183, hex(0x6CC551));
    arrow(cr, 92, 88, 110, 1, pal::white);
  });
  a.add(kReplayButton, 264, 270, [](cairo_t* cr) {
    circleButton(cr, 264, hex(0xFFA94D));
    cairo_new_path(cr);
    cairo_move_to(cr, 104, 78);
    cairo_line_to(cr, 190, 128);
    cairo_line_to(cr, 104, 178);
    cairo_close_path(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  });
  a.add("UI/subsceneend/popup", 1022, 733, [&a](cairo_t* cr) {
    card(cr, 16, 60, 990, 660, 70, hex(0xFFFBF2), hex(0xFFCF3F));
    // The banner straddles the card's top edge at y 60, reaching from 20 to 110, so it must be
    // drawn after the card. It is centred on 511, half of the 1022 width.
    fillRoundRect(cr, 300, 20, 422, 90, 45, hex(0xFFA94D));
    textInBox(cr, "Great job!", 310, 22, 402, 84, 58, pal::white);
    a.icon(cr, "star", 250, 66, 70, -0.3);
    a.icon(cr, "star", 772, 66, 70, 0.3);
  });
  a.add("UI/sceneendlevelcomplete/popup", 1022, 1022, [&a](cairo_t* cr) {
    card(cr, 16, 16, 990, 990, 80, hex(0xFFFBF2), hex(0x8EC7F5));
    a.icon(cr, "sparkles", 150, 860, 110);
    a.icon(cr, "sparkles", 880, 860, 110, 0, true);
  });
  a.add("UI/sceneendlevelcomplete/ribbon", 698, 889, [&a](cairo_t* cr) {
    // Two ribbon tails behind a medal-like round frame for the scene picture.
    for (const double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      // side mirrors the tail about x 349, the middle of the picture. Both tails start between y
      // 560 and 600, well behind the disc, which reaches down to 688. The disc has to be drawn
      // after them to hide where they begin.
      cairo_move_to(cr, 349 + side * 60, 560);
      cairo_line_to(cr, 349 + side * 230, 860);
      cairo_line_to(cr, 349 + side * 150, 820);
      cairo_line_to(cr, 349 + side * 110, 889);
      cairo_line_to(cr, 349 + side * 0, 600);
      cairo_close_path(cr);
      setColor(cr, side < 0 ? hex(0xFF7A6B) : hex(0x5AA9F0));
      cairo_fill(cr);
    }
    fillCircle(cr, 349, 350, 338, hex(0xFFCF3F));
    fillCircle(cr, 349, 350, 318, hex(0xFFE68A));
    for (int i = 0; i < 12; ++i) {
      // Twelve stars at steps of 30 degrees, on a radius of 326 that runs within the darker rim
      // between 318 and 338. The first has its centre at x 675, so with a size of 44 it ends at
      // about 697 of the 698 pixels; a larger star or radius would be cut off.
      const double ang = i * M_PI / 6;
      a.icon(cr, "star", 349 + 326 * std::cos(ang), 350 + 326 * std::sin(ang), 44);
    }
  });
  a.add("UI/sceneendlevelcomplete/checkmark", 179, 179, [](cairo_t* cr) {
    fillCircle(cr, 89, 94, 82, Rgba{0.1, 0.2, 0.1, 0.2});
    fillCircle(cr, 89, 89, 82, pal::white);
    fillCircle(cr, 89, 89, 70, hex(0x6CC551));
    checkMark(cr, 89, 89, 104, pal::white, 18);
  });
  a.add("UI/roadblock/congrats", 1022, 1022, [&a](cairo_t* cr) {
    card(cr, 16, 16, 990, 990, 90, hex(0xFFFBF2), hex(0xFFCF3F));
    a.icon(cr, "trophy", 511, 330, 380);
    textInBox(cr, "You did it!", 100, 540, 822, 130, 110, hex(0xFF7A3D));
    textInBox(cr, "All four levels are done. Well read!", 100, 670, 822, 90, 50, pal::ink, Weight::Regular);
    // The button of the screen: an invisible button lies over (284, 850, 459, 102) of this picture.
    candyButton(cr, 284, 850, 459, 102, 51, hex(0x6CC551));
    textInBox(cr, "Home", 300, 852, 427, 88, 56, pal::white);
  });
  // Confetti: 15 cells (3 x 5) of a loop; every piece falls one cell height per loop.
  const int cw = 625, ch = 395;
  a.add("UI/roadblock/dot-yay-3x5", cw * 3, ch * 5, [cw, ch](cairo_t* cr) {
    const Rgba colours[] = {hex(0xFF7A6B), hex(0xFFCF3F), hex(0x7CCB5A), hex(0x5AA9F0), hex(0xA98BEA), hex(0xFF9FC3)};
    for (int f = 0; f < 15; ++f) {
      // Cells are filled row by row: frame 4 is column 1, row 1, with its origin at (625, 395).
      const double ox = (f % 3) * cw, oy = (f / 3) * ch;
      cairo_save(cr);
      // Pieces enter and leave across the cell's edges. Without this clip their overhanging parts
      // would show up in the neighbouring frame.
      cairo_rectangle(cr, ox, oy, cw, ch);
      cairo_clip(cr);
      for (int i = 0; i < 70; ++i) {
        // Places from a hash of the piece number: scattered, with no rows or diagonals.
        const double u = scatter(static_cast<std::uint32_t>(i) * 2 + 1);
        const double v = scatter(static_cast<std::uint32_t>(i) * 2 + 2);
        // Runs from 0 to 14/15 and not to 1, as a frame at phase 1 would repeat frame 0 and make
        // the loop pause.
        const double phase = static_cast<double>(f) / 15;
        // Even pieces fall once per loop and odd ones twice. The whole number of falls makes the
        // last frame lead into the first. The range is 40 taller than the cell and starts at -20,
        // so the jump from bottom to top happens out of sight. An even piece with v 0.9 in frame 3
        // gets 0.9 + 0.2 = 1.1, wraps to 0.1 and lands at y 23.5.
        double y = std::fmod(v + phase * (1 + i % 2), 1.0) * (ch + 40) - 20;
        // Sways by 14 pixels, exactly twice per loop. The rotation below makes one, two or three
        // full turns. A factor on the phase that is not whole would make pieces jump where the
        // loop restarts.
        const double x = u * cw + 14 * std::sin(2 * M_PI * (phase * 2 + u));
        const double ang = 2 * M_PI * (phase * (i % 3 + 1) + u);
        // Depends on the piece number alone, so a piece keeps its colour in all frames. Discs are
        // the multiples of 3 and therefore use just entries 0 and 3 of the list.
        const Rgba c = colours[i % 6];
        cairo_save(cr);
        cairo_translate(cr, ox + x, oy + y);
        cairo_rotate(cr, ang);
        if (i % 3 == 0) fillCircle(cr, 0, 0, 7, c);
        else {
          // Squashes the strip as it turns, which looks like paper tumbling. The factor stays
          // between 0.35 and 1: it never gets near 0, where the strip would vanish and the
          // transform could not be inverted.
          cairo_scale(cr, 1, 0.35 + 0.65 * std::fabs(std::cos(ang * 2)));
          fillRoundRect(cr, -9, -5, 18, 10, 3, c);
        }
        // Undoes this piece's move, turn and squash. Otherwise they would pile up on the next
        // piece; the outer restore then lifts the cell's clip.
        cairo_restore(cr);
      }
      cairo_restore(cr);
    }
  });
}

void gameScreens(Art& a) {
  a.add("UI/gameplay/blank", 165, 157, [](cairo_t* cr) {
    fillRoundRect(cr, 6, 6, 153, 145, 30, hex(0xF1F3F6));
    // The dash pattern is a setting of the context that the stroke helper picks up. Cairo copies
    // the numbers during the call, so the temporary vector may disappear right after. A count of 0
    // afterwards switches back to solid lines.
    cairo_set_dash(cr, std::vector<double>{16, 10}.data(), 2, 0);
    strokeRoundRect(cr, 8, 8, 149, 141, 28, hex(0xB8C0CC), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
  for (const auto& [path, colour] : {std::pair{std::string("UI/gameplay/tile"), hex(0x5AA9F0)},
                                     std::pair{std::string("UI/gameplay/tile-green"), hex(0x6CC551)}})
    a.add(path, 360, 348, [colour = colour](cairo_t* cr) { candyButton(cr, 10, 10, 340, 328, 60, colour); });
  a.add(kWordTile, 377, 157, [](cairo_t* cr) { candyButton(cr, 6, 6, 365, 145, 40, hex(0x5AA9F0)); });
  // Word-columns frames: a panel with one window per column (the columns show through).
  const double firstX[] = {710, 540, 250, 220}, width[] = {600, 360, 500, 385}, pitch[] = {593, 593, 510, 390};
  for (int n = 1; n <= 4; ++n)
    a.add("UI/gameplay/level3-scroll-" + std::to_string(n) + "letter", 1672, 553, [=](cairo_t* cr) {
      fillRoundRect(cr, 0, 0, 1672, 553, 60, hex(0xFFE7B8));
      for (int i = 0; i < n; ++i) {
        // 172 turns the design x into a picture x. With three columns the windows start at 250 -
        // 172 = 78, then 588 and 1098; each is 500 wide, so 10 pixels lie between them and the
        // last ends at 1598 of 1672. The arrays are copied into the job, as the originals are gone
        // when it runs.
        const double x = firstX[n - 1] + pitch[n - 1] * i - 172;
        fillRoundRect(cr, x - 8, 0, width[n - 1] + 16, 553, 36, hex(0xF5C982));
        fillRoundRect(cr, x, 6, width[n - 1], 544, 30, hex(0xFFFDF7));
      }
    });
  a.add("UI/gameplay/level3-shade", 1672, 553, [](cairo_t* cr) {
    // Fades the top and bottom 110 pixels towards the panel's pale colour and leaves the middle
    // clear, so letters seem to roll away at the edges. The size matches the column frames it is
    // laid over.
    verticalGradient(cr, 0, 0, 1672, 110, Rgba{1, 0.99, 0.96, 0.95}, Rgba{1, 0.99, 0.96, 0});
    verticalGradient(cr, 0, 443, 1672, 110, Rgba{1, 0.99, 0.96, 0}, Rgba{1, 0.99, 0.96, 0.95});
  });
  a.add("UI/gameplay/level3-scroll-play", 1850, 716, [](cairo_t* cr) {
    // Outer frame around the columns, with the selection band marked (design y 547 to 895).
    cairo_new_path(cr);
    roundRect(cr, 0, 0, 1850, 716, 90);
    roundRect(cr, 89, 84, 1672, 553, 60);
    // Both rectangles are in one path. Under the even-odd rule the inner area is enclosed twice
    // and stays empty, which cuts a 1672 x 553 window, the size of the column frames, at (89, 84).
    // The rule is put back after the fill so it does not carry over to later ones.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, hex(0xFFA94D));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeRoundRect(cr, 6, 6, 1838, 704, 86, Rgba{1, 1, 1, 0.5}, 6);
    // 357 converts design y to picture y, giving a band from 190 to 538 with its middle at 364.
    // The markers below are centred on that middle.
    const double y0 = 547 - 357, y1 = 895 - 357;
    for (const double side : {0.0, 1.0}) {
      const double x = side == 0 ? 30 : 1820;
      cairo_new_path(cr);
      // The left marker runs from x 30 to 78 and the right one from 1820 back to 1772, both
      // pointing inwards. They stay on the orange rim, since the window lies between 89 and 1761.
      const double d = side == 0 ? 1 : -1;
      cairo_move_to(cr, x, (y0 + y1) / 2 - 60);
      cairo_line_to(cr, x + d * 48, (y0 + y1) / 2);
      cairo_line_to(cr, x, (y0 + y1) / 2 + 60);
      cairo_close_path(cr);
      setColor(cr, pal::white);
      cairo_fill(cr);
    }
  });
  for (const bool up : {true, false})
    a.add(up ? "UI/gameplay/upArrow" : "UI/gameplay/downArrow", 71, 43, [up](cairo_t* cr) {
      cairo_new_path(cr);
      if (up) {
        cairo_move_to(cr, 8, 36);
        cairo_line_to(cr, 35.5, 8);
        cairo_line_to(cr, 63, 36);
      } else {
        cairo_move_to(cr, 8, 7);
        cairo_line_to(cr, 35.5, 35);
        cairo_line_to(cr, 63, 7);
      }
      setColor(cr, hex(0xF28A2E));
      cairo_set_line_width(cr, 12);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    });
  a.add("UI/gameplay/indicator", 72, 44, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 4);
    cairo_line_to(cr, 68, 40);
    cairo_line_to(cr, 4, 40);
    cairo_close_path(cr);
    setColor(cr, hex(0xFF7A3D));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  });
  a.add("UI/whiteBox", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }, PngKind::Rgb);
  // Laid over the tracing view in level 2: only a light wash, so the letters beneath stay clear.
  a.add("UI/whiteBoxAlpha", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_paint(cr);
  });
  // Tracing world: its backdrop, the hand that follows the finger (fingertip at the centre), the dot.
  a.add(kTracingBackdrop, 64, 64, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0.985, 0.95);
    cairo_paint(cr);
  }, PngKind::Rgb);
  // The icon's offset, size and angle belong together: they bring the fingertip, not the icon's
  // middle, to the centre of the picture at (128, 128). Changing one of them means finding the
  // others again.
  a.add(kTracingHand, 256, 256, [&a](cairo_t* cr) { a.icon(cr, "index-pointing-up", 150, 190, 130, -0.35); });
  a.add(kTracingDot, 64, 64, [](cairo_t* cr) { fillCircle(cr, 32, 32, 28, Rgba{1, 1, 1, 0.55}); });
}

void keyFace(cairo_t* cr, double w, double h, Rgba body, const std::string& label, double size, Rgba ink) {
  // The dark base ends 6 pixels below the face and forms the key's lower edge.
  fillRoundRect(cr, 4, 8, w - 8, h - 10, 26, mix(body, hex(0x1A2340), 0.2));
  fillRoundRect(cr, 4, 4, w - 8, h - 12, 26, body);
  // Keys that show an arrow pass an empty label and draw the arrow themselves afterwards. The text
  // size is not used in that case, which is why the delete key can pass 0.
  if (!label.empty()) textInBox(cr, label, 10, 6, w - 20, h - 18, size, ink);
}

void grownUpScreens(Art& a) {
  a.add("UI/parentgate/box", 1641, 1278, [&a](cairo_t* cr) {
    card(cr, 20, 20, 1601, 1238, 90, hex(0xFFFBF2), hex(0x8EC7F5));
    a.icon(cr, "locked", 420, 200, 120);
    textInBox(cr, "For grown-ups", 500, 140, 720, 120, 84, pal::ink);
    textInBox(cr, "Type this number with the keys:", 200, 270, 1241, 80, 50, pal::inkSoft, Weight::Regular);
    fillRoundRect(cr, 95, 365, 1451, 149, 40, hex(0x5AA9F0));  // behind the white question text
    fillRoundRect(cr, 104, 548, 1429, 146, 40, hex(0xC9D3E0));
    fillRoundRect(cr, 108, 552, 1421, 138, 36, pal::white);    // behind the typed answer
  });
  for (int d = 0; d <= 9; ++d)
    a.add("UI/parentgate/" + std::to_string(d), 180, 180,
          [d](cairo_t* cr) { keyFace(cr, 180, 180, hex(0xFFCF3F), std::to_string(d), 100, pal::ink); });
  a.add("UI/parentgate/delete", 180, 180, [](cairo_t* cr) {
    keyFace(cr, 180, 180, hex(0xFF9E8F), "", 0, pal::white);
    arrow(cr, 90, 84, 96, -1, pal::white);
  });
  a.add("UI/parentgate/hover", 130, 130, [](cairo_t* cr) {
    fillRoundRect(cr, 4, 4, 122, 118, 26, Rgba{1, 1, 1, 0.35});
    strokeRoundRect(cr, 6, 6, 118, 114, 24, hex(0xFFA94D), 6);
  });
  // The keyboard.
  a.add("UI/keyboard/key_bgd", 2045, 576, [](cairo_t* cr) {
    // Taller than the 576-pixel canvas, so nearly all of the curve of the lower corners falls
    // outside it. The panel looks rounded at the top and square at the bottom edge.
    fillRoundRect(cr, 0, 0, 2045, 620, 50, hex(0xDCE6F2));
    fillRoundRect(cr, 0, 0, 2045, 10, 5, hex(0xBFCDE0));
  });
  a.add("UI/keyboard/key_close_btn", 100, 106, [](cairo_t* cr) {
    circleButton(cr, 100, hex(0xFF7A6B));
    crossMark(cr, 50, 48, 36, pal::white, 12);
  });
  const Rgba keyBody = pal::white, funcBody = hex(0xB9C6D8);
  for (char c = 'a'; c <= 'z'; ++c) {
    // In ASCII a capital lies 32 below its small letter: 'a' is 97 and 'A' is 65. The file names
    // keep the small letter in both cases, so key_lwr_a shows "a" and key_a shows "A".
    const std::string l(1, c), u(1, static_cast<char>(c - 32));
    a.add("UI/keyboard/key_lwr_" + l, 130, 130, [=](cairo_t* cr) { keyFace(cr, 130, 130, keyBody, l, 72, pal::ink); });
    a.add("UI/keyboard/key_" + l, 130, 130, [=](cairo_t* cr) { keyFace(cr, 130, 130, keyBody, u, 72, pal::ink); });
  }
  for (int d = 0; d <= 9; ++d)
    a.add("UI/keyboard/key_" + std::to_string(d), 130, 130,
          [=](cairo_t* cr) { keyFace(cr, 130, 130, keyBody, std::to_string(d), 72, pal::ink); });
  // The first text becomes part of the resource path and the second is what the key shows.
  // Spelled-out names keep characters such as the slash out of the path, where it would read as a
  // folder.
  const std::pair<const char*, const char*> symbols[] = {
      {"at", "@"},        {"hash", "#"},      {"dollar", "$"},     {"percent", "%"},  {"ampersand", "&"},
      {"dash", "-"},      {"plus", "+"},      {"parentheses_open", "("}, {"parentheses_closed", ")"},
      {"underscore", "_"}, {"asterisk", "*"}, {"quote", "\""},     {"apostrophe", "'"}, {"colon", ":"},
      {"semicolon", ";"}, {"exclamation", "!"}, {"question", "?"}, {"comma", ","},    {"period", "."},
      {"forwd_slash", "/"}};
  for (const auto& [name, label] : symbols)
    a.add(std::string("UI/keyboard/key_") + name, 130, 130,
          [label = std::string(label)](cairo_t* cr) { keyFace(cr, 130, 130, pal::white, label, 72, pal::ink); });
  // Entries with an empty second text get an arrow instead, chosen by name in the job below. A new
  // entry without a label would come out as a blank key unless it is handled there too.
  const std::pair<const char*, const char*> functions[] = {
      {"abc", "abc"}, {"123", "123"}, {"dotcom", ".com"}, {"lwr_shift", ""}, {"shift", ""}, {"bkspace", ""}};
  for (const auto& [name, label] : functions)
    a.add(std::string("UI/keyboard/key_") + name, 130, 130, [n = std::string(name), l = std::string(label), funcBody](cairo_t* cr) {
      // The two shift pictures differ in colour alone: "shift" has an orange key with a white
      // arrow, "lwr_shift" the usual grey with a dark one.
      keyFace(cr, 130, 130, n == "shift" ? hex(0xFFA94D) : funcBody, l, 48, pal::ink);
      if (n == "lwr_shift" || n == "shift") {
        cairo_save(cr);
        // Moving first and then turning lets the arrow be drawn at (0, 0) and rotate about its own
        // centre. A quarter turn by a negative angle makes a right-pointing arrow point up,
        // because y runs downwards.
        cairo_translate(cr, 65, 62);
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
  a.add("UI/about/about_text", 2048, 2638, [&a](cairo_t* cr) {
    // Title and story of the app (the privacy seal sits at the top right).
    a.icon(cr, "open-book", 200, 170, 200);
    text(cr, "About Fernwhistle", 330, 215, 120, pal::ink);
    // Every line fits the card (x 150 to 1898).
    auto para = [&](double y, const std::string& s, double size = 52, Weight w = Weight::Regular, Rgba c = pal::ink) {
      while (textWidth(s, size, w) > 1748) size *= 0.97;
      // A line that is too wide is drawn smaller, never wrapped: the size drops by 3 percent at a
      // time until it fits. A much longer sentence would thus look noticeably smaller than its
      // neighbours, so split it into two calls instead.
      text(cr, s, 150, y, size, c, Align::Left, w);
    };
    fillRoundRect(cr, 110, 330, 1828, 1060, 60, Rgba{1, 1, 1, 0.8});
    para(430, "Fernwhistle helps young children take their first steps in reading.", 54, Weight::Bold);
    para(510, "Ten little stories, three pictures each. Your child finds the word,");
    para(580, "plays a short word game, and then watches the picture come to life");
    para(650, "while the sentence is read aloud, one word at a time.");
    para(770, "Four levels, the same stories:", 54, Weight::Bold);
    const char* lines[] = {"Level 1: drag the letters onto their matching letters.",
                           "Level 2: trace each letter with a finger, stroke by stroke.",
                           "Level 3: spell the word with scrolling letter columns.",
                           "Level 4: pick the right word for the gap in the sentence."};
    for (int i = 0; i < 4; ++i) {
      // The dots share the level colours with the level cards. They sit 16 pixels above the y
      // given for the text so they line up with the middle of the letters; rows follow at 840,
      // 920, 1000 and 1080.
      fillCircle(cr, 185, 840 + i * 80 - 16, 20, kLevelColour[i]);
      text(cr, lines[i], 230, 840 + i * 80, 50, pal::ink, Align::Left, Weight::Regular);
    }
    para(1220, "Most words are short and follow simple letter sounds; a few common");
    para(1290, "words such as \"the\" and \"said\" are learnt by sight. No ads in the app.");
    // Mailing list.
    fillRoundRect(cr, 110, 1450, 1828, 300, 60, Rgba{1, 1, 1, 0.8});
    text(cr, "News and free stories by e-mail", 150, 1540, 56, pal::ink, Align::Left, Weight::Bold);
    a.icon(cr, "envelope", 290, 1640, 110);
    fillRoundRect(cr, 795, 1578, 676, 112, 30, hex(0xC9D3E0));
    fillRoundRect(cr, 799, 1582, 668, 104, 27, pal::white);
    // More from us and contact rows (their buttons are drawn by the skin over these places).
    text(cr, "More from us", 150, 2050, 56, pal::ink, Align::Left, Weight::Bold);
    text(cr, "Say hello", 150, 2275, 56, pal::ink, Align::Left, Weight::Bold);
    text(cr, "Thank you for reading with us!", 1024, 2610, 48, pal::inkSoft, Align::Center, Weight::Regular);
  });
  // The space is part of the resource path, so whoever loads the picture has to use the same
  // spelling.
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
  // Matches the list above by position, one colour for each of the five buttons.
  const Rgba socialColour[] = {hex(0x5AA9F0), hex(0xFF8A7A), hex(0xFF7A6B), hex(0x4FC3BC), hex(0xFFA94D)};
  for (int i = 0; i < 5; ++i)
    a.add(social[i].first, 136, 136, [&a, i, icon = std::string(social[i].second), colour = socialColour[i]](cairo_t* cr) {
      circleButton(cr, 136, colour);
      a.icon(cr, icon, 68, 64, 78);
    });
  const std::tuple<const char*, const char*, Rgba> buttons[] = {
      {kWebsiteButton, "Our website", hex(0x5AA9F0)}, {kFeedbackButton, "Send feedback", hex(0x4FC3BC)},
      {kReviewButton, "Write a review", hex(0xFFA94D)}, {kBooksButton, "Find our books", hex(0xA98BEA)},
      {kAppsButton, "More apps", hex(0xFF8A7A)}};
  for (const auto& [path, label, colour] : buttons)
    a.add(path, 460, 103, [l = std::string(label), c = colour](cairo_t* cr) { pill(cr, 460, 103, c, l, 50); });
  a.add(kSignupButton, 360, 90, [](cairo_t* cr) { pill(cr, 360, 90, hex(0x6CC551), "Sign up", 48); });
}

// A title split into two lines of about equal width at a space (one line when it is one word).
std::pair<std::string, std::string> twoLines(const std::string& title) {
  std::pair<std::string, std::string> best{title, ""};
  // Starts above any real width so that the first space found is always accepted. A title with a
  // space is therefore always split, even a short one such as "Big Bug"; one without a space
  // leaves the second line empty.
  double widest = 1e9;
  for (std::size_t at = title.find(' '); at != std::string::npos; at = title.find(' ', at + 1)) {
    const std::string a = title.substr(0, at), b = title.substr(at + 1);
    // Judges a split by its wider half and keeps the smallest such value. "Tom and the Kite"
    // becomes "Tom and" and "the Kite", as the other two splits leave a longer half. The size of
    // 40 serves for comparison only. On a tie the earlier split stays.
    const double w = std::max(textWidth(a, 40), textWidth(b, 40));
    if (w < widest) {
      widest = w;
      best = {a, b};
    }
  }
  return best;
}

void crossPromotion(Art& a) {
  a.add("UI/CrossSell/close_button", 118, 111, [](cairo_t* cr) {
    circleButton(cr, 110, hex(0xFF7A6B));
    crossMark(cr, 55, 52, 40, pal::white, 14);
  });
  a.add(kCrossSellBackground, 2048, 1536, [](cairo_t* cr) {
    stretchableBackground(cr, 2048, 1536, hex(0xFFF1DB), hex(0xE4F2FF));
  }, PngKind::Rgb);
  a.add(kCrossSellTitle, 1200, 120, [](cairo_t* cr) {
    outlinedText(cr, "More from Fernwhistle", 600, 92, 90, pal::ink, pal::white, 8, Align::Center);
  });
  // Titles of one kind share one size: the largest at which every title of that kind fits.
  auto commonSize = [](const std::vector<Product>& items, double width, double size) {
    // The size carries over from one title to the next and can only shrink, so the title that
    // needs the most shrinking decides for the whole group. Empty titles have no width and change
    // nothing. Shrinking stops once the size is 8 or less, even if a title is still too wide.
    for (const auto& p : items)
      while (size > 8 && textWidth(p.title, size) > width) size *= 0.97;
    return size;
  };
  const auto& banners = crossSellBanners();
  // 960 is the width of the title box in the banner job below. If the box changes, this number has
  // to follow, or titles may no longer fit at the shared size. The same holds for 230 with the
  // books and 280 with the apps.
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
    // These entries exist just to be measured: commonSize looks at nothing but the title, so each
    // half goes in as a product of its own with the other fields left blank.
    bookLines.push_back({"", first, "", "", {}});
    bookLines.push_back({"", second, "", "", {}});
  }
  const double bookSize = commonSize(bookLines, 230, 40);
  for (std::size_t i = 0; i < books.size(); ++i)
    a.add(books[i].picture, 300, 390, [&a, b = books[i], bookSize](cairo_t* cr) {
      fillRoundRect(cr, 10, 16, 280, 364, 30, Rgba{0.1, 0.15, 0.25, 0.2});
      fillRoundRect(cr, 10, 10, 280, 364, 30, b.colour);
      // A darker strip along the left side serves as the spine. It lies on the cover colour, so it
      // must come after it.
      fillRoundRect(cr, 10, 10, 30, 364, 12, mix(b.colour, hex(0x1A2340), 0.25));
      fillCircle(cr, 160, 150, 96, Rgba{1, 1, 1, 0.85});
      a.icon(cr, b.icon, 160, 150, 140);
      // Splits the title again in the same way as during measuring. Both places have to use
      // twoLines, or a line could be wider than the shared size allows for.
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

}  // namespace

const std::vector<Product>& crossSellBanners() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The fields are picture path, title, line of text, icon and colour.
  static const std::vector<Product> banners = {
      {"UI/CrossSell/banner1", "Fernwhistle Books", "Picture books for new readers", "books", hex(0x5AA9F0)},
      {"UI/CrossSell/banner2", "Counting Garden", "Numbers to grow with", "sunflower", hex(0x6CC551)},
      {"UI/CrossSell/banner3", "Sing Along", "Songs for little voices", "musical-notes", hex(0xA98BEA)},
      {"UI/CrossSell/banner4", "Colour Friends", "Paint, draw and play", "artist-palette", hex(0xFF8A7A)},
  };
  return banners;
}

const std::vector<Product>& crossSellBooks() {
  // The list is filled by a function called on the spot, which runs once. Titles and icons are
  // matched by position, twelve of each, and the loop's count has to agree with both.
  static const std::vector<Product> books = [] {
    const char* titles[] = {"Pip and Sam", "The Red Hen", "Fox in a Box", "Fun in the Sun", "Frog on a Log", "Tom and the Kite",
                            "Duck Pond", "Bed Time", "Pig in the Mud", "Cow on the Farm", "Big Bug", "The Hat"};
    const char* icons[] = {"dog", "chicken", "fox", "sun", "frog", "kite", "duck", "crescent-moon", "pig", "cow", "lady-beetle", "top-hat"};
    const Rgba colours[] = {hex(0xFF8A7A), hex(0xFFA94D), hex(0xF5C542), hex(0x7CCB5A), hex(0x4FC3BC), hex(0x5AA9F0)};
    std::vector<Product> v;
    // Numbers start at 1 in the path while the tables start at 0, so the first title goes to
    // book1. The six colours repeat, which gives book7 the same colour as book1.
    for (int i = 0; i < 12; ++i)
      v.push_back({"UI/CrossSell/book" + std::to_string(i + 1), titles[i], "", icons[i], colours[i % 6]});
    return v;
  }();
  return books;
}

const std::vector<Product>& crossSellApps() {
  // These titles and icons appear in the banner list as well, as separate entries with their own
  // colours. A renamed product has to be changed in both lists.
  static const std::vector<Product> apps = {
      {"UI/CrossSell/app1", "Counting Garden", "", "sunflower", hex(0x7CCB5A)},
      {"UI/CrossSell/app2", "Sing Along", "", "musical-notes", hex(0xA98BEA)},
      {"UI/CrossSell/app3", "Colour Friends", "", "artist-palette", hex(0xFFA94D)},
  };
  return apps;
}

// Uses fixed coordinates that suit the 310 x 243 logo panel and draws no background. It follows
// the context's current transform, so a caller can move or scale the emblem. It takes the icons
// directly because Art is private to this file.
void drawLogoEmblem(cairo_t* cr, const Icons& icons) {
  icons.draw(cr, IconSet::Flat, "herb", 95, 100, 130, -0.2);
  icons.draw(cr, IconSet::Flat, "bird", 205, 95, 110, 0, true);
}

void buildUiPictures(const Pack& pack) {
  // Lives on this function's stack while the queued jobs hold pointers and references to it. It
  // must stay where it is until all of them have run.
  Art a{pack, {}};
  homeScreen(a);
  optionsScreen(a);
  levelScreens(a);
  menuScreens(a);
  popupScreens(a);
  gameScreens(a);
  grownUpScreens(a);
  aboutScreen(a);
  crossPromotion(a);
  // Everything has to be queued before this call. The code relies on it returning only when the
  // last job is done, since the Art is destroyed right afterwards.
  runParallel(a.tasks, pack.jobs);
}

}  // namespace ag
