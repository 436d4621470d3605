/*
 * Lays out review pages from a built pack in two stages. First makeStrip has ffmpeg turn each clip
 * into one PNG of sample frames, run in parallel into a temporary folder; then the pages are drawn
 * one after another with place, which reads pictures and strips from disk. The story data decides
 * which paths are looked up, and a map from clip address to strip file links the two stages. The
 * temporary folder is removed last, since the final page still reads strips from it.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "app/content/resource_paths.h"
#include "common.h"
#include "draw.h"

namespace ag {

namespace {

// Turns a clip's duration into a frame count, so the last picked frame is the clip's last only for
// clips at this rate.
constexpr double kFps = 24;
// Must be at least 2, because makeStrip divides by one less.
constexpr int kStripFrames = 6;

// A picture of the pack (or a strip made from a clip) loaded for drawing; empty when absent.
struct Picture {
  cairo_surface_t* surface = nullptr;
  explicit Picture(const fs::path& file) {
    if (!fs::exists(file)) return;
    // Cairo reports a bad file through the surface's status and not by a null pointer. The error
    // surface is released and replaced by null, so an unreadable picture is handled like an absent
    // one.
    surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      surface = nullptr;
    }
  }
  ~Picture() {
    if (surface) cairo_surface_destroy(surface);
  }
  // A copy would release the same surface twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
};

// Draws the picture fitted into the box (keeping its shape), on a light checker so transparency
// shows; a missing picture is a red box.
void place(cairo_t* cr, const fs::path& file, double x, double y, double w, double h) {
  const Picture p(file);
  if (!p.surface) {
    fillRoundRect(cr, x, y, w, h, 8, hex(0xFF7A6B));
    textInBox(cr, "missing", x, y, w, h, 28, pal::white);
    return;
  }
  // Tiles are 16 units wide and cut at the box's edge: a box 200 wide takes 13 columns, the last 8
  // wide.
  for (int cy = 0; cy * 16 < h; ++cy)
    for (int cx = 0; cx * 16 < w; ++cx) {
      setColor(cr, (cx + cy) % 2 ? hex(0xE8EBF0) : hex(0xF7F8FA));
      cairo_rectangle(cr, x + cx * 16, y + cy * 16, std::min(16.0, w - cx * 16), std::min(16.0, h - cy * 16));
      cairo_fill(cr);
    }
  const double pw = cairo_image_surface_get_width(p.surface), ph = cairo_image_surface_get_height(p.surface);
  // The smaller ratio makes both sides fit, and it may enlarge. A 1000x500 picture in a 560x252
  // box gets min(0.56, 0.504), becoming 504x252 with 28 free on the left and right.
  const double k = std::min(w / pw, h / ph);
  // Save and restore keep the move and scale from reaching whatever is drawn next.
  cairo_save(cr);
  cairo_translate(cr, x + (w - pw * k) / 2, y + (h - ph * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, p.surface, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the surface is the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The csv=p=0 format leaves a bare number, such as 5.000000, for atof. Text that is no number
// gives 0, which makeStrip raises to one frame.
double clipSeconds(const fs::path& clip) {
  const std::string out = run({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                               clip.string()});
  return std::atof(out.c_str());
}

// kStripFrames frames spread over the clip, first and last included, side by side.
void makeStrip(const fs::path& clip, const fs::path& strip, int frameWidth) {
  const int frames = std::max(1, static_cast<int>(std::lround(clipSeconds(clip) * kFps)));
  std::string pick;
  for (int i = 0; i < kStripFrames; ++i) {
    // Integer steps from 0 to frames - 1. A 5 second clip has 120 frames, so the picks are 0, 23,
    // 47, 71, 95 and 119.
    const int n = (frames - 1) * i / (kStripFrames - 1);
    // The sum of the eq terms is non-zero just for the picked frames, which is what select passes
    // on. The comma is escaped because a plain one separates filters.
    pick += (i ? "+" : "") + std::string("eq(n\\,") + std::to_string(n) + ")";
  }
  fs::create_directories(strip.parent_path());
  // The picked frames are scaled to one width, with an even height that keeps their shape, and
  // tiled into a single output picture. A failing ffmpeg makes run throw.
  run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", clip.string(), "-vf",
       "select='" + pick + "',scale=" + std::to_string(frameWidth) + ":-2,tile=" + std::to_string(kStripFrames) +
           "x1:padding=6:color=white",
       "-frames:v", "1", "-fps_mode", "passthrough", strip.string()});
}

void heading(cairo_t* cr, const std::string& s, double x, double y, double size = 44) {
  text(cr, s, x, y, size, pal::ink, Align::Left, Weight::Bold);
}

}  // namespace

// A missing picture only leaves a red box on its page, but a clip that ffprobe or ffmpeg cannot
// read throws before the first page is drawn.
void buildContactSheets(const fs::path& pack, const fs::path& out, unsigned jobs) {
  const Story story = readStory(pack / "content.json");
  const fs::path res = pack / "Resources", streaming = pack / "StreamingAssets";
  const fs::path strips = out / "strips";
  fs::create_directories(out);

  // Frame strips of every clip, made first (ffmpeg, in parallel).
  constexpr int kFrameW = 300;
  std::vector<std::function<void()>> tasks;
  std::map<std::string, fs::path> strip;  // clip address -> strip picture
  std::vector<std::string> clips = {respath::homeClip(respath::kHomeClipIntro), respath::homeClip(respath::kHomeClipReturn)};
  for (const auto& scene : story.scenes)
    for (int n = 1; n <= 3; ++n) clips.push_back(respath::subsceneClip(scene.title, n));
  for (std::size_t i = 0; i < clips.size(); ++i) {
    // Every key is entered here before the threads start, so the tasks only look up existing
    // entries and the map needs no lock.
    strip[clips[i]] = strips / ("clip" + std::to_string(i) + ".png");
    // The index is captured by value because the loop moves on before the task runs; the rest is
    // captured by reference and outlives runParallel.
    tasks.push_back([&, i] { makeStrip(streaming / clips[i], strip[clips[i]], kFrameW); });
  }
  runParallel(tasks, jobs);

  // Story pages: two scenes a page, a row a subscene: its black-and-white picture, its poster and
  // its clip's frames.
  const double pw = 560, ph = 252, stripW = kStripFrames * (kFrameW + 6) + 6, rowH = ph + 70;
  const int pageW = static_cast<int>(40 + pw * 2 + 40 + stripW + 40);
  // Five pages of two scenes need at least ten scenes in the story, each with three subscenes.
  for (int page = 0; page < 5; ++page) {
    Canvas c(pageW, static_cast<int>(100 + 6 * rowH + 20));
    cairo_t* cr = c.cr();
    setColor(cr, pal::white);
    cairo_paint(cr);
    heading(cr, "Stories " + std::to_string(page * 2 + 1) + " and " + std::to_string(page * 2 + 2) +
                    ": black-and-white picture, poster, clip frames (first to last)", 40, 64);
    for (int k = 0; k < 6; ++k) {
      // Rows 0 to 2 are the page's first scene and 3 to 5 its second. On page 1, k = 4 gives
      // scenes[3] and subscene number 2.
      const auto& scene = story.scenes[static_cast<std::size_t>(page * 2 + k / 3)];
      const int n = k % 3 + 1;
      const double y = 100 + k * rowH;
      const auto& sub = scene.subscenes[static_cast<std::size_t>(n - 1)];
      text(cr, scene.title + " " + std::to_string(n) + ": \"" + sub.sentence + "\"  (" + sub.activity + ")", 40, y + 40,
           34, pal::inkSoft, Align::Left, Weight::Regular);
      place(cr, res / (respath::subscenePicture(scene.title, n) + ".png"), 40, y + 56, pw, ph);
      place(cr, res / (respath::firstFramePicture(scene.title, n) + ".png"), 60 + pw, y + 56, pw, ph);
      place(cr, strip[respath::subsceneClip(scene.title, n)], 100 + 2 * pw, y + 56, stripW, ph);
    }
    c.save(out / ("stories-" + std::to_string(page + 1) + ".png"), PngKind::Rgb);
  }

  // Per-scene screen pictures: menu thumbnail, end pictures, level-complete picture, spelling pictures.
  {
    const double cell = 190, rowH2 = 230;
    // Room for twelve cells across: the five scene pictures and two for each of three subscenes
    // take eleven.
    Canvas c(static_cast<int>(40 + 12 * (cell + 14) + 40), static_cast<int>(100 + 10 * rowH2 + 20));
    cairo_t* cr = c.cr();
    setColor(cr, pal::white);
    cairo_paint(cr);
    heading(cr, "Per scene: menu, three end pictures, level complete, spelling before and after", 40, 64);
    for (std::size_t s = 0; s < 10; ++s) {
      const auto& scene = story.scenes[s];
      const int S = static_cast<int>(s);
      const double y = 100 + static_cast<double>(s) * rowH2;
      text(cr, scene.title, 40, y + 30, 28, pal::inkSoft, Align::Left, Weight::Regular);
      std::vector<std::string> pics = {respath::menuThumbnail(S), respath::sceneEndPicture(S, 1),
                                       respath::sceneEndPicture(S, 2), respath::sceneEndPicture(S, 3),
                                       respath::levelCompletePicture(S)};
      for (const auto& sub : scene.subscenes) {
        pics.push_back(respath::spellingPicture(scene.title, sub.activity, false));
        pics.push_back(respath::spellingPicture(scene.title, sub.activity, true));
      }
      for (std::size_t i = 0; i < pics.size(); ++i)
        place(cr, res / (pics[i] + ".png"), 40 + static_cast<double>(i) * (cell + 14), y + 40, cell, cell);
    }
    c.save(out / "scene-pictures.png", PngKind::Rgb);
  }

  // Every other picture of the pack, with its path, and the home clips.
  {
    std::set<std::string> shown;
    for (const auto& scene : story.scenes)
      for (int n = 1; n <= 3; ++n) {
        shown.insert(respath::subscenePicture(scene.title, n));
        shown.insert(respath::firstFramePicture(scene.title, n));
      }
    std::vector<std::string> rest;
    for (const auto& e : fs::recursive_directory_iterator(res))
      if (e.is_regular_file() && e.path().extension() == ".png") {
        // The path relative to Resources without its extension has the same form as the respath
        // names, so it can be compared with the set.
        const std::string rel = fs::relative(e.path(), res).replace_extension().string();
        if (!shown.count(rel)) rest.push_back(rel);
      }
    // Directory order is unspecified; sorting keeps the layout the same from run to run.
    std::sort(rest.begin(), rest.end());
    const int cols = 16;
    const double cell = 200, cellH = 250;
    // Rounds up, so 33 pictures take (33 + 15) / 16 = 3 rows.
    const int rows = static_cast<int>((rest.size() + cols - 1) / cols);
    Canvas c(static_cast<int>(40 + cols * (cell + 10) + 30), static_cast<int>(100 + 2 * (ph + 70) + rows * cellH + 40));
    cairo_t* cr = c.cr();
    setColor(cr, pal::white);
    cairo_paint(cr);
    heading(cr, "Home clips, and every other picture of the pack", 40, 64);
    double y = 100;
    for (const auto& [clip, poster] : {std::pair{respath::homeClip(respath::kHomeClipIntro), respath::kHomePosterReverse},
                                       std::pair{respath::homeClip(respath::kHomeClipReturn), respath::kHomePosterPlay}}) {
      text(cr, clip + " and its end picture " + poster, 40, y + 40, 30, pal::inkSoft, Align::Left, Weight::Regular);
      place(cr, strip[clip], 40, y + 56, stripW, ph);
      place(cr, res / (poster + ".png"), 60 + stripW, y + 56, pw, ph);
      y += ph + 70;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
      // Fills row by row: i = 18 lands in column 2 of row 1, at x = 40 + 2 * 210 = 460 and 250
      // below the first row.
      const double x = 40 + static_cast<double>(i % cols) * (cell + 10), yy = y + static_cast<double>(i / cols) * cellH;
      place(cr, res / (rest[i] + ".png"), x, yy, cell, cell - 20);
      // Drops the first folder from the label. Without a slash, npos + 1 wraps to 0 and the whole
      // name stays.
      textInBox(cr, rest[i].substr(rest[i].find('/') + 1), x, yy + cell - 16, cell, 40, 18, pal::inkSoft,
                Weight::Regular);
    }
    c.save(out / "other-pictures.png", PngKind::Rgb);
  }
  fs::remove_all(strips);
}

}  // namespace ag
