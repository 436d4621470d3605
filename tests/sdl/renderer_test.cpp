// Drawing the GUI's commands into a software renderer on a memory surface: pictures, sub-rectangles,
// tint, clip, rotation, nine-slice borders, text at the pixel size the matrix gives, and the bars
// around a covered view.
#include <cmath>

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_text.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

using fw::Affine;
using fw::Color;
using fw::DrawCmd;
using fw::DrawKind;
using fw::Rect;

constexpr const char* kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kWhite = 0xffffffff,
                        kBlack = 0x000000ff;

// A software renderer on a 100 x 100 memory surface; declared first, so it goes last.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

struct RendererTest : ::testing::Test {
  TempDir dir;
  Target canvas;
  SDL_Surface* target = canvas.surface;
  SDL_Renderer* renderer = canvas.renderer;
  fw::sdl::SdlLoader loader{renderer, dir.path(), nullptr};
  fw::sdl::SdlText text{renderer, dir.path(), kFont, nullptr};
  fw::sdl::FrameRenderer draw{renderer, text};
  fw::Picture quads;  // 4 x 4: red top left, green top right, blue bottom left, white bottom right

  RendererTest() {
    writePng(dir / "Resources/quads.png", 4, 4, [](int x, int y) {
      return y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
    });
    quads = loader.loadPicture("quads");
    clear(0, 0, 0);
  }
  void clear(Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
  }
  std::uint32_t at(int x, int y) {
    SDL_RenderFlush(renderer);
    return rgbaAt(target, x, y);
  }
  DrawCmd picture(Rect rect, Affine m = Affine::scale({2, 2})) {
    DrawCmd c;
    c.kind = DrawKind::Image;
    c.picture = quads;
    c.rect = rect;
    c.transform = m;
    return c;
  }
  // The box around the pixels darker than mid grey.
  SDL_Rect ink() {
    SDL_RenderFlush(renderer);
    int x0 = 100, y0 = 100, x1 = -1, y1 = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (((rgbaAt(target, x, y) >> 24) & 0xff) < 128) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};

TEST_F(RendererTest, PicturesWholeCutTintedClippedAndTurned) {
  ASSERT_TRUE(quads);
  struct Case {
    const char* name;
    std::function<void(DrawCmd&)> change;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;  // at the quarter centres
  };
  const Case cases[] = {
      {"whole picture, matrix scale 2", nullptr, kRed, kGreen, kBlue, kWhite},
      {"uv bottom-left quarter", [](DrawCmd& c) { c.uv = {0, 0, 0.5f, 0.5f}; }, kBlue, kBlue, kBlue, kBlue},
      {"uv top-right quarter", [](DrawCmd& c) { c.uv = {0.5f, 0.5f, 0.5f, 0.5f}; }, kGreen, kGreen, kGreen, kGreen},
      {"tint", [](DrawCmd& c) { c.color = {1, 0, 0, 1}; }, kRed, kBlack, kBlack, kRed},
      {"clip to the left half", [](DrawCmd& c) { c.clip = {0, 0, 25, 50}; }, kRed, kBlack, kBlue, kBlack},
      {"rotated 180 degrees about the centre",
       [](DrawCmd& c) {
         c.transform = Affine::translate({50, 50}) * Affine::rotate(180) * Affine::translate({-50, -50}) * c.transform;
       },
       kWhite, kBlue, kGreen, kRed},
      {"mirrored by a negative width", [](DrawCmd& c) { c.rect = {50, 0, -50, 50}; }, kGreen, kRed, kWhite, kBlue},
  };
  for (const Case& c : cases) {
    clear(0, 0, 0);
    DrawCmd cmd = picture({0, 0, 50, 50});
    if (c.change) c.change(cmd);
    draw.draw(cmd);
    EXPECT_EQ(at(25, 25), c.topLeft) << c.name;
    EXPECT_EQ(at(75, 25), c.topRight) << c.name;
    EXPECT_EQ(at(25, 75), c.bottomLeft) << c.name;
    EXPECT_EQ(at(75, 75), c.bottomRight) << c.name;
  }
}

TEST_F(RendererTest, HalfAlphaBlendsOverWhatIsThere) {
  DrawCmd cmd = picture({0, 0, 50, 50});
  cmd.color = {1, 1, 1, 0.5f};
  draw.draw(cmd);
  const std::uint32_t p = at(75, 75);  // white at half over black
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2);
}

