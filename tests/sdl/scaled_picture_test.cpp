// Large opaque pictures get textures at the size they are drawn at: a picture loaded for a small
// window and drawn after the window grew is made again from its file, and then shows exactly what
// the same picture loaded for the larger window shows; its QOI copy, and its file decoded ahead on a
// worker thread, show what its PNG shows; one
// out of sight gives its texture back and shows the same once seen again; the home screen opened
// small and then grown shows what it shows opened at the larger size.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <qoi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr int kW = 1280, kH = 960;  // the picture; drawn at half size into a 640 x 480 target

struct Shown {
  std::vector<std::uint32_t> pixels;
  int textureWidth = 0;
  int loadedWidth = 0;  // the texture's before it was first drawn
};

// Loads the poster for a display of `loadScale` (decoded ahead on a worker thread for a display of
// `prefetchScale` first, unless 0), draws it at half size, lets the loader make what was drawn too
// large again, draws once more and reads the target.
Shown drawAfterLoadingAt(const std::string& pack, float loadScale, float prefetchScale = 0) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW / 2, kH / 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  Shown out;
  {
    fw::sdl::SdlLoader loader(renderer, pack, nullptr);
    if (prefetchScale > 0) {
      loader.setDisplayScale(prefetchScale);
      loader.prefetch("poster");
    }
    loader.setDisplayScale(loadScale);
    fw::sdl::SdlText text(renderer, pack, kFont, nullptr);
    fw::sdl::FrameRenderer draw(renderer, text);
    fw::sdl::Frame f;
    fw::DrawCmd c;
    c.picture = loader.loadPicture("poster");
    SDL_QueryTexture(static_cast<SDL_Texture*>(c.picture->texture.get()), nullptr, nullptr, &out.loadedWidth, nullptr);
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

// An opaque picture (no alpha channel) of kW x kH with detail at every pixel, as PNG and, when
// asked, with the QOI copy the pack keeps beside it.
void writePoster(const std::string& file, bool qoiCopy, int w = kW, int h = kH) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 7 + y), p[1] = static_cast<std::uint8_t>((x ^ y) & 0xff), p[2] = static_cast<std::uint8_t>(y * 3);
    }
  ASSERT_EQ(IMG_SavePNG(rgb, (file + ".png").c_str()), 0);
  if (qoiCopy) {
    const qoi_desc desc{static_cast<unsigned>(w), static_cast<unsigned>(h), 3, QOI_SRGB};
    int size = 0;
    void* bytes = qoi_encode(rgb->pixels, &desc, &size);  // rows without padding: w * 3 is the pitch
    ASSERT_NE(bytes, nullptr);
    writeFile(file + ".qoi", std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)));
    SDL_free(bytes);
  }
  SDL_FreeSurface(rgb);
}

TEST(ScaledPictureTest, APictureLoadedForASmallWindowShowsTheSameOnceTheWindowGrew) {
  std::vector<std::uint32_t> fromPng;
  for (const bool qoiCopy : {false, true}) {
    SCOPED_TRACE(qoiCopy ? "QOI copy beside the PNG" : "PNG only");
    TempDir dir;
    writePoster(dir / "Resources/poster", qoiCopy);
    const Shown opened = drawAfterLoadingAt(dir.path(), 0.5f);
    const Shown grown = drawAfterLoadingAt(dir.path(), 0.25f);
    EXPECT_EQ(opened.textureWidth, kW / 2);  // the texture has the drawn size, not the picture's
    EXPECT_EQ(grown.textureWidth, kW / 2);
    EXPECT_TRUE(opened.pixels == grown.pixels);
    if (!qoiCopy) fromPng = opened.pixels;
    else EXPECT_TRUE(opened.pixels == fromPng) << "the QOI copy shows what the PNG shows";
    EXPECT_TRUE(drawAfterLoadingAt(dir.path(), 0.5f, 0.5f).pixels == opened.pixels) << "decoded ahead on a worker thread";
    const Shown ahead = drawAfterLoadingAt(dir.path(), 0.5f, 0.25f);
    EXPECT_EQ(ahead.loadedWidth, kW / 2) << "decoded ahead for a display that has grown since";
    EXPECT_TRUE(ahead.pixels == opened.pixels) << "decoded ahead for a display that has grown since";
  }
}

