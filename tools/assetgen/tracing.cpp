// The tracing letters: for every letter of every activity word (case kept) its letter pictures
// ("Expanded" wide, "Shrinked" narrow), its dotted stroke guides in the sheet "UI/gameplay/dotted",
// and its scene objects (strokes, checkpoints, tolerance shapes), written to the work folder for the
// scene stage. The format of the objects is documented in assets/tracing/README.md.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "draw.h"
#include "pack.h"
#include "tracing.h"

namespace ag {

using nlohmann::json;

namespace {

struct Pt {
  double x = 0, y = 0;
};
double dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Stroke {
  bool dot = false;
  std::vector<double> at;  // checkpoint places as fractions of the length; empty: automatic
  std::vector<std::vector<Pt>> pieces;  // one polyline per path command, in em units
  std::vector<Pt> points() const {
    std::vector<Pt> all;
    for (const auto& p : pieces) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

struct LetterSource {
  std::vector<Stroke> strokes;
};

std::map<char, LetterSource> readLetters(const fs::path& file) {
  std::map<char, LetterSource> out;
  try {
    const json doc = json::parse(readFile(file));
    for (const auto& [name, jl] : doc.at("letters").items()) {
      if (name.size() != 1) throw BuildError(file.string() + ": letter \"" + name + "\" must be one character");
      LetterSource letter;
      for (const auto& js : jl.at("strokes")) {
        Stroke s;
        if (js.contains("dot")) {
          s.dot = true;
          s.pieces.push_back({{js["dot"].at(0).get<double>(), js["dot"].at(1).get<double>()}});
        } else {
          if (js.contains("at")) s.at = js["at"].get<std::vector<double>>();
          for (const auto& cmd : js.at("path")) {
            std::vector<Pt> piece;
            if (cmd.contains("line")) {
              for (const auto& p : cmd["line"]) {
                const Pt b{p.at(0).get<double>(), p.at(1).get<double>()};
                if (!piece.empty()) {
                  const Pt a = piece.back();
                  const int n = std::max(1, static_cast<int>(dist(a, b) / 0.005));
                  for (int k = 1; k <= n; ++k) piece.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
                } else {
                  piece.push_back(b);
                }
              }
            } else if (cmd.contains("arc")) {
              const auto& a = cmd["arc"];
              const double cx = a.at(0), cy = a.at(1), rx = a.at(2), ry = a.at(3), from = a.at(4), to = a.at(5);
              const double len = std::fabs(to - from) * M_PI / 180 * std::max(rx, ry);
              const int n = std::max(2, static_cast<int>(len / 0.005));
              for (int k = 0; k <= n; ++k) {
                const double ang = (from + (to - from) * k / n) * M_PI / 180;
                piece.push_back({cx + rx * std::cos(ang), cy + ry * std::sin(ang)});
              }
            } else {
              throw BuildError(file.string() + ": letter \"" + name + "\": a path command is neither line nor arc");
            }
            s.pieces.push_back(piece);
          }
        }
        letter.strokes.push_back(s);
      }
      out[name[0]] = letter;
    }
  } catch (const json::exception& e) {
    throw BuildError(file.string() + ": " + e.what());
  }
  return out;
}

// Geometry, in em units (the builder's) and world units (the scene's).
// Each letter gets its own em size, so that its own box (its strokes at their wide width) stands
// kLetterHeight world units tall: the tracing camera shows 15.36 world units over the display
// height, so every letter, short ones like "r" and "o" as much as "l" or "g", takes 45 % of it and
// fits, with its guide and the hand, between the screen's header and its answer row. A letter too
// wide for the view at that size is made smaller to kLetterMaxWidth. The letter pictures are drawn
// at 100 pixels per world unit (their own `pixelsPerUnit`), so they are not scaled up on a
// 1536-pixel display. The guides, dots on a thin line, keep 562.5 pixels per em whatever the
// letter's size (their own `pixelsPerUnit` says so), which keeps their sheet small.
constexpr double kLetterHeight = 6.9;
constexpr double kLetterMaxWidth = 15;
constexpr double kLetterPixelsPerUnit = 100;   // the letter pictures
constexpr double kPixelsPerUnit = 62.5;        // the scene's
constexpr double kGuideEmPixels = 562.5;       // the guide sheet's and the direction arrows'
constexpr double kCheckpointRadius = 0.06;
constexpr double kReuse = 0.07;               // a new checkpoint this near an old one is the old one
constexpr double kMaxGap = 0.26;              // most em between checkpoints along a stroke
constexpr double kWideHalf = 0.095, kNarrowHalf = 0.055;  // half widths of the two letter pictures
constexpr double kWideTolerance = 0.20, kNarrowTolerance = 0.15;  // half widths of the "dummy" bands
constexpr double kMinCounter = 0.03;          // the narrowest counter a letter may have, em (radius)
constexpr double kLetterY = 0.25;             // world y of the letters' centres
// The direction arrow of a stroke: this far along it from its start (or 40 % of a shorter stroke),
// this long; a stroke whose end is this near its start is a loop that closes on its start dot.
constexpr double kArrowAlong = 0.17, kArrowSize = 0.085, kLoopClose = 0.08;
constexpr double kHandRest = 0.06;            // em right and down of a stroke's start
constexpr double kArrowCell = 0.24;           // em square of a direction arrow's own picture
constexpr const char* kArrowSheet = "UI/gameplay/strokeArrows";

struct Checkpoint {
  Pt at;
  bool single = false;
};

struct Prepared {
  char letter;
  std::string stem;  // picture name: the letter, with "U" appended for a capital
  LetterSource src;
  double left = 0, right = 1, top = 0, bottom = 1;  // em extent of the pictures
  double em = 9;                                      // world units per em
  std::vector<Checkpoint> checkpoints;
  std::vector<std::vector<int>> orders;  // per stroke, checkpoint numbers (1-based)
  double letterEmPixels() const { return em * kLetterPixelsPerUnit; }
  int widthPx(double emPixels) const { return static_cast<int>(std::lround((right - left) * emPixels)); }
  int heightPx(double emPixels) const { return static_cast<int>(std::lround((bottom - top) * emPixels)); }
  // em -> world, relative to the letter object's centre.
  Pt world(Pt p) const { return {(p.x - (left + right) / 2) * em, -(p.y - (top + bottom) / 2) * em}; }
};

int checkpointAt(Prepared& L, Pt p, bool single) {
  if (!single)
    for (std::size_t i = 0; i < L.checkpoints.size(); ++i)
      if (!L.checkpoints[i].single && dist(L.checkpoints[i].at, p) < kReuse) return static_cast<int>(i) + 1;
  L.checkpoints.push_back({p, single});
  return static_cast<int>(L.checkpoints.size());
}

Prepared prepare(char c, const LetterSource& src) {
  Prepared L;
  L.letter = c;
  L.stem = std::string(1, c) + (std::isupper(static_cast<unsigned char>(c)) ? "U" : "");
  L.src = src;
  double lo = 1e9, hi = -1e9, loY = 1e9, hiY = -1e9;
  for (const auto& s : src.strokes)
    for (const auto& p : s.points()) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
      loY = std::min(loY, p.y);
      hiY = std::max(hiY, p.y);
    }
  L.left = lo - kWideTolerance - 0.02;
  L.right = hi + kWideTolerance + 0.02;
  L.top = loY - kWideTolerance - 0.02;
  L.bottom = hiY + kWideTolerance + 0.02;
  // The letter's own box, its strokes at their wide width, sets its size.
  L.em = std::min(kLetterHeight / (hiY - loY + 2 * kWideHalf), kLetterMaxWidth / (hi - lo + 2 * kWideHalf));
  // Checkpoints: each stroke's start and end and evenly between, no more than kMaxGap apart.
  for (const auto& s : src.strokes) {
    if (s.dot) {
      checkpointAt(L, s.pieces[0][0], true);
      continue;
    }
    // Walk the stroke: an old checkpoint on the way counts as one passed; a new one is made
    // whenever kMaxGap em have gone by with no checkpoint near.
    const auto pts = s.points();
    if (!s.at.empty()) {
      double length = 0;
      for (std::size_t i = 1; i < pts.size(); ++i) length += dist(pts[i - 1], pts[i]);
      for (double f : s.at) {
        double walked = 0;
        std::size_t i = 0;
        while (i + 1 < pts.size() && walked + dist(pts[i], pts[i + 1]) < f * length) walked += dist(pts[i], pts[i + 1]), ++i;
        checkpointAt(L, pts[i], false);
      }
      continue;
    }
    checkpointAt(L, pts.front(), false);
    double since = 0;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      since += dist(pts[i - 1], pts[i]);
      double nearest = 1e9;
      for (const auto& cp : L.checkpoints)
        if (!cp.single) nearest = std::min(nearest, dist(cp.at, pts[i]));
      if (nearest < kCheckpointRadius * 0.5) since = 0;
      else if (since >= kMaxGap && nearest > 2 * kCheckpointRadius + 0.04 && dist(pts[i], pts.back()) > kMaxGap * 0.5) {
        checkpointAt(L, pts[i], false);
        since = 0;
      }
    }
    checkpointAt(L, pts.back(), false);
  }
  // Orders: the checkpoints a finger on the centreline meets, in order, each run counted once.
  for (std::size_t si = 0; si < src.strokes.size(); ++si) {
    const Stroke& s = src.strokes[si];
    std::vector<int> order;
    if (s.dot) {
      for (std::size_t i = 0; i < L.checkpoints.size(); ++i)
        if (L.checkpoints[i].single && dist(L.checkpoints[i].at, s.pieces[0][0]) < 1e-9) order.push_back(static_cast<int>(i) + 1);
    } else {
      for (const auto& p : s.points()) {
        int hit = 0;
        double best = kCheckpointRadius;
        for (std::size_t i = 0; i < L.checkpoints.size(); ++i) {
          if (L.checkpoints[i].single) continue;
          const double d = dist(L.checkpoints[i].at, p);
          if (d < best) {
            best = d;
            hit = static_cast<int>(i) + 1;
          }
        }
        if (hit && (order.empty() || order.back() != hit)) order.push_back(hit);
      }
      // A checkpoint that the stroke only grazes could be met or missed by a finger: refuse it.
      for (std::size_t i = 0; i < L.checkpoints.size(); ++i) {
        if (L.checkpoints[i].single || std::find(order.begin(), order.end(), static_cast<int>(i) + 1) != order.end())
          continue;
        double d = 1e9;
        for (const auto& p : s.points()) d = std::min(d, dist(L.checkpoints[i].at, p));
        if (d < kCheckpointRadius + 0.035)
          throw BuildError(std::string("tracing letter \"") + c + "\": stroke " + std::to_string(si + 1) +
                           " passes too near checkpoint " + std::to_string(i + 1) + " of another stroke");
      }
    }
    L.orders.push_back(order);
  }
  return L;
}

void strokePath(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_path(cr);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
    else cairo_line_to(cr, pts[i].x, pts[i].y);
  }
}

// Canvas transform: em units of the letter onto its picture.
void emTransform(cairo_t* cr, const Prepared& L, double emPixels) {
  cairo_scale(cr, emPixels, emPixels);
  cairo_translate(cr, -L.left, -L.top);
}

void drawLetterBody(cairo_t* cr, const Prepared& L, double half, Rgba rim, Rgba fill) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& [w, colour] : {std::pair{half * 2, rim}, std::pair{half * 2 - 0.035, fill}})
    for (const auto& s : L.src.strokes) {
      const auto pts = s.points();
      if (s.dot) {
        fillCircle(cr, pts[0].x, pts[0].y, w / 2 + 0.01, colour);
        continue;
      }
      strokePath(cr, pts);
      setColor(cr, colour);
      cairo_set_line_width(cr, w);
      cairo_stroke(cr);
    }
}

