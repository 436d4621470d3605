// The scene description: assets/scene.json completed with the tracing letters and the
// cross-promotion widgets, every picture and clip it names checked against the pack.
#include <functional>
#include <nlohmann/json.hpp>

#include "pack.h"
#include "tracing.h"
#include "ui_art.h"

namespace ag {

using nlohmann::json;

namespace {

// Moves only the x of an [x, y, width, height] array by `dx`; the other three pass through
// unchanged, and an array with fewer than four entries throws.
json rect(const json& r, double dx = 0) { return {r.at(0).get<double>() + dx, r.at(1), r.at(2), r.at(3)}; }

// Turns the layout block of the scene source into one ordinary scene object, hidden at first,
// whose children are the background, the title and the scrolling strip of buttons.
json crossPromotion(const json& layout) {
  const json banner = layout.at("bannerView");
  const double bw = layout.at("bannerSize").at(0), bh = layout.at("bannerSize").at(1);
  const double viewW = banner.at(2), viewH = banner.at(3);
  const auto& banners = crossSellBanners();
  // The banner strip: one view width per banner, five banners, the fifth repeating the first, so the
  // 0..1 value stops at 0, 0.25, 0.5, 0.75 and 1.
  json bannerChildren = json::array();
  // Each button is centred in its own view-wide slot: with a view 1000 wide and banners 800 wide,
  // they start at x 100, 1100, 2100, 3100 and 4100. The picture index wraps to 0 for the fifth,
  // but its argument stays 4, which is why buildSettings insists that "bannerUrl4" equals
  // "bannerUrl0".
  for (int i = 0; i < 5; ++i)
    bannerChildren.push_back(
        {{"name", "bannerContent" + std::to_string(i)},
         {"picture", banners[static_cast<std::size_t>(i % 4)].picture},
         {"widget",
          {{"kind", "button"},
           {"rect", {i * viewW + (viewW - bw) / 2, (viewH - bh) / 2, bw, bh}},
           {"action", "openBannerlink"},
           {"argument", i}}}});
  return {{"name", layout.at("canvas")},
          {"shown", false},
          {"children",
           {{{"name", "crossSellBackground"},
             {"picture", kCrossSellBackground},
             {"widget", {{"kind", "image"}, {"rect", rect(layout.at("background"))}}}},
            {{"name", "crossSellTitle"},
             {"picture", kCrossSellTitle},
             {"widget", {{"kind", "image"}, {"rect", rect(layout.at("title"))}}}},
            {{"name", "bannerScrollView"},
             {"widget",
              {{"kind", "scrollView"}, {"rect", banner}, {"horizontal", true}, {"contentLength", 5 * viewW}, {"value", 0}}},
             {"children", bannerChildren}}}}};
}

// Walks the object and its descendants depth first and throws at the first picture or clip without
// a file; objects that name neither pass.
void checkResources(const Pack& pack, const json& object) {
  if (object.contains("picture")) {
    const std::string p = object["picture"].get<std::string>();
    // A sheet's sub-picture is named "<sheet>/<name>".
    const std::string sheet = p.substr(0, p.rfind('/'));
    // Either a picture file or a sheet description will do: "a/b/c" passes if a/b/c.png or
    // a/b.json exists under Resources.
    if (!fs::exists(pack.picture(p)) && !fs::exists(pack.resources() / (sheet + ".json")))
      throw BuildError("scene.json: object \"" + object.value("name", "") + "\": picture \"" + p + "\" is not in the pack");
  }
  if (object.contains("clip") && !fs::exists(pack.resources() / (object["clip"].get<std::string>() + ".ogg")))
    throw BuildError("scene.json: object \"" + object.value("name", "") + "\": clip is not in the pack");
  if (object.contains("children"))
    for (const auto& c : object["children"]) checkResources(pack, c);
}

// The colours a traced line may take ("colors" of a LineRenderer's data) must stand apart from the
// start dot's green.
void checkLineColours(const fs::path& source, const json& object) {
  if (object.value("tag", "") == "LineRenderer" && object.contains("data") && object["data"].contains("colors"))
    for (const auto& c : object["data"]["colors"])
      if (nearStartDotGreen(c.at(0).get<int>(), c.at(1).get<int>(), c.at(2).get<int>()))
        throw BuildError(source.string() + ": object \"" + object.value("name", "") + "\": line colour " + c.dump() +
                         " is too close to the green of the tracing start dot");
  if (object.contains("children"))
    for (const auto& c : object["children"]) checkLineColours(source, c);
}

}  // namespace

// Needs the letter list in the work folder and the pack's pictures and clips on disk beforehand,
// since it reads the one and tests for the others.
void buildScene(const Pack& pack) {
  const fs::path source = pack.paths.assets / "scene.json";
  json scene;
  try {
    scene = json::parse(readFile(source));
  } catch (const json::parse_error& e) {
    throw BuildError(source.string() + ": not valid JSON: " + e.what());
  }
  const json letters = json::parse(readFile(pack.paths.work / "tracing-letters.json"));
  bool placed = false;
  for (auto& object : scene.at("objects"))
    if (object.at("name") == "Letters") {
      // The tracing letters go ahead of the children already there, which are copied before the
      // list is replaced.
      json children = letters;
      for (const auto& c : object["children"]) children.push_back(c);
      object["children"] = children;
      json names = json::array();
      for (const auto& l : letters) names.push_back(l.at("name"));
      // The names keep the order of the letter objects, so both lists match index by index.
      object["data"]["letters"] = names;
      placed = true;
    }
  if (!placed) throw BuildError(source.string() + ": no object \"Letters\" for the tracing letters");
  // Appended after the loop, because growing the array would invalidate its iterators, and before
  // the erase below, which removes the layout it is built from.
  scene["objects"].push_back(crossPromotion(scene.at("crossPromotion")));
  scene.erase("crossPromotion");
  scene.erase("about");
  // Checking waits until the letters and banners are merged, so they are covered too, and a
  // failure leaves scene.json unwritten.
  for (const auto& object : scene["objects"]) {
    checkResources(pack, object);
    checkLineColours(source, object);
  }
  writeFile(pack.paths.out / "scene.json", scene.dump(1) + "\n");
}

}  // namespace ag