TEST_F(RendererTest, NineSliceBordersKeepTheirSize) {
  // A 4 x 4 picture with a 1-pixel border drawn 100 wide: the corners stay one design unit (2 px).
  DrawCmd cmd = picture({0, 0, 50, 50});
  cmd.border = {1, 1, 1, 1};
  draw.draw(cmd);
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(99, 0), kGreen);
  EXPECT_EQ(at(0, 99), kBlue);
  EXPECT_EQ(at(99, 99), kWhite);
  // The middle stretches the picture's inner 2 x 2 pixels: its four quarters.
  EXPECT_EQ(at(30, 30), kRed);
  EXPECT_EQ(at(70, 70), kWhite);
}

// At a scale and place that fall between pixels, no seam of the background shows between slices.
TEST_F(RendererTest, NineSliceSlicesMeetWithoutASeam) {
  for (const float scale : {1.37f, 1.5f, 2.21f}) {
    SCOPED_TRACE(scale);
    clear(0, 0, 0);
    DrawCmd cmd = picture({3.3f, 5.7f, 60.1f / scale * 1.37f, 50.3f / scale * 1.37f},
                          Affine::translate({0.4f, 0.3f}) * Affine::scale({scale, scale}));
    cmd.border = {1, 1, 1, 1};
    draw.draw(cmd);
    const fw::Vec2 a = cmd.transform.apply({cmd.rect.x, cmd.rect.y});
    const fw::Vec2 b = cmd.transform.apply({cmd.rect.x + cmd.rect.w, cmd.rect.y + cmd.rect.h});
    int seams = 0;
    for (int y = static_cast<int>(std::ceil(a.y)) + 1; y < static_cast<int>(b.y) - 1; ++y)
      for (int x = static_cast<int>(std::ceil(a.x)) + 1; x < static_cast<int>(b.x) - 1; ++x) seams += at(x, y) == kBlack;
    EXPECT_EQ(seams, 0);
  }
}

DrawCmd textCmd(const std::string& s, Rect rect, fw::TextAnchor anchor, Affine m = {}) {
  DrawCmd c;
  c.kind = DrawKind::Text;
  c.text = s;
  c.rect = rect;
  c.fontSize = 20;
  c.textColor = {0, 0, 0, 1};
  c.alignment = anchor;
  c.transform = m;
  return c;
}

TEST_F(RendererTest, TextIsPlacedByItsAlignment) {
  clear(255, 255, 255);
  draw.draw(textCmd("Hi", {0, 0, 100, 100}, fw::TextAnchor::UpperLeft));
  const SDL_Rect upperLeft = ink();
  ASSERT_GT(upperLeft.w, 0) << "no text drawn";
  EXPECT_LT(upperLeft.x, 10);
  EXPECT_LT(upperLeft.y, 15);

  clear(255, 255, 255);
  draw.draw(textCmd("Hi", {0, 0, 100, 100}, fw::TextAnchor::LowerRight));
  const SDL_Rect lowerRight = ink();
  EXPECT_GT(lowerRight.x + lowerRight.w, 90);
  EXPECT_GT(lowerRight.y + lowerRight.h, 85);

  clear(255, 255, 255);
  draw.draw(textCmd("Hi", {0, 0, 100, 100}, fw::TextAnchor::MiddleCenter));
  const SDL_Rect centre = ink();
  EXPECT_NEAR(centre.x + centre.w / 2.0, 50, 3);
  EXPECT_NEAR(centre.y + centre.h / 2.0, 50, 6);
}

TEST_F(RendererTest, TextIsRenderedAtTheScaledPixelSize) {
  clear(255, 255, 255);
  draw.draw(textCmd("H", {0, 0, 50, 50}, fw::TextAnchor::UpperLeft));
  const int small = ink().h;
  clear(255, 255, 255);
  draw.draw(textCmd("H", {0, 0, 50, 50}, fw::TextAnchor::UpperLeft, Affine::scale({2, 2})));
  const int large = ink().h;
  EXPECT_NEAR(static_cast<double>(large) / small, 2.0, 0.2);
  // Drawn from a glyph run rendered at 40 pixels, not a 20-pixel run stretched.
  const std::size_t runs = text.cachedRuns();
  text.run("", 40, {0, 0, 0, 1}, "H", 0, fw::TextAnchor::UpperLeft);
  EXPECT_EQ(text.cachedRuns(), runs);
}