double pathLength(const std::vector<Pt>& pts) {
  double length = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) length += dist(pts[i - 1], pts[i]);
  return length;
}

// The point of a polyline `along` em from its start, and the angle (radians, y down) it runs at
// there, measured over a short stretch either side.
struct OnPath {
  Pt at;
  double angle = 0;
};
OnPath alongPath(const std::vector<Pt>& pts, double along) {
  auto pointAt = [&](double d) {
    double walked = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const double step = dist(pts[i - 1], pts[i]);
      if (walked + step >= d && step > 0) {
        const double t = (d - walked) / step;
        return Pt{pts[i - 1].x + (pts[i].x - pts[i - 1].x) * t, pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t};
      }
      walked += step;
    }
    return d <= 0 ? pts.front() : pts.back();
  };
  const double length = pathLength(pts);
  const Pt a = pointAt(std::max(0.0, along - 0.03)), b = pointAt(std::min(length, along + 0.03));
  return {pointAt(along), std::atan2(b.y - a.y, b.x - a.x)};
}

bool closesOnItsStart(const std::vector<Pt>& pts) { return dist(pts.front(), pts.back()) < kLoopClose; }

// Where a stroke's direction arrow sits: a little way along it from the start dot.
OnPath directionArrow(const Stroke& s) {
  const auto pts = s.points();
  return alongPath(pts, std::min(kArrowAlong, 0.4 * pathLength(pts)));
}

