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
// One em is 9 world units. The tracing camera shows 15.36 world units over the display height, so
// an em is about 900 pixels on a 1536-pixel display: the letter pictures are drawn at that size (and
// tell the scene so with their own pixels per unit), so they are never scaled up there. The guides,
// dots on a thin line, keep the scene's density, which keeps their sheet a quarter the size.
constexpr double kEmWorld = 9;
constexpr double kLetterPixelsPerUnit = 100;   // the letter pictures
constexpr double kPixelsPerUnit = 62.5;        // the scene's, and the guide sheet's
constexpr double kLetterEmPixels = kEmWorld * kLetterPixelsPerUnit;  // 900
constexpr double kGuideEmPixels = kEmWorld * kPixelsPerUnit;         // 562.5
constexpr double kTop = 0.0, kBottom = 1.08;  // every letter's picture spans the same lines
constexpr double kCheckpointRadius = 0.06;
constexpr double kReuse = 0.07;               // a new checkpoint this near an old one is the old one
constexpr double kMaxGap = 0.26;              // most em between checkpoints along a stroke
constexpr double kWideHalf = 0.095, kNarrowHalf = 0.055;  // half widths of the two letter pictures
constexpr double kWideTolerance = 0.20, kNarrowTolerance = 0.15;  // half widths of the "dummy" bands
constexpr double kMinCounter = 0.03;          // the narrowest counter a letter may have, em (radius)
constexpr double kLetterY = 0.25;             // world y of the letters' centres

struct Checkpoint {
  Pt at;
  bool single = false;
};

struct Prepared {
  char letter;
  std::string stem;  // picture name: the letter, with "U" appended for a capital
  LetterSource src;
  double left = 0, right = 1;  // em extent of the picture
  std::vector<Checkpoint> checkpoints;
  std::vector<std::vector<int>> orders;  // per stroke, checkpoint numbers (1-based)
  int widthPx(double emPixels) const { return static_cast<int>(std::lround((right - left) * emPixels)); }
  int heightPx(double emPixels) const { return static_cast<int>(std::lround((kBottom - kTop) * emPixels)); }
  // em -> world, relative to the letter object's centre.
  Pt world(Pt p) const {
    return {(p.x - (left + right) / 2) * kEmWorld, -(p.y - (kTop + kBottom) / 2) * kEmWorld};
  }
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
  double lo = 1e9, hi = -1e9;
  for (const auto& s : src.strokes)
    for (const auto& p : s.points()) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
  L.left = lo - kWideTolerance - 0.02;
  L.right = hi + kWideTolerance + 0.02;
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
  cairo_translate(cr, -L.left, -kTop);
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

void drawGuide(cairo_t* cr, const Prepared& L, std::size_t strokeIndex) {
  const Stroke& s = L.src.strokes[strokeIndex];
  const auto pts = s.points();
  const Rgba ink = hex(0x4A5670), start = hex(kStartDotGreen);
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
      fillCircle(cr, pts[i].x, pts[i].y, 0.014, ink);
      nextDot += 0.05;
    }
  }
  // Arrow head at the end, pointing along the last stretch.
  const Pt e = pts.back();
  Pt b = pts.front();
  for (std::size_t i = pts.size(); i-- > 0;)
    if (dist(pts[i], e) > 0.06) {
      b = pts[i];
      break;
    }
  const double ang = std::atan2(e.y - b.y, e.x - b.x);
  cairo_new_path(cr);
  cairo_move_to(cr, e.x + 0.05 * std::cos(ang), e.y + 0.05 * std::sin(ang));
  cairo_line_to(cr, e.x + 0.045 * std::cos(ang + 2.4), e.y + 0.045 * std::sin(ang + 2.4));
  cairo_line_to(cr, e.x + 0.045 * std::cos(ang - 2.4), e.y + 0.045 * std::sin(ang - 2.4));
  cairo_close_path(cr);
  setColor(cr, ink);
  cairo_fill(cr);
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
                          {"polygon", polygonJson(circle(kCheckpointRadius * kEmWorld * (L.checkpoints[i].single ? 1.3 : 1)))}}}});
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
        Canvas c(L.widthPx(kLetterEmPixels), L.heightPx(kLetterEmPixels));
        emTransform(c.cr(), L, kLetterEmPixels);
        if (wide) drawLetterBody(c.cr(), L, kWideHalf, hex(0x9F8BE6), hex(0xE4DBFF));
        else drawLetterBody(c.cr(), L, kNarrowHalf, hex(0x6F5BD0), hex(0x9A88E8));
        checkCounters(c, "\"" + std::string(1, L.letter) + (wide ? "\" (wide)" : "\" (narrow)"), kMinCounter * kLetterEmPixels);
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

  // The letter objects for the scene description.
  json objects = json::array();
  for (std::size_t li = 0; li < letters.size(); ++li) {
    const Prepared& L = letters[li];
    json parts = json::array();
    for (std::size_t si = 0; si < L.orders.size(); ++si)
      parts.push_back({{"order", L.orders[si]}, {"priority", static_cast<int>(si) + 1}});
    const std::string first = "UI/gameplay/dotted/" + std::string(1, L.letter) + "1";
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
                          {"pixelsPerUnit", kPixelsPerUnit},
                          {"localPosition", {0, 0, -10}}},
                         {{"name", L.stem + "_outline"}, {"picture", "UI/gameplay/Letters/Expanded/" + L.stem},
                          {"localPosition", {0, 0, 0.5}}},
                         contentChild(L, "off", kNarrowTolerance, false)}}});
  }
  writeFile(pack.paths.work / "tracing-letters.json", objects.dump(1) + "\n");
}

}  // namespace ag
