// Index of this file:
// [SECTION] Backdrops: sky, hills, clouds, fences, water
// [SECTION] Actors: labels, poses, drawing
// [SECTION] Subscene pictures
// [SECTION] Reading the scene and home art
// [SECTION] The home picture
// [SECTION] Building the story pictures

#include "story_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/content/resource_paths.h"
#include "draw.h"

namespace ag {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// [SECTION] Backdrops: sky, hills, clouds, fences, water
// ---------------------------------------------------------------------------------------------

namespace {

// Every line of a black-and-white picture: one ink, one weight.
const std::string kMonoInk = "#474747";
// The same grey as kMonoInk, for strokes made here with cairo; the icons get the string. Change
// both together or icons and scenery differ in ink.
const Rgba kLine = hex(0x474747);

// Eases from 0 at e0 to 1 at e1 with zero slope at both ends, and holds those values outside. e0
// and e1 must differ, as their difference is the divisor. smooth(0, 0.45, 0.225) has u = 0.5 and
// gives 0.25 * 2 = 0.5.
double smooth(double e0, double e1, double t) {
  const double u = std::clamp((t - e0) / (e1 - e0), 0.0, 1.0);
  return u * u * (3 - 2 * u);
}

// Fill in colour, or white with the outline in the black-and-white look.
void paintShape(cairo_t* cr, Look look, Rgba colour) {
  // Both branches use up the current path, so a caller has to build a new one before painting
  // again.
  if (look == Look::Colour) {
    setColor(cr, colour);
    cairo_fill(cr);
  } else {
    setColor(cr, pal::white);
    // Preserve keeps the path for the stroke below; a plain fill would clear it and no outline
    // would appear.
    cairo_fill_preserve(cr);
    setColor(cr, kLine);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

// A hill band: a smooth wave from x0 to x1 at height y with amplitude a, filled down to the bottom.
void hill(cairo_t* cr, double y, double a, double wavelength, double phase) {
  // The side edges lie 40 units outside the picture and the bottom at 1700 is below its 1536, so
  // in black and white their outlines stay out of sight and the wave alone shows as a line. The
  // caller starts the path and paints it.
  const double x0 = kPictureX - 40, x1 = kPictureX + kPictureW + 40;
  cairo_move_to(cr, x0, 1700);
  for (double x = x0; x <= x1; x += 20) cairo_line_to(cr, x, y + a * std::sin((x / wavelength) * 2 * M_PI + phase));
  cairo_line_to(cr, x1, 1700);
  cairo_close_path(cr);
}

void sky(cairo_t* cr, Look look, Rgba top, Rgba bottom) {
  if (look == Look::Colour) verticalGradient(cr, kPictureX - 10, -10, kPictureW + 20, 1560, top, bottom);
  else {
    setColor(cr, pal::white);
    cairo_rectangle(cr, kPictureX - 10, -10, kPictureW + 20, 1560);
    cairo_fill(cr);
  }
}

void cloud(cairo_t* cr, Look look, double x, double y, double s) {
  // The bar added last ends at y + 60 * s, level with the bottoms of the two outer circles, which
  // gives the cloud a flat base. The new sub-paths keep cairo from joining the circles with
  // straight lines.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 60 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 75 * s, y - 30 * s, 75 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 160 * s, y, 60 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  roundRect(cr, x - 40 * s, y - 10 * s, 240 * s, 70 * s, 35 * s);
  if (look == Look::Colour) {
    // One fill for the whole union: filling the parts one by one would make the 0.9 opacity build
    // up where they overlap.
    setColor(cr, Rgba{1, 1, 1, 0.9});
    cairo_fill(cr);
  } else {
    // Outline of the union: stroke every part, then cover the inner lines with white.
    cairo_path_t* p = cairo_copy_path(cr);
    // The stroke clears the path, hence the copy, which is appended again for the white fill and
    // has to be freed here.
    setColor(cr, kLine);
    cairo_set_line_width(cr, 2 * kOutlineWidth);  // half of it is covered by the white union below
    cairo_stroke(cr);
    cairo_append_path(cr, p);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_path_destroy(p);
  }
}

// Three or four clouds whose places and sizes follow the picture's variant.
void clouds(cairo_t* cr, Look look, double t, int variant) {
  const double d = t * 14;  // slow drift
  auto pick = [variant](int k) { return scatter(static_cast<std::uint32_t>(variant * 7919 + k * 104729 + 17)); };
  const int count = 3 + variant % 2;
  for (int k = 0; k < count; ++k) {
    const double slot = (kPictureW - 600) / count;
    const double x = kPictureX + 150 + slot * (k + pick(k * 3));
    cloud(cr, look, x + d * (0.7 + 0.3 * pick(k * 3 + 1)), 150 + 200 * pick(k * 3 + 2), 0.7 + 0.5 * pick(k * 3 + 4));
  }
}

void flowers(cairo_t* cr, Look look, double y0) {
  const double xs[] = {-560, -300, 120, 560, 1300, 1620, 2150, 2500};
  const Rgba cols[] = {pal::pink, pal::sun, pal::lavender, pal::coral};
  for (int i = 0; i < 8; ++i) {
    // Three staggered rows, 40 units apart. The places are fixed design units, and the loop's 8
    // has to match the length of xs.
    const double x = xs[i], y = y0 + (i % 3) * 40;
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      cairo_new_path(cr);
      cairo_arc(cr, x + 16 * std::cos(a), y + 16 * std::sin(a), 13, 0, 2 * M_PI);
      paintShape(cr, look, cols[i % 4]);
    }
    // The centre comes after the petals because it covers their inner edges.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
    paintShape(cr, look, pal::white);
  }
}

// The calm band under the sentence row (design y from 1330), so the words read on any picture.
void sentenceBand(cairo_t* cr, Look look) {
  cairo_new_path(cr);
  // The wavy top edge runs between 1312 and 1332; the sides and bottom lie outside the picture. In
  // colour the band lets 12 percent of the ground through, but paintShape makes it opaque white in
  // black and white.
  const double x0 = kPictureX - 20, x1 = kPictureX + kPictureW + 20;
  cairo_move_to(cr, x0, 1600);
  for (double x = x0; x <= x1; x += 20) cairo_line_to(cr, x, 1322 + 10 * std::sin(x / 170));
  cairo_line_to(cr, x1, 1600);
  cairo_close_path(cr);
  paintShape(cr, look, Rgba{1, 0.985, 0.95, 0.88});
}

void fence(cairo_t* cr, Look look, double y) {
  for (double x = kPictureX + 30; x < kPictureX + kPictureW; x += 130) {
    cairo_new_path(cr);
    roundRect(cr, x, y - 150, 44, 190, 14);
    paintShape(cr, look, hex(0xE3B98A));
  }
  // The rails come after the pickets so that they pass in front of them.
  for (double yy : {y - 110, y - 40}) {
    cairo_new_path(cr);
    roundRect(cr, kPictureX, yy, kPictureW, 28, 10);
    paintShape(cr, look, hex(0xD9A46E));
  }
}

void water(cairo_t* cr, Look look, double y, double t) {
  cairo_new_path(cr);
  // The phase moves with t, so the surface travels sideways, one wavelength in about 7.9 seconds.
  // The fill reaches down past the picture, so any shore in front has to be painted afterwards.
  hill(cr, y, 8, 260, t * 0.8);
  paintShape(cr, look, pal::water);
  // Ripple lines.
  for (int row = 0; row < 3; ++row)
    for (double x = kPictureX + 80 + row * 110; x < kPictureX + kPictureW; x += 330) {
      // Rows start 110 units further right one after another, a third of the 330 spacing, and sway
      // 20 units either way, out of step by one radian per row.
      const double yy = y + 70 + row * 75, xx = x + 20 * std::sin(t + row);
      cairo_new_path(cr);
      cairo_move_to(cr, xx, yy);
      cairo_curve_to(cr, xx + 30, yy - 14, xx + 60, yy - 14, xx + 90, yy);
      setColor(cr, look == Look::Colour ? Rgba{1, 1, 1, 0.7} : kLine);
      cairo_set_line_width(cr, look == Look::Colour ? 7 : kOutlineWidth);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
}

}  // namespace

void drawBackdrop(cairo_t* cr, const std::string& backdrop, Look look, double t, int variant, BackdropLayer layer) {
  const bool skyPart = layer == BackdropLayer::All || layer == BackdropLayer::Sky;
  const bool cloudPart = layer == BackdropLayer::All || layer == BackdropLayer::Clouds;
  const bool groundPart = layer == BackdropLayer::All || layer == BackdropLayer::Ground;
  if (backdrop == "night") {
    if (skyPart) sky(cr, look, pal::night, pal::nightLight);
    if (skyPart && look == Look::Colour)
      for (int i = 0; i < 40; ++i) {
        const double x = kPictureX + std::fmod(i * 397.0, kPictureW), y = 60 + std::fmod(i * 173.0, 700);
        fillCircle(cr, x, y, 4 + (i % 3) * 2, Rgba{1, 1, 0.85, 0.5 + 0.4 * std::sin(t * 2 + i)});
      }
    if (!groundPart) return;
    cairo_new_path(cr);
    hill(cr, 1130, 22, 1300, 0.5);
    paintShape(cr, look, hex(0x3E7A5E));
    cairo_new_path(cr);
    hill(cr, 1230, 16, 900, 2.0);
    paintShape(cr, look, hex(0x4E9470));
  } else {
    if (skyPart) sky(cr, look, pal::sky, pal::skyLight);
    if (cloudPart) clouds(cr, look, t, variant);
    if (!groundPart) return;
    if (backdrop == "beach") {
      water(cr, look, 880, t);
      cairo_new_path(cr);
      hill(cr, 1060, 18, 1500, 1.0);
      paintShape(cr, look, pal::sand);
    } else if (backdrop == "pond") {
      cairo_new_path(cr);
      hill(cr, 900, 25, 1400, 0.3);
      paintShape(cr, look, pal::grass);
      water(cr, look, 1010, t);
      cairo_new_path(cr);
      hill(cr, 1250, 12, 700, 1.2);
      paintShape(cr, look, pal::grassDark);
    } else {
      const bool forest = backdrop == "forest";
      cairo_new_path(cr);
      hill(cr, 880, 40, 1600, 0.8);
      paintShape(cr, look, forest ? hex(0x8CCB7A) : hex(0xB8E39E));
      if (backdrop == "farm" || backdrop == "mud") fence(cr, look, 1010);
      cairo_new_path(cr);
      hill(cr, 1000, 26, 1100, 2.4);
      paintShape(cr, look, forest ? hex(0x6DB862) : pal::grass);
      if (backdrop == "mud") {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, kMudPool.cx, kMudPool.cy);
        cairo_scale(cr, 1, kMudPool.ry / kMudPool.rx);
        cairo_arc(cr, 0, 0, kMudPool.rx, 0, 2 * M_PI);
        cairo_restore(cr);
        paintShape(cr, look, pal::mud);
      }
      if (backdrop == "park") {
        cairo_new_path(cr);
        cairo_move_to(cr, 1500, 1000);
        cairo_curve_to(cr, 1300, 1150, 1700, 1250, 1400, 1400);
        cairo_line_to(cr, 1900, 1400);
        cairo_curve_to(cr, 2100, 1250, 1700, 1150, 1620, 1000);
        cairo_close_path(cr);
        paintShape(cr, look, hex(0xF2DDB0));
      }
      flowers(cr, look, 1230);
    }
  }
  sentenceBand(cr, look);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Actors: labels, poses, drawing
// ---------------------------------------------------------------------------------------------

bool isMoving(const Actor& a) { return a.motion != "none"; }

namespace {

// An actor's words: inside a speech balloon, or on a name tag over anyone else.
void drawLabel(cairo_t* cr, Look look, const Actor& a, double x, double y, double size, double angle) {
  // Drawn inside the actor's squash transformation and turned by the same angle, so the words
  // follow the icon. The icon's flip is not applied, as it would mirror the text.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The icon's name decides the form, so renaming an icon can turn a balloon's words into a name
  // tag.
  const bool balloon = a.icon.find("balloon") != std::string::npos || a.icon.find("bubble") != std::string::npos;
  const double h = balloon ? size * 0.34 : size * 0.16;
  const double w = std::max(textWidth(a.label, h * 0.8), h * 1.6) + h * 0.6;
  // Black-and-white lettering is regular weight and no taller than 100 units, so its strokes stay
  // near the line weight.
  const Weight weight = look == Look::Colour ? Weight::Bold : Weight::Regular;
  const Rgba ink = look == Look::Colour ? pal::ink : kLine;
  if (balloon) {
    // 1e9 means no limit. For a balloon of size 400, h is 136 and the lettering limit 108.8 in
    // colour, but 100 in black and white.
    textInBox(cr, a.label, -size * 0.38, -size * 0.16, size * 0.76, h, std::min(h * 0.8, look == Look::Colour ? 1e9 : 100.0),
              ink, weight);
  } else {
    const double ty = -size * 0.5 - h - 10;  // above the head: the sentence band lies below
    roundRect(cr, -w / 2, ty, w, h, h / 2);
    paintShape(cr, look, pal::white);
    textInBox(cr, a.label, -w / 2, ty, w, h, std::min(h * 0.75, look == Look::Colour ? 1e9 : 100.0), ink, weight);
  }
  cairo_restore(cr);
}

}  // namespace

namespace {

// Squash and stretch about the actor's feet: sy > 1 stretches it up, the width follows so its
// bulk stays about the same.
struct Pose {
  // Offsets and angle add to the actor's own; sy and pulse multiply. The defaults are the rest
  // pose.
  double dx = 0, dy = 0, angle = 0, sy = 1, flipped = false;
  double pulse = 1;  // uniform scale about the centre
};

// A hop every `period` seconds: a parabola `height` high, squashed as it lands and takes off,
// stretched in the air.
void hop(Pose& p, double t, double period, double height, double amount) {
  // ph runs from 0 at take-off towards 1 at landing. With period 0.8, height 130 and amount 1, t =
  // 0.2 gives ph = 0.25, a lift of 130 * 0.75 = 97.5 and, with ground = 0.0625, a stretch of about
  // 1.08.
  const double ph = std::fmod(t, period) / period;
  p.dy -= amount * height * 4 * ph * (1 - ph);
  const double ground = std::pow(std::cos(M_PI * ph), 8);  // 1 at contact, 0 in the air
  // At full amount sy is 0.8 on the ground and 1.1 at the top of the hop.
  p.sy *= 1 + amount * (0.1 * (1 - ground) - 0.2 * ground);
}

// Works out the pose for one moment. In a 4 second clip amount is 0.5 at 0.225 s, 1 from 0.45 s to
// 3.55 s and 0 again at 4 s. A clip shorter than 0.9 s never reaches full amount, because the two
// ramps overlap. With clipEnd 0 both amount and travel are zero.
Pose poseAt(const Actor& a, std::size_t index, double t, double clipEnd) {
  Pose p;
  // Every motion grows from rest after the first frame and settles back to rest on the last, so
  // a clip starts and ends on its poster.
  const double amount = clipEnd > 0 ? smooth(0, 0.45, t) * (1 - smooth(clipEnd - 0.45, clipEnd, t)) : 0;
  // Travel out to the target and back again over the clip; 0 at both ends.
  const double u = clipEnd > 0 ? smooth(0, clipEnd, t) : 0;
  // Reaches 1 at the middle of the clip, when the actor stands on its target.
  const double away = std::sin(M_PI * u);
  const bool returning = u > 0.5;
  // Shifts neighbours by 0.9 radians so that they don't move in step.
  const double phase = static_cast<double>(index) * 0.9;
  const double dx = (a.toX - a.x) * away, dy = (a.toY - a.y) * away;
  if (a.motion == "bob") {
    p.dy -= amount * 16 * std::sin(t * 2 * M_PI / 1.2 + phase) * (t > 0 ? 1 : 0);
    p.sy *= 1 + amount * 0.05 * std::sin(t * 2 * M_PI / 1.2 + phase + 1.2);
  } else if (a.motion == "hop") {
    hop(p, t, 0.8, 130, amount);
  } else if (a.motion == "sway") {
    p.angle = amount * 0.09 * std::sin(t * 2 * M_PI / 1.8 + phase);
  } else if (a.motion == "pulse") {
    p.pulse = 1 + amount * 0.08 * std::sin(t * 2 * M_PI / 1.0);
  } else if (a.motion == "spin") {
    // A gentle tilt of at most 0.12 radians either way, not a full turn.
    p.angle = amount * 0.12 * std::sin(t * 2 * M_PI / 3.0);
    p.pulse = 1 + amount * 0.04 * std::sin(t * 2 * M_PI / 1.5);
  } else if (a.motion == "run") {
    p.dx = dx;
    p.dy = dy;
    // hop subtracts from p.dy, so the travel has to be set before this call; setting it afterwards
    // would wipe out the hop.
    hop(p, t, 0.36, 34, amount);
    p.flipped = returning && a.toX != a.x && amount > 0.5;  // turns back round as it settles
    p.angle = amount * 0.06 * (a.toX > a.x ? 1 : -1) * (returning ? -1 : 1);
  } else if (a.motion == "fly") {
    p.dx = dx;
    // y grows downwards: the actor arcs above the straight line on the way out and below it on the
    // way back.
    p.dy = dy - 140 * std::sin(2 * M_PI * u) * amount;
    p.flipped = returning && a.toX != a.x && amount > 0.5;  // turns back round as it settles
    p.sy *= 1 + amount * 0.12 * std::sin(t * 2 * M_PI * 2.5);  // flapping
    p.angle = amount * 0.08 * std::sin(t * 2 * M_PI / 1.4);
  } else if (a.motion == "roll") {
    p.dx = dx;
    // Distance over radius gives the angle: at size 200 the radius is 90, so 90 units of travel
    // turn it by one radian. No amount is needed, since dx is zero at both ends.
    p.angle = dx / (a.size * 0.45);  // rolls without sliding, and back
  } else if (a.motion == "drift" || a.motion == "sink" || a.motion == "rise") {
    // The three names move alike; the direction comes from the actor's target.
    p.dx = dx;
    p.dy = dy - amount * 10 * std::sin(t * 2 * M_PI / 1.6 + phase);
  }
  return p;
}

}  // namespace

void drawActors(cairo_t* cr, const Icons& icons, const SubsceneArt& art, Look look, double t, double clipEnd,
                ActorLayer layer) {
  const IconSet set = look == Look::Colour ? IconSet::Flat : IconSet::Outline;
  for (std::size_t i = 0; i < art.actors.size(); ++i) {
    const Actor& a = art.actors[i];
    // Skipping inside the loop keeps i the place in the full list, so an actor's phase is the same
    // whichever layer is drawn.
    if ((layer == ActorLayer::Still && isMoving(a)) || (layer == ActorLayer::Moving && !isMoving(a))) continue;
    const Pose p = poseAt(a, i, t, clipEnd);
    const double x = a.x + p.dx, y = a.y + p.dy, size = a.size * p.pulse;
    cairo_save(cr);
    // Squash and stretch about the feet (the bottom of the icon's box).
    const double feet = y + size * 0.45;
    cairo_translate(cr, x, feet);
    // The width shrinks by the root of the stretch: sy = 1.21 gives a width of 1 / 1.1, about
    // 0.91.
    cairo_scale(cr, 1 / std::sqrt(p.sy), p.sy);
    cairo_translate(cr, -x, -feet);
    // Unequal means exactly one of the two is set, so an actor that starts out flipped turns to
    // the unflipped side on its way back.
    icons.draw(cr, set, a.icon, x, y, size, a.angle + p.angle, a.flip != p.flipped, 1, kMonoInk, kOutlineWidth,
               a.recolour);
    if (!a.label.empty()) drawLabel(cr, look, a, x, y, size, a.angle + p.angle);
    cairo_restore(cr);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Subscene pictures
// ---------------------------------------------------------------------------------------------

void pictureTransform(cairo_t* cr, double pixelWidth) {
  // The shift is in design units because it is applied after the scale. At half size, k = 0.5,
  // design x = 0 lands on pixel 340.086. The caller saves and restores the context.
  const double k = pixelWidth / kPictureW;
  cairo_scale(cr, k, k);
  cairo_translate(cr, -kPictureX, 0);
}

// The subscene counts from 0. The result refers into scene, which has to outlive it.
const std::string& backdropOf(const SceneArt& scene, int subscene) {
  const SubsceneArt& art = scene.subscenes[static_cast<std::size_t>(subscene)];
  return art.backdrop.empty() ? scene.backdrop : art.backdrop;
}

void drawSubscene(cairo_t* cr, const Icons& icons, const SceneArt& scene, int subscene, Look look, double t,
                  double pixelWidth, double clipEnd) {
  // The same layers in the same order as the clips draw them (videos.cpp), so a poster and its
  // clip's first frame are the same picture.
  const SubsceneArt& art = scene.subscenes[static_cast<std::size_t>(subscene)];
  cairo_save(cr);
  pictureTransform(cr, pixelWidth);
  drawBackdrop(cr, backdropOf(scene, subscene), look, t, art.variant, BackdropLayer::Sky);
  drawBackdrop(cr, backdropOf(scene, subscene), look, t, art.variant, BackdropLayer::Clouds);
  drawBackdrop(cr, backdropOf(scene, subscene), look, t, art.variant, BackdropLayer::Ground);
  // Two passes, so a moving actor appears in front of scenery that comes later in the list.
  drawActors(cr, icons, art, look, t, clipEnd, ActorLayer::Still);
  drawActors(cr, icons, art, look, t, clipEnd, ActorLayer::Moving);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Reading the scene and home art
// ---------------------------------------------------------------------------------------------

namespace {
Actor readActor(const json& ja);
}

std::vector<SceneArt> readSceneArt(const fs::path& file, const Story& story) {
  json doc;
  try {
    doc = json::parse(readFile(file));
  } catch (const json::exception& e) {
    throw BuildError(file.string() + ": not valid JSON: " + e.what());
  }
  std::vector<SceneArt> out;
  try {
    const auto& scenes = doc.at("scenes");
    if (scenes.size() != 10) throw BuildError(file.string() + ": expected ten scenes");
    for (std::size_t s = 0; s < 10; ++s) {
      const auto& js = scenes[s];
      SceneArt a;
      a.title = js.at("title").get<std::string>();
      if (a.title != story.scenes[s].title)
        throw BuildError(file.string() + ": scene " + std::to_string(s + 1) + " is \"" + a.title +
                         "\" but the content has \"" + story.scenes[s].title + "\"");
      a.backdrop = js.at("backdrop").get<std::string>();
      for (const auto& [w, icon] : js.at("spelling").items()) {
        // An icon name, or an icon with colours to swap: {"icon": "chicken", "recolour": {...}}.
        Actor pic;
        if (icon.is_string()) {
          pic.icon = icon.get<std::string>();
        } else {
          pic.icon = icon.at("icon").get<std::string>();
          for (const auto& [from, to] : icon.at("recolour").items()) pic.recolour.emplace_back(from, to.get<std::string>());
        }
        a.spelling[w] = pic;
      }
      for (const auto& sub : story.scenes[s].subscenes)
        if (!a.spelling.count(sub.activity))
          throw BuildError(file.string() + ": scene " + std::to_string(s + 1) + " has no spelling picture for \"" +
                           sub.activity + "\"");
      for (std::size_t n = 0; n < 3; ++n) {
        const json& jn = js.at("subscenes").at(n);
        for (const auto& ja : jn.at("actors")) a.subscenes[n].actors.push_back(readActor(ja));
        a.subscenes[n].backdrop = jn.value("backdrop", "");
        a.subscenes[n].variant = static_cast<int>(s * 3 + n);
        // The child finds the activity word in the picture, so the word must name something drawn.
        const std::string& word = story.scenes[s].subscenes[n].activity;
        const auto& actors = a.subscenes[n].actors;
        if (std::none_of(actors.begin(), actors.end(), [&](const Actor& act) { return act.word == word; }) &&
            !backdropDraws(backdropOf(a, static_cast<int>(n)), word))
          throw BuildError(file.string() + ": scene " + std::to_string(s + 1) + " subscene " + std::to_string(n + 1) +
                           ": the activity word \"" + word + "\" names nothing drawn in its picture (give the actor it names \"word\": \"" +
                           word + "\")");
      }
      out.push_back(a);
    }
  } catch (const json::exception& e) {
    throw BuildError(file.string() + ": " + e.what());
  }
  return out;
}

namespace {

Actor readActor(const json& ja) {
  Actor act;
  act.icon = ja.at("icon").get<std::string>();
  act.x = ja.at("x").get<double>();
  act.y = ja.at("y").get<double>();
  act.size = ja.at("size").get<double>();
  act.flip = ja.value("flip", false);
  act.motion = ja.value("motion", "none");
  act.label = ja.value("label", "");
  act.word = ja.value("word", "");
  act.angle = ja.value("angle", 0.0) * M_PI / 180;
  if (ja.contains("recolour"))
    for (const auto& [from, to] : ja["recolour"].items()) act.recolour.emplace_back(from, to.get<std::string>());
  act.toX = act.x;
  act.toY = act.y;
  if (ja.contains("to")) {
    act.toX = ja["to"].at(0).get<double>();
    act.toY = ja["to"].at(1).get<double>();
  }
  return act;
}

}  // namespace

HomeArt readHomeArt(const fs::path& file) {
  HomeArt home;
  try {
    const json doc = json::parse(readFile(file));
    const json& h = doc.at("home");
    home.backdrop = h.at("backdrop").get<std::string>();
    for (const auto& ja : h.at("actors")) {
      home.actors.push_back(readActor(ja));
      // Pushed together with its actor, because drawHome reads both lists with one index.
      home.delays.push_back(ja.value("delay", 0.0));
    }
  } catch (const json::exception& e) {
    throw BuildError(file.string() + ": home: " + e.what());
  }
  return home;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The home picture
// ---------------------------------------------------------------------------------------------

void drawHome(cairo_t* cr, const Icons& icons, const HomeArt& home, double t, double pixelWidth) {
  cairo_save(cr);
  pictureTransform(cr, pixelWidth);
  drawBackdrop(cr, home.backdrop, Look::Colour, t);
  for (std::size_t i = 0; i < home.actors.size(); ++i) {
    const Actor& a = home.actors[i];
    // Rise from below with a small overshoot, 0.9 s each.
    const double u = std::clamp((t - home.delays[i]) / 0.9, 0.0, 1.0);
    // Before its delay has passed an actor isn't drawn at all, so time 0 shows just the backdrop.
    if (u <= 0) continue;
    // Runs from 0 to 1 and peaks at about 1.053 near u = 0.64, which lifts the actor some 37 units
    // above its place before it settles.
    const double back = 1 + 2.2 * std::pow(u - 1, 3) + 1.2 * std::pow(u - 1, 2);  // ease-out-back
    const double y = a.y + (1 - back) * 700;
    // Full opacity comes at a third of the rise, full size at the end. Of the actor's fields,
    // icon, place, size and flip are what counts here.
    icons.draw(cr, IconSet::Flat, a.icon, a.x, y, a.size * (0.6 + 0.4 * u), 0, a.flip, std::min(1.0, u * 3));
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Building the story pictures
// ---------------------------------------------------------------------------------------------

namespace {

// A colour picture of the subscene's central canvas area, framed, for menus and popups.
void framedShot(const Pack& pack, const SceneArt& scene, int subscene, int w, int h, const std::string& path) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // For a width of 693 the border is about 17.3 pixels; the floor of 8 takes over below a width of
  // 320.
  const double border = std::max(8.0, w * 0.025);
  const double r = w * 0.08;
  fillRoundRect(cr, 0, 0, w, h, r, pal::white);
  cairo_save(cr);
  roundRect(cr, border, border, w - 2 * border, h - 2 * border, r - border * 0.6);
  cairo_clip(cr);
  // Frame the characters (the actors that move; scenery keeps still): the box around them with a
  // margin, widened to the picture's shape and to at least 1100 units, so no character is cut off;
  // the picture fills the frame.
  const SubsceneArt& art = scene.subscenes[static_cast<std::size_t>(subscene)];
  const bool anyMoving = std::any_of(art.actors.begin(), art.actors.end(), isMoving);
  // The box starts inside out, so the first actor counted sets all four sides.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Actor& a : art.actors) {
    if (anyMoving && !isMoving(a)) continue;
    x0 = std::min(x0, a.x - a.size * 0.5);
    x1 = std::max(x1, a.x + a.size * 0.5);
    // A labelled actor gets a fifth of its size on top, as room for its name tag.
    y0 = std::min(y0, a.y - a.size * 0.5 - (a.label.empty() ? 0 : a.size * 0.2));
    y1 = std::max(y1, a.y + a.size * 0.5);
  }
  const double iw = w - 2 * border, ih = h - 2 * border, aspect = iw / ih;
  double srcW = std::max(1100.0, x1 - x0 + 120), srcH = y1 - y0 + 120;
  // Grows whichever side is too short for the frame. In a 693 by 519 picture the aspect is about
  // 1.359, so a box of 1000 by 600 becomes 1120 by 720 with margins and then 1120 by 824.
  if (srcW / srcH < aspect) srcW = srcH * aspect;
  else srcH = srcW / aspect;
  // The source can't be taller than the picture; the width is worked out again to keep the shape,
  // even if that cuts into a very wide group.
  srcH = std::min(srcH, kPictureH);
  srcW = srcH * aspect;
  // Holds the lower edge at or above the picture's bottom, and the max below holds the upper edge
  // at or under its top. Both can be met because srcH is at most the picture height.
  const double cx = (x0 + x1) / 2, cy = std::min((y0 + y1) / 2, kPictureH - srcH / 2);
  const double k = iw / srcW;
  cairo_translate(cr, border, border);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(cx - srcW / 2), -std::max(0.0, cy - srcH / 2));
  drawBackdrop(cr, backdropOf(scene, subscene), Look::Colour, 0, art.variant);
  drawActors(cr, pack.icons, art, Look::Colour, 0, 0, ActorLayer::Still);
  drawActors(cr, pack.icons, art, Look::Colour, 0, 0, ActorLayer::Moving);
  // Drops the clip and the scale, so the frame below is drawn in pixels and covers the edge of the
  // clipped picture.
  cairo_restore(cr);
  strokeRoundRect(cr, border / 2, border / 2, w - border, h - border, r, hex(0xFFFFFF), border);
  c.save(pack.picture(path), PngKind::Rgba);
}

void spellingPicture(const Pack& pack, const Actor& icon, Look look, const std::string& path) {
  Canvas c(512, 512);
  pack.icons.draw(c.cr(), look == Look::Colour ? IconSet::Flat : IconSet::Outline, icon.icon, 256, 256, 480, 0, false, 1,
                  kMonoInk, kOutlineWidth * 1.4, icon.recolour);
  c.save(pack.picture(path), look == Look::Colour ? PngKind::Rgba : PngKind::GrayAlpha);
}

}  // namespace

void buildStoryPictures(const Pack& pack) {
  const auto art = readSceneArt(pack.paths.assets / "art" / "stories.json", pack.story);
  std::vector<std::function<void()>> tasks;
  const int fullW = static_cast<int>(std::lround(kPictureW)), fullH = static_cast<int>(kPictureH);
  for (std::size_t s = 0; s < 10; ++s) {
    const SceneArt& scene = art[s];
    const std::string& T = scene.title;
    for (int n = 0; n < 3; ++n) {
      tasks.push_back([&pack, &scene, n, T, fullW, fullH] {
        Canvas c(fullW, fullH);
        drawSubscene(c.cr(), pack.icons, scene, n, Look::Mono, 0, fullW, 0);
        c.save(pack.picture(respath::subscenePicture(T, n + 1)), PngKind::Gray);
      });
      tasks.push_back([&pack, &scene, n, T, fullW, fullH] {
        Canvas c(fullW, fullH);
        drawSubscene(c.cr(), pack.icons, scene, n, Look::Colour, 0, fullW, 0);
        c.save(pack.picture(respath::firstFramePicture(T, n + 1)), PngKind::Rgb);
      });
      tasks.push_back([&pack, &scene, n, s] {
        framedShot(pack, scene, n, 693, 519, respath::sceneEndPicture(static_cast<int>(s), n + 1));
      });
    }
    tasks.push_back([&pack, &scene, s] { framedShot(pack, scene, 0, 414, 310, respath::menuThumbnail(static_cast<int>(s))); });
    tasks.push_back([&pack, &scene, s] {
      framedShot(pack, scene, 2, 552, 551, respath::levelCompletePicture(static_cast<int>(s)));
    });
    for (const auto& [word, icon] : scene.spelling) {
      tasks.push_back([&pack, T, word = word, icon = icon] {
        spellingPicture(pack, icon, Look::Mono, respath::spellingPicture(T, word, false));
        spellingPicture(pack, icon, Look::Colour, respath::spellingPicture(T, word, true));
      });
    }
  }
  runParallel(tasks, pack.jobs);
  buildActivityOutlines(pack, art);
}

}  // namespace ag