// The path of an arrow head centred on `c`, pointing at `angle`, `size` em from its back to its tip.
void arrowHeadPath(cairo_t* cr, Pt c, double angle, double size) {
  const double ux = std::cos(angle), uy = std::sin(angle), half = size / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, c.x + ux * half, c.y + uy * half);
  cairo_line_to(cr, c.x - ux * half - uy * half * 1.1, c.y - uy * half + ux * half * 1.1);
  cairo_line_to(cr, c.x - ux * half * 0.45, c.y - uy * half * 0.45);
  cairo_line_to(cr, c.x - ux * half + uy * half * 1.1, c.y - uy * half - ux * half * 1.1);
  cairo_close_path(cr);
}

void arrowHead(cairo_t* cr, Pt c, double angle, double size, Rgba fill) {
  arrowHeadPath(cr, c, angle, size);
  setColor(cr, fill);
  cairo_fill(cr);
}

const Rgba kGuideInk = hex(0x4A5670), kArrowColour = hex(0xF08A24);

// The direction arrow, white-rimmed so it reads over the letter and over a traced line.
void drawDirectionArrow(cairo_t* cr, OnPath at) {
  arrowHeadPath(cr, at.at, at.angle, kArrowSize);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.022);
  setColor(cr, pal::white);
  cairo_stroke_preserve(cr);
  setColor(cr, kArrowColour);
  cairo_fill(cr);
}