// The poster decoding while the window opens is fitted to the size the window asks for; a window
// that gets another size has it fitted again, and every way shows the same pixels.
TEST(ScaledPictureTest, APosterFittedAheadForAnotherWindowSizeIsFittedAgain) {
  TempDir dir;
  writePoster(dir / "Resources/poster", true);
  fw::sdl::SdlContext context(true);
  fw::sdl::SdlWindow window(fw::sdl::WindowOptions{"poster", kW / 2, kH / 2, false, true, true, std::nullopt});
  SDL_Renderer* renderer = window.renderer();
  fw::sdl::SdlText text(renderer, dir.path(), kFont, nullptr);
  fw::sdl::FrameRenderer draw(renderer, text);
  std::vector<std::uint32_t> first;
  for (const float expected : {0.0f, 0.5f, 0.25f, 1.0f}) {  // unknown, right, too small, too large
    SCOPED_TRACE(expected);
    fw::sdl::SdlLoader loader(renderer, dir.path(), nullptr);
    loader.setDisplayScale(0.5f);
    loader.prefetch("poster", fw::sdl::SdlLoader::decodeEarly(dir.path(), "poster", expected));
    fw::sdl::Frame f;
    fw::DrawCmd c;
    c.picture = loader.loadPicture("poster");
    ASSERT_TRUE(c.picture);
    int w = 0;
    SDL_QueryTexture(static_cast<SDL_Texture*>(c.picture->texture.get()), nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(w, kW / 2);
    c.rect = {0, 0, kW, kH};
    c.transform = fw::Affine::scale({0.5f, 0.5f});
    f.behind.push_back(c);
    draw.draw(f);
    std::vector<std::uint32_t> shot(static_cast<std::size_t>(kW / 2) * (kH / 2));
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.data(), kW / 2 * 4), 0);
    if (first.empty()) first = shot;
    EXPECT_TRUE(shot == first);
  }
}

