// The story pictures: the black-and-white ones are colouring pages (outlines on white, no solid
// dark patches), and every clip is sharp at the display's size and starts on its poster.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/content/resource_paths.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

fw::StoryContent shippedContent() { return fw::loadContent((packDir() / "content.json").string()); }

// The largest square of dark pixels (below mid grey) anywhere in the picture, in pixels.
int largestDarkSquare(const GreyPicture& p) {
  // side[x] of the current row: the side of the largest dark square whose bottom-right corner is x.
  std::vector<int> above(static_cast<std::size_t>(p.width) + 1, 0), row(above.size(), 0);
  int best = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool dark = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] < 128;
      const auto i = static_cast<std::size_t>(x) + 1;
      row[i] = dark ? 1 + std::min({row[i - 1], above[i], above[i - 1]}) : 0;
      best = std::max(best, row[i]);
    }
    std::swap(row, above);
  }
  return best;
}

TEST(PackPictures, BlackAndWhitePicturesAreOutlinesWithoutSolidPatches) {
  for (const auto& scene : shippedContent().scenes)
    for (int n = 1; n <= 3; ++n) {
      const std::string path = respath::subscenePicture(scene.title, n);
      SCOPED_TRACE(path);
      const GreyPicture p = readGrey(resource(path, ".png"));
      ASSERT_GT(p.width, 2000);
      // Lines are about 6 pixels wide at this size and thicken a little where they meet; a dark
      // square of four line widths is a filled shape.
      EXPECT_LT(largestDarkSquare(p), 24);
      std::size_t white = 0;
      for (unsigned char v : p.pixels) white += v > 230;
      EXPECT_GT(static_cast<double>(white) / static_cast<double>(p.pixels.size()), 0.8) << "mostly white paper";
    }
}

// A frame of a clip as RGB pixels at w x h, decoded and scaled by the ffmpeg program: the first
// frame, or the last one.
std::vector<unsigned char> clipFrame(const fs::path& clip, int w, int h, bool last) {
  const std::string command = std::string(FW_FFMPEG) + " -nostdin -v error " + (last ? "-sseof -0.25 " : "") + "-i '" +
                              clip.string() + "' -vf scale=" + std::to_string(w) + ":" + std::to_string(h) +
                              " -f rawvideo -pix_fmt rgb24 " + (last ? "" : "-frames:v 1 ") + "-";
  std::vector<unsigned char> all;
  if (FILE* f = popen(command.c_str(), "r")) {
    unsigned char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) all.insert(all.end(), buf, buf + n);
    pclose(f);
  }
  const auto frame = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
  if (all.size() < frame) return {};
  return last ? std::vector<unsigned char>(all.end() - static_cast<long>(frame), all.end())
              : std::vector<unsigned char>(all.begin(), all.begin() + static_cast<long>(frame));
}

// An RGB picture shrunk to w x h by averaging.
std::vector<unsigned char> shrink(const GreyPicture& p, int w, int h) {
  std::vector<double> sum(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0), count(sum.size(), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t to = (static_cast<std::size_t>(y * h / p.height) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(x * w / p.width)) * 3 + k;
        sum[to] += p.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3 + k];
        count[to] += 1;
      }
  std::vector<unsigned char> out(sum.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<unsigned char>(sum[i] / count[i] + 0.5);
  return out;
}

// The share of pixels whose brightness differs by more than compression makes it: a moved
// character or cloud makes a few percent of them differ by far more. (Brightness, because the
// clip keeps colour at half resolution.)
double shareDifferent(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  auto luma = [](const std::vector<unsigned char>& p, std::size_t i) {
    return 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
  };
  std::size_t n = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3) n += std::fabs(luma(a, i) - luma(b, i)) > 24;
  return static_cast<double>(n) / static_cast<double>(a.size() / 3);
}

TEST(PackPictures, ClipsAreFullSizeOutlastTheirSentenceAndStartAndEndOnTheirPoster) {
  constexpr int kW = 256, kH = 115;
  for (const auto& scene : shippedContent().scenes)
    for (int n = 1; n <= 3; ++n) {
      const fs::path clip = packDir() / "StreamingAssets" / respath::subsceneClip(scene.title, n);
      SCOPED_TRACE(clip.string());
      const Mp4Info info = mp4Info(clip);
      EXPECT_GE(info.width, 2048);
      const double sentence = decodeOgg(resource(respath::phraseSound(respath::phraseName(scene.title, n)), ".ogg")).seconds();
      EXPECT_GE(info.seconds, sentence);
      const auto poster = shrink(readRgb(resource(respath::firstFramePicture(scene.title, n), ".png")), kW, kH);
      for (const bool last : {false, true}) {
        const auto frame = clipFrame(clip, kW, kH, last);
        ASSERT_EQ(frame.size(), poster.size()) << (last ? "last frame" : "first frame");
        EXPECT_LT(shareDifferent(frame, poster), 0.002) << (last ? "last frame" : "first frame");
      }
    }
}

}  // namespace
}  // namespace fwpack