// A stroke's guide: dots along its centreline, the green start dot, an orange arrow a little way
// along from it showing the way to go, and at the end an arrow head, or for a loop that closes on
// its start a ring round the start dot with the arrow head pointing into it. A dot stroke: a green
// target.
void drawGuide(cairo_t* cr, const Prepared& L, std::size_t strokeIndex) {
  const Stroke& s = L.src.strokes[strokeIndex];
  const auto pts = s.points();
  const Rgba start = hex(kStartDotGreen);
  if (s.dot) {
    cairo_new_path(cr);
    cairo_arc(cr, pts[0].x, pts[0].y, 0.07, 0, 2 * M_PI);
    setColor(cr, start);
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    fillCircle(cr, pts[0].x, pts[0].y, 0.035, start);
    return;
  }
  // Dots along the centreline.
  double walked = 0, nextDot = 0.08;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    walked += dist(pts[i - 1], pts[i]);
    if (walked >= nextDot) {
      fillCircle(cr, pts[i].x, pts[i].y, 0.014, kGuideInk);
      nextDot += 0.05;
    }
  }
  const double length = pathLength(pts);
  if (closesOnItsStart(pts)) {
    cairo_new_path(cr);
    cairo_arc(cr, pts[0].x, pts[0].y, 0.072, 0, 2 * M_PI);
    setColor(cr, kGuideInk);
    cairo_set_line_width(cr, 0.014);
    cairo_stroke(cr);
    const OnPath end = alongPath(pts, length - 0.11);
    arrowHead(cr, end.at, end.angle, 0.06, kGuideInk);
  } else {
    const OnPath end = alongPath(pts, length);
    const Pt tip{end.at.x + 0.02 * std::cos(end.angle), end.at.y + 0.02 * std::sin(end.angle)};
    arrowHead(cr, tip, end.angle, 0.06, kGuideInk);
  }
  drawDirectionArrow(cr, directionArrow(s));
  // The start: a green dot with a white ring.
  fillCircle(cr, pts[0].x, pts[0].y, 0.05, pal::white);
  fillCircle(cr, pts[0].x, pts[0].y, 0.038, start);
}