// A picture decoded ahead is taken as it is, not decoded again, also when the display is larger
// than the picture (its pixels then keep the picture's own size): its file is spoilt by then.
TEST(ScaledPictureTest, APictureDecodedAheadIsTakenAsItIsAtAnyDisplayScale) {
  fw::sdl::SdlContext context(true);
  fw::sdl::SdlWindow window(fw::sdl::WindowOptions{"poster", kW / 2, kH / 2, false, true, true, std::nullopt});
  for (const float scale : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    TempDir dir;
    writePoster(dir / "Resources/poster", true);
    fw::sdl::SdlLoader loader(window.renderer(), dir.path(), nullptr);
    loader.setDisplayScale(scale);
    loader.prefetch("poster", fw::sdl::SdlLoader::decodeEarly(dir.path(), "poster", scale));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // far longer than the decoding takes
    writeFile(dir / "Resources/poster.qoi", "not a picture");
    const fw::Picture p = loader.loadPicture("poster");
    ASSERT_TRUE(p) << "decoded again";
    int w = 0;
    SDL_QueryTexture(static_cast<SDL_Texture*>(p->texture.get()), nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(w, std::min(kW, static_cast<int>(kW * scale)));
  }
}

// A large picture out of sight for a second gives its texture back, and has it again, with the same
// pixels, once it is drawn again; one drawn all along keeps its texture.
TEST(ScaledPictureTest, APictureOutOfSightGivesItsTextureBackAndShowsTheSameWhenSeenAgain) {
  TempDir dir;
  writePoster(dir / "Resources/poster", true);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW / 2, kH / 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    fw::sdl::SdlLoader loader(renderer, dir.path(), nullptr);
    loader.setDisplayScale(0.5f);
    fw::sdl::SdlText text(renderer, dir.path(), kFont, nullptr);
    fw::sdl::FrameRenderer draw(renderer, text);
    const fw::Picture poster = loader.loadPicture("poster");
    ASSERT_TRUE(poster && poster->texture);
    auto shown = [&] {
      fw::sdl::Frame f;
      fw::DrawCmd c;
      c.picture = poster;
      c.rect = {0, 0, kW, kH};
      c.transform = fw::Affine::scale({0.5f, 0.5f});
      f.behind.push_back(c);
      draw.draw(f);
      SDL_RenderFlush(renderer);
      std::vector<std::uint32_t> pixels;
      for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x) pixels.push_back(rgbaAt(target, x, y));
      return pixels;
    };
    loader.drawing(*poster, 10);
    const std::vector<std::uint32_t> before = shown();
    loader.releaseUndrawn(10.5);
    EXPECT_TRUE(poster->texture) << "drawn half a second ago";
    loader.releaseUndrawn(11);
    EXPECT_FALSE(poster->texture) << "not drawn for a second";
    loader.drawing(*poster, 12);
    ASSERT_TRUE(poster->texture);
    int w = 0;
    SDL_QueryTexture(static_cast<SDL_Texture*>(poster->texture.get()), nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(w, kW / 2);
    EXPECT_TRUE(shown() == before);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// The home screen's first frame (its poster) in a window opened at 320 x 240 and grown to 640 x 480,
// in one opened at 640 x 480, and in one whose scene and poster were read while the window opened.
TEST(ScaledPictureTest, TheHomeScreenShowsTheSameBeforeAndAfterTheWindowGrew) {
  TempDir dir;
  TestPack().write(dir / "pack");
  // Of the home screen's shape, so that in the 640 x 480 window its texture is as large as it is drawn.
  writePoster(dir / "pack/Resources/UI/home/homeReverse", true, 2048, 1536);
  auto firstFrame = [&](int w, int h, bool grow, const std::string& shot, bool readAhead = false) {
    fw::sdl::BackendOptions o;
    o.packDir = dir / "pack";
    o.dataDir = dir / "data";
    o.width = w;
    o.height = h;
    o.scripted = true;
    o.fixedStep = 1.0 / 60;
    if (readAhead) o.sceneFile = dir / "pack/scene.json";
    fw::sdl::SdlPlatform p(o);
    p.useSettings({});
    p.loadScene(dir / "pack/scene.json");
    auto frame = [&] {
      std::vector<fw::GuiEvent> events;
      p.pollEvents();
      p.prepareFrame(events);
      p.render();
    };
    frame();
    if (grow) {
      SDL_Window* window = nullptr;  // the platform's, the only one open
      for (Uint32 id = 1; !window && id < 64; ++id) window = SDL_GetWindowFromID(id);
      ASSERT_NE(window, nullptr);
      SDL_SetWindowSize(window, 640, 480);
      for (int i = 0; i < 3; ++i) frame();  // the resize, then the poster made again at its new size
    }
    std::string error;
    EXPECT_TRUE(p.saveScreenshot(dir / shot, error)) << error;
  };
  firstFrame(320, 240, true, "grown.png");
  firstFrame(640, 480, false, "opened.png");
  firstFrame(640, 480, false, "ahead.png", true);
  const Image opened(dir / "opened.png");
  ASSERT_TRUE(opened.ok());
  ASSERT_EQ(opened.width(), 640);
  for (const char* shot : {"grown.png", "ahead.png"}) {
    SCOPED_TRACE(shot);
    const Image other(dir / shot);
    ASSERT_TRUE(other.ok());
    ASSERT_EQ(other.width(), 640);
    int differ = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) differ += other.at(x, y) != opened.at(x, y);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace fwtest
