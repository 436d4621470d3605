// The clips: thirty subscene clips that start and end on their first-frame poster and bring the
// colour picture to life, and the two home clips. Frames are drawn with cairo at the size of a
// full-screen picture on a 2048-wide display and encoded by ffmpeg (H.264). No B-frames and one
// reference frame: the player then holds the fewest decoded pictures (about 9 MB less while a clip
// plays), at a slightly larger file. CAVLC and no deblocking make the clips about half as costly to
// decode, for about a fifth more bytes and the same look on these flat-coloured drawings.
//
// A subscene clip draws what keeps still once (the sky, the ground with the actors that do not
// move) and each frame only the clouds and the moving actors over it, in the layer order of
// drawSubscene, so its first frame is its poster.
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/content/resource_paths.h"
#include "draw.h"
#include "pack.h"
#include "story_art.h"

namespace ag {

namespace {

constexpr int kVideoW = 2048, kVideoH = 922;  // the picture rectangle's shape (about 2.22 : 1)
constexpr int kFps = 24;
constexpr double kSubsceneSeconds = 5.0;  // at least; longer where the sentence is longer
constexpr double kAfterSentence = 0.5;     // the clip runs on this long after its sentence's end

void encodeClip(const fs::path& file, int frames, const std::function<void(cairo_t*, int)>& draw) {
  fs::create_directories(file.parent_path());
  Feed ff({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
           std::to_string(kVideoW) + "x" + std::to_string(kVideoH), "-r", std::to_string(kFps), "-i", "-", "-c:v",
           "libx264", "-preset", "fast", "-crf", "23", "-pix_fmt", "yuv420p", "-threads", "1", "-x264-params",
           "threads=1:lookahead-threads=1:bframes=0:ref=1:cabac=0:no-deblock=1", "-movflags", "+faststart", "-map_metadata", "-1", "-fflags", "+bitexact",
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
        const double clipEnd = static_cast<double>(frames - 1) / kFps;
        const SubsceneArt& sub = art[s].subscenes[static_cast<std::size_t>(n)];
        const std::string& backdrop = backdropOf(art[s], n);
        Canvas sky(kVideoW, kVideoH), ground(kVideoW, kVideoH);
        cairo_save(sky.cr());
        pictureTransform(sky.cr(), kVideoW);
        drawBackdrop(sky.cr(), backdrop, Look::Colour, 0, sub.variant, BackdropLayer::Sky);
        cairo_restore(sky.cr());
        cairo_save(ground.cr());
        pictureTransform(ground.cr(), kVideoW);
        drawBackdrop(ground.cr(), backdrop, Look::Colour, 0, sub.variant, BackdropLayer::Ground);
        drawActors(ground.cr(), pack.icons, sub, Look::Colour, 0, clipEnd, ActorLayer::Still);
        cairo_restore(ground.cr());
        cairo_surface_flush(sky.surface());
        cairo_surface_flush(ground.surface());
        encodeClip(file, frames, [&](cairo_t* cr, int f) {
          const double t = static_cast<double>(f) / kFps;
          cairo_set_source_surface(cr, sky.surface(), 0, 0);
          cairo_paint(cr);
          cairo_save(cr);
          pictureTransform(cr, kVideoW);
          // The clouds drift out and back, so the last frame is the poster again.
          const double drift = clipEnd / M_PI * std::sin(M_PI * t / clipEnd);
          drawBackdrop(cr, backdrop, Look::Colour, drift, sub.variant, BackdropLayer::Clouds);
          cairo_restore(cr);
          cairo_set_source_surface(cr, ground.surface(), 0, 0);
          cairo_paint(cr);
          cairo_save(cr);
          pictureTransform(cr, kVideoW);
          drawActors(cr, pack.icons, sub, Look::Colour, t, clipEnd, ActorLayer::Moving);
          cairo_restore(cr);
        });
      });
  runParallel(tasks, pack.jobs);
}

}  // namespace ag