// A letter picture may have counters (the hole of an "o"), but no sliver between two strokes that
// nearly touch: every enclosed transparent region must hold a disc of `minRadius` pixels.
void checkCounters(const Canvas& c, const std::string& what, double minRadius) {
  cairo_surface_flush(c.surface());
  const int w = c.width(), h = c.height(), stride = cairo_image_surface_get_stride(c.surface());
  const unsigned char* data = cairo_image_surface_get_data(c.surface());
  auto clear = [&](int x, int y) { return data[y * stride + x * 4 + 3] < 128; };  // ARGB32: alpha last
  // Chamfer distance (in pixels, 3-4 weights / 3) from each clear pixel to the nearest opaque one.
  const int inf = 1 << 28;
  std::vector<int> d(static_cast<std::size_t>(w) * h);
  auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y) = clear(x, y) ? inf : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int& v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + 3);
      if (y > 0) v = std::min(v, at(x, y - 1) + 3);
      if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + 4);
      if (x + 1 < w && y > 0) v = std::min(v, at(x + 1, y - 1) + 4);
    }
  for (int y = h; y-- > 0;)
    for (int x = w; x-- > 0;) {
      int& v = at(x, y);
      if (x + 1 < w) v = std::min(v, at(x + 1, y) + 3);
      if (y + 1 < h) v = std::min(v, at(x, y + 1) + 3);
      if (x + 1 < w && y + 1 < h) v = std::min(v, at(x + 1, y + 1) + 4);
      if (x > 0 && y + 1 < h) v = std::min(v, at(x - 1, y + 1) + 4);
    }
  // Clear regions not reaching the border, each with the widest disc it holds.
  std::vector<int> region(d.size(), 0);
  int next = 0;
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      if (!clear(sx, sy) || region[static_cast<std::size_t>(sy) * w + sx]) continue;
      ++next;
      bool border = false;
      int widest = 0;
      std::vector<std::pair<int, int>> stack{{sx, sy}};
      region[static_cast<std::size_t>(sy) * w + sx] = next;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        border = border || x == 0 || y == 0 || x == w - 1 || y == h - 1;
        widest = std::max(widest, at(x, y));
        for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !clear(nx, ny)) continue;
          int& r = region[static_cast<std::size_t>(ny) * w + nx];
          if (r) continue;
          r = next;
          stack.push_back({nx, ny});
        }
      }
      if (!border && widest < minRadius * 3)
        throw BuildError("tracing letter " + what + ": a sliver of background is enclosed near pixel (" +
                         std::to_string(sx) + ", " + std::to_string(sy) + "); move the strokes apart or together");
    }
}