// A run left unused is dropped after a while however few runs there are (each holds a texture, and
// every scene brings texts of its own); one drawn every frame stays.
TEST_F(RendererTest, GlyphRunsUnusedForTenSecondsOfFramesAreDropped) {
  text.run("", 20, {0, 0, 0, 1}, "once", 0, fw::TextAnchor::UpperLeft);
  for (int frame = 0; frame < 700; ++frame) {
    text.run("", 20, {0, 0, 0, 1}, "always", 0, fw::TextAnchor::UpperLeft);
    text.endFrame();
  }
  EXPECT_EQ(text.cachedRuns(), 1u);
}

TEST_F(RendererTest, TextColourAndWordWrap) {
  clear(255, 255, 255);
  DrawCmd red = textCmd("Hi", {0, 0, 100, 100}, fw::TextAnchor::MiddleCenter);
  red.textColor = {1, 0, 0, 1};
  draw.draw(red);
  bool sawRed = false;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) sawRed = sawRed || rgbaAt(target, x, y) == kRed;
  EXPECT_TRUE(sawRed);

  clear(255, 255, 255);
  DrawCmd wrapped = textCmd("one two three", {0, 0, 40, 100}, fw::TextAnchor::UpperLeft);
  wrapped.wordWrap = true;
  draw.draw(wrapped);
  EXPECT_GT(ink().h, 40) << "three lines expected";
}

TEST_F(RendererTest, TheMeasurerWorksInDesignUnits) {
  const fw::Vec2 hi = text.measure("", 40, "Hi"), hello = text.measure("", 40, "Hello");
  EXPECT_GT(hello.x, hi.x);
  EXPECT_GT(hi.y, 40);  // one line of a 40-unit font, with the font's line gap
  EXPECT_LT(hi.y, 80);
  EXPECT_EQ(text.measure("", 0, "Hi"), text.measure("", 20, "Hi"));
  EXPECT_NEAR(text.measure("", 40, "a\nb").y, 2 * hi.y, hi.y * 0.3);
  EXPECT_EQ(text.measure("Fonts/Missing.ttf", 40, "Hi"), (fw::Vec2{0, 0}));
}

// A frame whose opaque picture covers its view leaves out the clear under it; the bars around the
// view are still cleared, and a frame with no cover is cleared everywhere.
TEST_F(RendererTest, BarsAroundTheViewAreClearedWhenAnOpaquePictureCoversIt) {
  SDL_Texture* green = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
  const Uint32 pixels[4] = {0xff00ff00, 0xff00ff00, 0xff00ff00, 0xff00ff00};
  SDL_UpdateTexture(green, nullptr, pixels, 8);
  auto opaque = std::make_shared<fw::PictureData>();
  opaque->width = opaque->height = 2;
  opaque->region = {0, 0, 2, 2};
  opaque->texture = std::shared_ptr<void>(green, [](void* t) { SDL_DestroyTexture(static_cast<SDL_Texture*>(t)); });
  struct Case {
    const char* name;
    Rect view, picture;  // the picture in the view's pixels
    SDL_Point bar, inView;
    std::uint32_t inViewColour;
  };
  const Case cases[] = {
      {"bars above and below", {0, 20, 100, 60}, {-0.5f, 0, 100.5f, 60}, {50, 10}, {50, 50}, kGreen},
      {"bars left and right", {15, 0, 70, 100}, {-10, -10, 90, 120}, {5, 50}, {50, 50}, kGreen},
      {"a picture short of the view's right edge", {0, 20, 100, 60}, {0, 0, 99.5f, 60}, {50, 90}, {99, 50}, kBlack},
  };
  for (const Case& c : cases) {
    clear(255, 255, 255);
    fw::sdl::Frame f;
    f.view = c.view;
    DrawCmd cmd;
    cmd.kind = DrawKind::Image;
    cmd.picture = opaque;
    cmd.rect = c.picture;
    f.behind.push_back(cmd);
    draw.draw(f);
    EXPECT_EQ(at(c.bar.x, c.bar.y), kBlack) << c.name;
    EXPECT_EQ(at(c.inView.x, c.inView.y), c.inViewColour) << c.name;
  }
}

}  // namespace
}  // namespace fwtest
