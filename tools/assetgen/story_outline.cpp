// The outline of each subscene's activity object: where the picture draws what the activity word
// names, measured on the drawn pixels, grown by a finger's margin. The app finds a tap on the
// object with it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/content/resource_paths.h"
#include "draw.h"
#include "story_art.h"

namespace ag {

namespace {

// The drawing scale of the measurement, in pixels per design unit: fine enough for a margin of 60.
constexpr double kMeasureScale = 0.25;

// The bounds of what `actor` alone draws at rest in the black-and-white look; empty when nothing.
std::optional<Area> drawnBounds(const Icons& icons, const Actor& actor) {
  const int w = static_cast<int>(std::ceil(kPictureW * kMeasureScale)), h = static_cast<int>(std::ceil(kPictureH * kMeasureScale));
  Canvas c(w, h);
  SubsceneArt alone;
  alone.actors.push_back(actor);
  cairo_save(c.cr());
  pictureTransform(c.cr(), w);
  drawActors(c.cr(), icons, alone, Look::Mono, 0, 0, isMoving(actor) ? ActorLayer::Moving : ActorLayer::Still);
  cairo_restore(c.cr());
  cairo_surface_flush(c.surface());
  const unsigned char* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return std::nullopt;
  const double k = kPictureW / w;  // design units per pixel
  return Area{kPictureX + x0 * k, y0 * k, (x1 + 1 - x0) * k, (y1 + 1 - y0) * k};
}

Area grown(const Area& a) {
  const double x0 = std::max(kPictureX, a.x - kFingerMargin), y0 = std::max(0.0, a.y - kFingerMargin);
  const double x1 = std::min(kPictureX + kPictureW, a.x + a.w + kFingerMargin);
  const double y1 = std::min(kPictureH, a.y + a.h + kFingerMargin);
  return {std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0)};
}

}  // namespace

bool backdropDraws(const std::string& backdrop, const std::string& word) { return backdrop == "mud" && word == "mud"; }

std::vector<Area> activityObjectAreas(const Icons& icons, const SceneArt& scene, int n, const std::string& word) {
  std::vector<Area> areas;
  const SubsceneArt& art = scene.subscenes[static_cast<std::size_t>(n)];
  for (const Actor& a : art.actors)
    if (a.word == word)
      if (const std::optional<Area> b = drawnBounds(icons, a)) areas.push_back(grown(*b));
  if (backdropDraws(backdropOf(scene, n), word))
    areas.push_back(grown({kMudPool.cx - kMudPool.rx, kMudPool.cy - kMudPool.ry, 2 * kMudPool.rx, 2 * kMudPool.ry}));
  if (areas.empty())
    throw BuildError("scene \"" + scene.title + "\" subscene " + std::to_string(n + 1) + ": the activity word \"" + word +
                     "\" names nothing drawn in its picture");
  return areas;
}

void buildActivityOutlines(const Pack& pack, const std::vector<SceneArt>& art) {
  std::vector<std::function<void()>> tasks;
  for (std::size_t s = 0; s < art.size(); ++s)
    for (int n = 0; n < 3; ++n)
      tasks.push_back([&pack, &art, s, n] {
        const SceneArt& scene = art[s];
        const std::string& word = pack.story.scenes[s].subscenes[static_cast<std::size_t>(n)].activity;
        nlohmann::json parts = nlohmann::json::array();
        for (const Area& a : activityObjectAreas(pack.icons, scene, n, word)) parts.push_back({a.x, a.y, a.w, a.h});
        const nlohmann::json doc = {{"word", word}, {"parts", parts}};
        writeFile(pack.resources() / (respath::activityOutline(scene.title, n + 1) + respath::kOutlineExtension),
                  doc.dump() + "\n");
      });
  runParallel(tasks, pack.jobs);
}

}  // namespace ag
