// The story pictures: the black-and-white ones are colouring pages (outlines on white, no solid
// dark patches), and every clip is sharp at the display's size and starts on its poster.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fwpack
