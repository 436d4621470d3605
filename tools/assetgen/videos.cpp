// The clips: thirty subscene clips that start on their first-frame poster and bring the colour
// picture to life, and the two home clips. Frames are drawn with cairo and encoded by ffmpeg (H.264).
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/content/resource_paths.h"
#include "draw.h"
#include "pack.h"
#include "story_art.h"

namespace ag {

namespace {

constexpr int kVideoW = 1280, kVideoH = 576;  // the picture rectangle's shape (about 2.22 : 1)
constexpr int kFps = 24;
constexpr double kSubsceneSeconds = 5.0;  // at least; longer where the sentence is longer
constexpr double kAfterSentence = 0.5;     // the clip runs on this long after its sentence's end

void encodeClip(const fs::path& file, int frames, const std::function<void(cairo_t*, int)>& draw) {
  fs::create_directories(file.parent_path());
  Feed ff({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
           std::to_string(kVideoW) + "x" + std::to_string(kVideoH), "-r", std::to_string(kFps), "-i", "-", "-c:v",
           "libx264", "-preset", "medium", "-crf", "26", "-pix_fmt", "yuv420p", "-threads", "1", "-x264-params",
           "threads=1:lookahead-threads=1", "-movflags", "+faststart", "-map_metadata", "-1", "-fflags", "+bitexact",
           "-flags:v", "+bitexact", file.string()});
  Canvas c(kVideoW, kVideoH);
  const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(c.surface())) * kVideoH;
  for (int f = 0; f < frames; ++f) {
    cairo_save(c.cr());
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
    cairo_paint(c.cr());
    cairo_restore(c.cr());
    draw(c.cr(), f);
    cairo_surface_flush(c.surface());
    ff.write(cairo_image_surface_get_data(c.surface()), bytes);
  }
  ff.finish();
}

}  // namespace

void buildVideos(const Pack& pack) {
  const auto art = readSceneArt(pack.paths.assets / "art" / "stories.json", pack.story);
  const HomeArt home = readHomeArt(pack.paths.assets / "art" / "stories.json");
  const fs::path streaming = pack.paths.out / "StreamingAssets";
  std::vector<std::function<void()>> tasks;
  const int homeFrames = static_cast<int>(kHomeClipSeconds * kFps);
  // Anim_02 rises into the home picture; Anim_01 is the same clip backwards.
  tasks.push_back([&] {
    encodeClip(streaming / respath::homeClip(respath::kHomeClipReturn), homeFrames, [&](cairo_t* cr, int f) {
      drawHome(cr, pack.icons, home, kHomeClipSeconds * f / (homeFrames - 1), kVideoW);
    });
  });
  tasks.push_back([&] {
    encodeClip(streaming / respath::homeClip(respath::kHomeClipIntro), homeFrames, [&](cairo_t* cr, int f) {
      drawHome(cr, pack.icons, home, kHomeClipSeconds * (homeFrames - 1 - f) / (homeFrames - 1), kVideoW);
    });
  });
  for (std::size_t s = 0; s < 10; ++s)
    for (int n = 0; n < 3; ++n)
      tasks.push_back([&, s, n] {
        // The clip outlasts its sentence, so the reading has ended before the clip does.
        const double sentence = pack.story.scenes[s].subscenes[static_cast<std::size_t>(n)].seconds;
        const double seconds = std::max(kSubsceneSeconds, sentence + kAfterSentence);
        const int frames = static_cast<int>(std::ceil(seconds * kFps));
        const fs::path file = streaming / respath::subsceneClip(art[s].title, n + 1);
        encodeClip(file, frames, [&](cairo_t* cr, int f) {
          drawSubscene(cr, pack.icons, art[s], n, Look::Colour, static_cast<double>(f) / kFps, kVideoW, seconds);
        });
      });
  runParallel(tasks, pack.jobs);
}

}  // namespace ag