json polygonJson(const std::vector<Pt>& pts) {
  json a = json::array();
  for (const auto& p : pts) a.push_back({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
  return a;
}

// The band of half width h around a polyline (em), as a polygon in world units of the letter.
std::vector<Pt> band(const Prepared& L, const std::vector<Pt>& pts, double h) {
  std::vector<Pt> left, right;
  // Thin the samples so the polygon stays small.
  std::vector<Pt> p;
  for (const auto& q : pts)
    if (p.empty() || dist(p.back(), q) >= 0.04) p.push_back(q);
  if (dist(p.back(), pts.back()) > 1e-9) p.push_back(pts.back());
  if (p.size() == 1) p.push_back({p[0].x + 0.001, p[0].y});
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Pt a = p[i == 0 ? 0 : i - 1], b = p[i + 1 < p.size() ? i + 1 : i];
    const double len = std::max(1e-9, dist(a, b));
    const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    left.push_back({p[i].x + nx * h, p[i].y + ny * h});
    right.push_back({p[i].x - nx * h, p[i].y - ny * h});
  }
  std::vector<Pt> poly;
  auto cap = [&](Pt c, Pt from, int dir) {
    const double a0 = std::atan2(from.y - c.y, from.x - c.x);
    for (int k = 1; k < 8; ++k) {
      const double a = a0 + dir * M_PI * k / 8;
      poly.push_back({c.x + h * std::cos(a), c.y + h * std::sin(a)});
    }
  };
  for (const auto& q : left) poly.push_back(q);
  cap(p.back(), left.back(), -1);
  for (std::size_t i = right.size(); i-- > 0;) poly.push_back(right[i]);
  cap(p.front(), right.front(), -1);
  std::vector<Pt> world;
  for (const auto& q : poly) world.push_back(L.world(q));
  return world;
}

std::vector<Pt> circle(double r, int n = 16) {
  std::vector<Pt> out;
  for (int k = 0; k < n; ++k) out.push_back({r * std::cos(2 * M_PI * k / n), r * std::sin(2 * M_PI * k / n)});
  return out;
}

json contentChild(const Prepared& L, const std::string& name, double tolerance, bool shown) {
  json children = json::array();
  for (std::size_t i = 0; i < L.checkpoints.size(); ++i) {
    const Pt w = L.world(L.checkpoints[i].at);
    children.push_back({{"name", L.stem + "_" + name + "_point" + std::to_string(i + 1)},
                        {"tag", "TracingPoint"},
                        {"localPosition", {std::round(w.x * 1000) / 1000, std::round(w.y * 1000) / 1000, -1}},
                        {"data",
                         {{"index", static_cast<int>(i) + 1},
                          {"single_touch", L.checkpoints[i].single},
                          {"polygon", polygonJson(circle(kCheckpointRadius * L.em * (L.checkpoints[i].single ? 1.3 : 1)))}}}});
  }
  int d = 0;
  for (const auto& s : L.src.strokes)
    for (const auto& piece : s.pieces)
      children.push_back({{"name", L.stem + "_" + name + "_dummy" + std::to_string(++d)},
                          {"tag", "dummy"},
                          {"data", {{"polygon", polygonJson(band(L, piece, tolerance))}}}});
  return {{"name", L.stem + "_" + name}, {"shown", shown}, {"children", children}};
}

}  // namespace

TracingInfo tracingInfo() { return {kPixelsPerUnit, 7.68}; }

