/*
 * Loads the two emoji sets into name-to-icon maps and turns an entry into an SVG document or a
 * drawing on a cairo context. The constructor fills both maps through readSet(), which keeps an
 * alias as a parent name and a flip. svg() looks the icon up, then recolours, outlines or mirrors
 * its body as text and wraps it in a 32 by 32 document. draw() builds a key from what shapes that
 * text, parses the document on the first use of the key in a thread, and renders the kept handle
 * from then on.
 */
#include "icons.h"

#include <librsvg/rsvg.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <regex>
#include <nlohmann/json.hpp>

#include "common.h"

namespace ag {

namespace {

using nlohmann::json;

// Splits one set file into drawings and aliases, leaving aliases unresolved because their parents
// must be loaded first. A missing "hFlip" counts as false.
void readSet(const fs::path& file, std::unordered_map<std::string, std::string>& bodies,
             std::unordered_map<std::string, std::pair<std::string, bool>>& aliases) {
  json doc;
  try {
    doc = json::parse(readFile(file));
  } catch (const json::exception& e) {
    throw BuildError(file.string() + ": not a valid icon set: " + e.what());
  }
  for (const auto& [name, icon] : doc.at("icons").items()) bodies[name] = icon.at("body").get<std::string>();
  if (doc.contains("aliases"))
    for (const auto& [name, a] : doc["aliases"].items())
      aliases[name] = {a.at("parent").get<std::string>(), a.value("hFlip", false)};
}

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, or the loop would never
// end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// librsvg handles are parsed once per thread and icon.
struct HandleCache {
  // Keyed by the string draw() builds; the map holds one reference to each parsed handle and gives
  // it back when its thread ends.
  std::unordered_map<std::string, RsvgHandle*> handles;
  ~HandleCache() {
    for (auto& [k, h] : handles) g_object_unref(h);
  }
};

// The colouring-page form of a colour icon body: outside <defs>, every shape is filled white
// (a line-only shape, fill "none" with a stroke, stays unfilled) and outlined in `ink`; colours,
// gradients, opacities and filters are dropped.
std::string outlineBody(const std::string& body, const std::string& ink, double width) {
  // The attribute part is matched lazily so that the slash of a self-closing tag lands in its own
  // group. It can then be put back after the new attributes.
  static const std::regex shape(R"(<(path|circle|ellipse|rect|polygon)\b([^>]*?)(/?)>)");
  static const std::regex paint(R"(\s(fill|stroke|stroke-width|opacity|fill-opacity|stroke-opacity|filter|stroke-linecap|stroke-linejoin)="[^"]*")");
  static const std::regex group(R"(<g\b([^>]*)>)");
  auto outlineShapes = [&](const std::string& part) {
    std::string out;
    auto begin = std::sregex_iterator(part.begin(), part.end(), shape);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      // The old paint must go before the new is added, since an attribute given twice is not valid
      // XML. For example ` fill="red" d="M0 0"` becomes ` d="M0 0"` and then gains fill "#fff" and
      // the stroke attributes.
      const std::string attrs = m[2].str();
      const bool lineOnly = attrs.find("fill=\"none\"") != std::string::npos && attrs.find("stroke=") != std::string::npos;
      out += part.substr(last, static_cast<std::size_t>(m.position(0)) - last);
      out += "<" + m[1].str() + std::regex_replace(attrs, paint, "") + " fill=\"" + (lineOnly ? "none" : "#fff") +
             "\" stroke=\"" + ink + "\" stroke-width=\"" + std::to_string(width) +
             "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"" + m[3].str() + ">";
      last = static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    out += part.substr(last);
    // Groups lose their paint too (a group's opacity or filter would grey the lines).
    return std::regex_replace(out, group, "<g>");
  };
  std::string out;
  std::size_t at = 0;
  for (;;) {
    // Definitions are copied through untouched and only the text between them is outlined. The 7
    // below is the length of "</defs>". Without a closing tag the loop stops and the rest is
    // handled as ordinary shapes.
    const std::size_t defs = body.find("<defs>", at);
    if (defs == std::string::npos) break;
    const std::size_t end = body.find("</defs>", defs);
    if (end == std::string::npos) break;
    out += outlineShapes(body.substr(at, defs - at)) + body.substr(defs, end + 7 - defs);
    at = end + 7;
  }
  return out + outlineShapes(body.substr(at));
}

std::string lowerCase(std::string s) {
  // tolower() is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

Icons::Icons(const fs::path& dir) {
  for (const auto& [sub, target] : {std::pair{"fluent-emoji-flat", &flat_}, std::pair{"fluent-emoji-high-contrast", &mono_}}) {
    std::unordered_map<std::string, std::string> bodies;
    std::unordered_map<std::string, std::pair<std::string, bool>> aliases;
    readSet(dir / sub / "icons.json", bodies, aliases);
    // Moving the bodies out leaves the keys of `bodies` in place, so the parent test below still
    // works.
    for (auto& [name, body] : bodies) (*target)[name] = Icon{std::move(body), false};
    // Aliases come second because each copies its parent's body. One whose parent is not found
    // gets no entry, and find() then throws for its name.
    for (const auto& [name, a] : aliases)
      if (bodies.count(a.first) || target->count(a.first)) (*target)[name] = Icon{(*target)[a.first].body, a.second};
  }
}

bool Icons::has(IconSet set, const std::string& name) const {
  return (set == IconSet::Flat ? flat_ : mono_).count(name) != 0;
}

// Throws instead of returning an empty icon. The reference points into the map, which is filled in
// the constructor and not changed by the const methods.
const Icons::Icon& Icons::find(IconSet set, const std::string& name) const {
  const auto& m = set == IconSet::Mono ? mono_ : flat_;
  auto it = m.find(name);
  if (it == m.end())
    throw BuildError(std::string("icon \"") + name + "\" is not in the " +
                     (set == IconSet::Flat ? "fluent-emoji-flat" : "fluent-emoji-high-contrast") + " set");
  return it->second;
}

std::string Icons::svg(IconSet set, const std::string& name, const std::string& monoColor, bool flipX,
                       double lineWidth, const Recolour& recolour) const {
  // An outline is made from the colour icon, so it is looked up, and named in the error, as Flat.
  const Icon& icon = find(set == IconSet::Mono ? IconSet::Mono : IconSet::Flat, name);
  std::string body = icon.body;
  if (set == IconSet::Mono) replaceAll(body, "currentColor", monoColor);
  if (set == IconSet::Flat)
    for (const auto& [from, to] : recolour) {
      // Pairs are applied in order, each to the result of the one before. A pair that changes
      // nothing stops the build, so a colour missing from the icon cannot go unnoticed.
      const std::string before = body;
      replaceAll(body, "fill=\"" + lowerCase(from) + "\"", "fill=\"" + to + "\"");
      if (body == before) throw BuildError("icon \"" + name + "\" has no colour " + from + " to recolour");
    }
  if (set == IconSet::Outline) body = outlineBody(body, monoColor, lineWidth);
  // Mirroring is done inside the document: librsvg refuses some icons under a mirrored cairo matrix.
  if (flipX != icon.hFlip) body = "<g transform=\"matrix(-1 0 0 1 32 0)\">" + body + "</g>";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">" + body +
         "</svg>";
}

void Icons::draw(cairo_t* cr, IconSet set, const std::string& name, double cx, double cy, double size, double angle,
                 bool flipX, double alpha, const std::string& monoColor, double lineWidth,
                 const Recolour& recolour) const {
  thread_local HandleCache cache;
  // Converts the caller's line width to the icon's 32-unit box: 6 units at size 192 give 1, and at
  // size 96 give 2, so the drawn line stays 6 wide.
  const double svgLine = size > 0 ? lineWidth * 32 / size : 1;
  // Whatever changes the SVG text must be part of the key, or a handle made for another look would
  // be reused. Position, angle, size and alpha are applied at drawing time and stay out.
  std::string key = std::string(set == IconSet::Flat ? "f:" : set == IconSet::Mono ? "m:" : "o:") +
                    (flipX ? "flip:" : "") + name + (set != IconSet::Flat ? monoColor : "");
  // Widths are rounded to thousandths, so 1.2341 and 1.2344 share the handle parsed first.
  if (set == IconSet::Outline) key += ":" + std::to_string(std::lround(svgLine * 1000));
  for (const auto& [from, to] : recolour) key += ":" + from + ">" + to;
  // A reference to the map's own slot, so the assignment below stores the handle. After a failed
  // parse the slot stays null and the next call tries again.
  RsvgHandle*& handle = cache.handles[key];
  if (!handle) {
    const std::string doc = svg(set, name, monoColor, flipX, svgLine, set == IconSet::Flat ? recolour : Recolour{});
    GError* err = nullptr;
    handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(doc.data()), doc.size(), &err);
    if (!handle) {
      std::string msg = err ? err->message : "unknown error";
      if (err) g_error_free(err);
      throw BuildError("icon \"" + name + "\": " + msg);
    }
  }
  cairo_save(cr);
  // Moving before rotating makes the icon turn about (cx, cy), because the viewport below is
  // centred on the origin.
  cairo_translate(cr, cx, cy);
  if (angle != 0) cairo_rotate(cr, angle);
  // The icon is drawn into a group and faded as a whole; fading shape by shape would let hidden
  // shapes show through where they overlap.
  if (alpha < 1) cairo_push_group(cr);
  RsvgRectangle viewport{-size / 2, -size / 2, size, size};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(handle, cr, &viewport, &err)) {
    std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    cairo_restore(cr);
    throw BuildError("icon \"" + name + "\" cannot be drawn: " + msg);
  }
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace ag
