// Large opaque pictures get textures at the size they are drawn at: a picture loaded for a small
// window and drawn after the window grew is made again from its file, and then shows exactly what
// the same picture loaded for the larger window shows.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_text.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr int kW = 1280, kH = 960;  // the picture; drawn at half size into a 640 x 480 target

struct Shown {
  std::vector<std::uint32_t> pixels;
  int textureWidth = 0;
};

// Loads the poster for a display of `loadScale`, draws it at half size, lets the loader make what
// was drawn too large again, draws once more and reads the target.
Shown drawAfterLoadingAt(const std::string& pack, float loadScale) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW / 2, kH / 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  Shown out;
  {
    fw::sdl::SdlLoader loader(renderer, pack, nullptr);
    loader.setDisplayScale(loadScale);
    fw::sdl::SdlText text(renderer, pack, kFont, nullptr);
    fw::sdl::FrameRenderer draw(renderer, text);
    fw::sdl::Frame f;
    fw::DrawCmd c;
    c.picture = loader.loadPicture("poster");
    c.rect = {0, 0, kW, kH};
    c.transform = fw::Affine::scale({0.5f, 0.5f});
    f.behind.push_back(c);
    draw.draw(f);
    for (const auto& u : draw.undersized()) loader.grow(*u.picture, u.width, u.height);
    draw.draw(f);
    SDL_RenderFlush(renderer);
    SDL_QueryTexture(static_cast<SDL_Texture*>(c.picture->texture.get()), nullptr, nullptr, &out.textureWidth, nullptr);
    for (int y = 0; y < target->h; ++y)
      for (int x = 0; x < target->w; ++x) out.pixels.push_back(rgbaAt(target, x, y));
    f = {};
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return out;
}

TEST(ScaledPictureTest, APictureLoadedForASmallWindowShowsTheSameOnceTheWindowGrew) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Resources");
  // An opaque picture (no alpha channel) with detail at every pixel.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      auto* p = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 7 + y), p[1] = static_cast<std::uint8_t>((x ^ y) & 0xff), p[2] = static_cast<std::uint8_t>(y * 3);
    }
  ASSERT_EQ(IMG_SavePNG(rgb, (dir / "Resources/poster.png").c_str()), 0);
  SDL_FreeSurface(rgb);

  const Shown opened = drawAfterLoadingAt(dir.path(), 0.5f);
  const Shown grown = drawAfterLoadingAt(dir.path(), 0.25f);
  EXPECT_EQ(opened.textureWidth, kW / 2);  // the texture has the drawn size, not the picture's
  EXPECT_EQ(grown.textureWidth, kW / 2);
  EXPECT_TRUE(opened.pixels == grown.pixels);
}

}  // namespace
}  // namespace fwtest