void buildTracing(const Pack& pack) {
  const auto sources = readLetters(pack.paths.assets / "tracing" / "letters.json");
  // Every letter of every activity word, in its case, in first-seen order.
  std::vector<char> needed;
  for (const auto& scene : pack.story.scenes)
    for (const auto& sub : scene.subscenes)
      for (char c : sub.activity)
        if (std::find(needed.begin(), needed.end(), c) == needed.end()) needed.push_back(c);
  std::sort(needed.begin(), needed.end());
  std::vector<Prepared> letters;
  for (char c : needed) {
    auto it = sources.find(c);
    if (it == sources.end())
      throw BuildError(std::string("assets/tracing/letters.json: no strokes for \"") + c +
                       "\", a letter of an activity word");
    letters.push_back(prepare(c, it->second));
  }

  std::vector<std::function<void()>> tasks;
  for (const auto& L : letters)
    tasks.push_back([&pack, &L] {
      for (const bool wide : {true, false}) {
        Canvas c(L.widthPx(L.letterEmPixels()), L.heightPx(L.letterEmPixels()));
        emTransform(c.cr(), L, L.letterEmPixels());
        if (wide) drawLetterBody(c.cr(), L, kWideHalf, hex(0x9F8BE6), hex(0xE4DBFF));
        else drawLetterBody(c.cr(), L, kNarrowHalf, hex(0x6F5BD0), hex(0x9A88E8));
        checkCounters(c, "\"" + std::string(1, L.letter) + (wide ? "\" (wide)" : "\" (narrow)"), kMinCounter * L.letterEmPixels());
        c.save(pack.picture(std::string("UI/gameplay/Letters/") + (wide ? "Expanded/" : "Shrinked/") + L.stem),
               PngKind::Rgba);
      }
    });
  runParallel(tasks, pack.jobs);

  // The guide sheet: one picture per stroke per letter, in letter order then stroke order, packed
  // in rows. Names begin with the letter: "a1", "a2", "T1".
  struct Cell {
    std::size_t letter, stroke;
    int x, y, w, h;
    std::string name;
  };
  std::vector<Cell> cells;
  const int maxRow = 4096;
  int x = 0, y = 0, rowH = 0, sheetW = 0;
  for (std::size_t li = 0; li < letters.size(); ++li)
    for (std::size_t si = 0; si < letters[li].src.strokes.size(); ++si) {
      const int w = letters[li].widthPx(kGuideEmPixels), h = letters[li].heightPx(kGuideEmPixels);
      if (x + w > maxRow) {
        x = 0;
        y += rowH + 2;
        rowH = 0;
      }
      cells.push_back({li, si, x, y, w, h, std::string(1, letters[li].letter) + std::to_string(si + 1)});
      x += w + 2;
      rowH = std::max(rowH, h);
      sheetW = std::max(sheetW, x);
    }
  {
    Canvas sheet(sheetW, y + rowH);
    json index = json::array();
    for (const auto& cell : cells) {
      cairo_t* cr = sheet.cr();
      cairo_save(cr);
      cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
      cairo_clip(cr);
      cairo_translate(cr, cell.x, cell.y);
      emTransform(cr, letters[cell.letter], kGuideEmPixels);
      drawGuide(cr, letters[cell.letter], cell.stroke);
      cairo_restore(cr);
      index.push_back({{"name", cell.name}, {"x", cell.x}, {"y", cell.y}, {"w", cell.w}, {"h", cell.h}});
    }
    sheet.save(pack.picture("UI/gameplay/dotted"), PngKind::Rgba);
    writeFile(pack.resources() / "UI/gameplay/dotted.json", index.dump(1) + "\n");
  }

  // The direction arrows on their own, one small picture per stroke that is not a dot, named as
  // its guide: the app lays one over the guide's arrow and makes it pulse.
  {
    const int side = static_cast<int>(std::lround(kArrowCell * kGuideEmPixels));
    std::vector<std::pair<std::size_t, std::size_t>> arrows;
    for (std::size_t li = 0; li < letters.size(); ++li)
      for (std::size_t si = 0; si < letters[li].src.strokes.size(); ++si)
        if (!letters[li].src.strokes[si].dot) arrows.push_back({li, si});
    const int perRow = maxRow / (side + 2), rows = (static_cast<int>(arrows.size()) + perRow - 1) / perRow;
    Canvas sheet(std::min(static_cast<int>(arrows.size()), perRow) * (side + 2), rows * (side + 2));
    json index = json::array();
    for (std::size_t k = 0; k < arrows.size(); ++k) {
      const auto [li, si] = arrows[k];
      const int cx = static_cast<int>(k) % perRow * (side + 2), cy = static_cast<int>(k) / perRow * (side + 2);
      cairo_t* cr = sheet.cr();
      cairo_save(cr);
      cairo_rectangle(cr, cx, cy, side, side);
      cairo_clip(cr);
      cairo_translate(cr, cx + side / 2.0, cy + side / 2.0);
      cairo_scale(cr, kGuideEmPixels, kGuideEmPixels);
      OnPath at = directionArrow(letters[li].src.strokes[si]);
      at.at = {0, 0};
      drawDirectionArrow(cr, at);
      cairo_restore(cr);
      index.push_back({{"name", std::string(1, letters[li].letter) + std::to_string(si + 1)}, {"x", cx}, {"y", cy}, {"w", side}, {"h", side}});
    }
    sheet.save(pack.picture(kArrowSheet), PngKind::Rgba);
    writeFile(pack.resources() / (std::string(kArrowSheet) + ".json"), index.dump(1) + "\n");
  }

  // The letter objects for the scene description.
  json objects = json::array();
  for (std::size_t li = 0; li < letters.size(); ++li) {
    const Prepared& L = letters[li];
    const double guidePixelsPerUnit = kGuideEmPixels / L.em;
    json parts = json::array();
    for (std::size_t si = 0; si < L.orders.size(); ++si) {
      json part = {{"order", L.orders[si]}, {"priority", static_cast<int>(si) + 1}};
      auto place = [](Pt w) { return json{{"x", std::round(w.x * 1000) / 1000}, {"y", std::round(w.y * 1000) / 1000}}; };
      if (!L.src.strokes[si].dot) part["arrow"] = place(L.world(directionArrow(L.src.strokes[si]).at));
      // The hand's fingertip rests just below and right of the start dot (and its ring), so the
      // dot stays clear and the hand is seen beside it.
      const Pt start = L.src.strokes[si].points().front();
      part["hand"] = place(L.world({start.x + kHandRest, start.y + kHandRest}));
      parts.push_back(part);
    }
    const std::string first = "UI/gameplay/dotted/" + std::string(1, L.letter) + "1";
    json arrow = {{"name", L.stem + "_arrow"}, {"shown", false}, {"pixelsPerUnit", guidePixelsPerUnit},
                  {"localPosition", {0, 0, -10.5}}, {"data", {{"sheet", kArrowSheet}}}};
    objects.push_back({{"name", L.stem + "_letter"},
                       {"tag", "Letter"},
                       {"shown", false},
                       {"localPosition", {0, kLetterY, 0}},
                       {"picture", "UI/gameplay/Letters/Expanded/" + L.stem},
                       {"pixelsPerUnit", kLetterPixelsPerUnit},
                       {"data", {{"parts", parts}}},
                       {"children",
                        {contentChild(L, "on", kWideTolerance, true),
                         {{"name", L.stem + "_guide"},
                          {"picture", first},
                          {"pixelsPerUnit", guidePixelsPerUnit},
                          {"localPosition", {0, 0, -10}}},
                         {{"name", L.stem + "_outline"}, {"picture", "UI/gameplay/Letters/Expanded/" + L.stem},
                          {"localPosition", {0, 0, 0.5}}},
                         contentChild(L, "off", kNarrowTolerance, false),
                         arrow}}});
  }
  writeFile(pack.paths.work / "tracing-letters.json", objects.dump(1) + "\n");
}

}  // namespace ag
