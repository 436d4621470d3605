#include "icons.h"

#include <librsvg/rsvg.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "common.h"

namespace ag {

namespace {

using nlohmann::json;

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

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// librsvg handles are parsed once per thread and icon.
struct HandleCache {
  std::unordered_map<std::string, RsvgHandle*> handles;
  ~HandleCache() {
    for (auto& [k, h] : handles) g_object_unref(h);
  }
};

}  // namespace

Icons::Icons(const fs::path& dir) {
  for (const auto& [sub, target] : {std::pair{"fluent-emoji-flat", &flat_}, std::pair{"fluent-emoji-high-contrast", &mono_}}) {
    std::unordered_map<std::string, std::string> bodies;
    std::unordered_map<std::string, std::pair<std::string, bool>> aliases;
    readSet(dir / sub / "icons.json", bodies, aliases);
    for (auto& [name, body] : bodies) (*target)[name] = Icon{std::move(body), false};
    for (const auto& [name, a] : aliases)
      if (bodies.count(a.first) || target->count(a.first)) (*target)[name] = Icon{(*target)[a.first].body, a.second};
  }
}

bool Icons::has(IconSet set, const std::string& name) const {
  return (set == IconSet::Flat ? flat_ : mono_).count(name) != 0;
}

const Icons::Icon& Icons::find(IconSet set, const std::string& name) const {
  const auto& m = set == IconSet::Flat ? flat_ : mono_;
  auto it = m.find(name);
  if (it == m.end())
    throw BuildError(std::string("icon \"") + name + "\" is not in the " +
                     (set == IconSet::Flat ? "fluent-emoji-flat" : "fluent-emoji-high-contrast") + " set");
  return it->second;
}

std::string Icons::svg(IconSet set, const std::string& name, const std::string& monoColor, bool flipX) const {
  const Icon& icon = find(set, name);
  std::string body = icon.body;
  if (set == IconSet::Mono) replaceAll(body, "currentColor", monoColor);
  // Mirroring is done inside the document: librsvg refuses some icons under a mirrored cairo matrix.
  if (flipX != icon.hFlip) body = "<g transform=\"matrix(-1 0 0 1 32 0)\">" + body + "</g>";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">" + body +
         "</svg>";
}

void Icons::draw(cairo_t* cr, IconSet set, const std::string& name, double cx, double cy, double size, double angle,
                 bool flipX, double alpha, const std::string& monoColor) const {
  thread_local HandleCache cache;
  const std::string key = std::string(set == IconSet::Flat ? "f:" : "m:") + (flipX ? "flip:" : "") + name +
                          (set == IconSet::Mono ? monoColor : "");
  RsvgHandle*& handle = cache.handles[key];
  if (!handle) {
    const std::string doc = svg(set, name, monoColor, flipX);
    GError* err = nullptr;
    handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(doc.data()), doc.size(), &err);
    if (!handle) {
      std::string msg = err ? err->message : "unknown error";
      if (err) g_error_free(err);
      throw BuildError("icon \"" + name + "\": " + msg);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (angle != 0) cairo_rotate(cr, angle);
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
