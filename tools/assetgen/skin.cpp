// The skin: assets/skin.json checked against the pack (every background picture and font file must
// exist) and written to the pack, with the Andika fonts copied to Fonts/.
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "draw.h"
#include "pack.h"

namespace ag {

using nlohmann::json;

namespace {

// Where word 3 of the sentence with the repeated activity word lands, in the sentence layout and
// in the level-4 layout (blanks "_____"); the level-4 game expects it near design x 782.
void reportRepeatedWordLayout(const Story& story) {
  const Subscene& sub = story.scenes[4].subscenes[1];
  for (const bool level4 : {false, true}) {
    const double gap = level4 ? 40 : 60;
    double total = 0;
    std::vector<double> widths;
    for (const auto& w : sub.words) {
      std::string stripped;
      for (char c : w)
        if (c != '.' && c != ',') stripped += c;
      const std::string caption = level4 && stripped == sub.activity ? "_____" : w;
      widths.push_back(textWidth(caption, 130, Weight::Regular));
      total += gap + widths.back();
    }
    double x = (kCanvasW - total) / 2;
    for (std::size_t i = 0; i < 3 && i < widths.size(); ++i) x += gap + widths[i];
    x += gap;
    std::printf("fw_assetgen: \"%s\" %s layout: %.0f wide, word 3 at x %.0f\n", sub.sentence.c_str(),
                level4 ? "level-4" : "sentence", total, x);
  }
}

}  // namespace

void buildSkin(const Pack& pack) {
  const fs::path source = pack.paths.assets / "skin.json";
  json skin;
  try {
    skin = json::parse(readFile(source));
  } catch (const json::parse_error& e) {
    throw BuildError(source.string() + ": not valid JSON: " + e.what());
  }
  copyFile(pack.paths.font, pack.paths.out / "Fonts" / "Andika-Regular.ttf");
  copyFile(pack.paths.fontBold, pack.paths.out / "Fonts" / "Andika-Bold.ttf");
  auto check = [&](const std::string& name, const json& style) {
    if (style.contains("font") && !fs::exists(pack.paths.out / style["font"].get<std::string>()))
      throw BuildError(source.string() + ": style \"" + name + "\": font " + style["font"].get<std::string>() +
                       " is not in the pack");
    for (const char* state : {"normal", "hover", "active"})
      if (style.contains(state) && style[state].contains("background")) {
        const std::string bg = style[state]["background"].get<std::string>();
        if (!fs::exists(pack.picture(bg)))
          throw BuildError(source.string() + ": style \"" + name + "\": picture \"" + bg + "\" is not in the pack");
      }
  };
  if (skin.contains("default")) check("default", skin["default"]);
  for (const auto& [name, style] : skin.at("styles").items()) check(name, style);
  writeFile(pack.paths.out / "skin.json", skin.dump(1) + "\n");
  reportRepeatedWordLayout(pack.story);
}

}  // namespace ag
