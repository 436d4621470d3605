// The outlines of the shipped pack: every subscene's activity word is a drawn object of its
// picture, with its outline, and the outline lies on what the black-and-white picture draws.
#include <gtest/gtest.h>

#include "app/content/activity_outline.h"
#include "app/content/content_check.h"
#include "app/content/resource_paths.h"
#include "app/scene/scene_state.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

fw::StoryContent shippedContent() { return fw::loadContent((packDir() / "content.json").string()); }

// The share of ink (pixels below mid grey) in a design-unit rectangle of a subscene picture, which
// spans the scene picture's rectangle.
double inkShare(const GreyPicture& p, const fw::Rect& r) {
  const fw::Rect P = scenePictureRect(ScenePlayState{}.centerAllign, fw::kDesignSize);
  const double k = p.width / static_cast<double>(P.w);
  const int x0 = static_cast<int>((r.x - P.x) * k), x1 = static_cast<int>((r.x + r.w - P.x) * k);
  const int y0 = static_cast<int>(r.y * k), y1 = static_cast<int>((r.y + r.h) * k);
  long ink = 0, all = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x, ++all)
      ink += p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] < 128;
  return all ? static_cast<double>(ink) / static_cast<double>(all) : 0;
}

TEST(PackOutlines, EverySubsceneHasTheOutlineOfItsActivityObject) {
  ActivityOutlines outlines;
  EXPECT_EQ(checkActivityOutlines(shippedContent(), (packDir() / "Resources").string(), outlines), std::nullopt);
}

TEST(PackOutlines, EachOutlineLiesOnTheDrawnObjectWithAFingersMargin) {
  const fw::StoryContent content = shippedContent();
  ActivityOutlines outlines;
  ASSERT_EQ(checkActivityOutlines(content, (packDir() / "Resources").string(), outlines), std::nullopt);
  for (std::size_t s = 0; s < 10; ++s)
    for (int n = 1; n <= 3; ++n) {
      const std::string path = respath::subscenePicture(content.scenes[s].title, n);
      SCOPED_TRACE(path + " \"" + content.scenes[s].subscenes[static_cast<std::size_t>(n - 1)].activity + "\"");
      const GreyPicture p = readGrey(resource(path, ".png"));
      ASSERT_GT(p.width, 0);
      for (const fw::Rect& part : outlines[s][static_cast<std::size_t>(n - 1)].parts) {
        // The margin itself may be blank; the object inside it is drawn, and its lines reach the
        // inner edge of the margin on every side (the outline is not far bigger than the object).
        const fw::Rect inner{part.x + 60, part.y + 60, part.w - 120, part.h - 120};
        EXPECT_GT(inkShare(p, inner), 0.02) << part.x << ", " << part.y;
        for (const fw::Rect& edge : {fw::Rect{inner.x, inner.y, 12, inner.h}, fw::Rect{inner.x + inner.w - 12, inner.y, 12, inner.h},
                                     fw::Rect{inner.x, inner.y, inner.w, 12}, fw::Rect{inner.x, inner.y + inner.h - 12, inner.w, 12}})
          EXPECT_GT(inkShare(p, edge), 0.0) << "no line near the edge of part " << part.x << ", " << part.y << ", " << part.w
                                            << ", " << part.h;
      }
    }
}

}  // namespace
}  // namespace fwpack
