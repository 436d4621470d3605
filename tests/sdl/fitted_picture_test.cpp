// Large opaque QOI pictures are decoded straight to the size they are drawn at, a few rows at a
// time: the pixels are exactly those of the whole picture decoded and scaled by SDL's linear
// stretch, for the poster's size and for small, odd and edge sizes; a file that is not an opaque
// QOI picture is refused with its reason.
#include <gtest/gtest.h>

#include <SDL.h>
#include <qoi.h>

#include <random>
#include <string>
#include <vector>

#include "platform/sdl/qoi_picture.h"
#include "platform/sdl/row_scaler.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

using Pixels = std::vector<Uint32>;

Pixels pixelsOf(const SDL_Surface* s) {
  Pixels out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// What the loader did before: the whole picture, then SDL's linear stretch.
Pixels stretchedBySdl(SDL_Surface* whole, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, whole->format->format);
  EXPECT_EQ(SDL_SoftStretchLinear(whole, nullptr, out, nullptr), 0) << SDL_GetError();
  Pixels p = pixelsOf(out);
  SDL_FreeSurface(out);
  return p;
}

std::size_t firstDifference(const Pixels& a, const Pixels& b) {
  if (a.size() != b.size()) return 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size();
}

struct Sizes {
  int fromW, fromH, toW, toH;
};
const Sizes kSizes[] = {
    {3408, 1536, 2396, 1080},  // the home poster in a 1920 x 1080 window
    {160, 120, 100, 75},       {101, 77, 100, 76},  // a pixel less each way
    {64, 48, 1, 1},            {9, 7, 4, 3},       {2, 2, 1, 1},
    {50, 40, 50, 40},          {300, 10, 7, 9},    // the same size; stretched one way only
};

TEST(RowScalerTest, MakesThePixelsOfSdlsLinearStretchFromRowsPushedOneByOne) {
  std::minstd_rand random(7);
  for (const Sizes& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.fromW) + "x" + std::to_string(s.fromH) + " to " + std::to_string(s.toW) + "x" +
                 std::to_string(s.toH));
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, s.fromW, s.fromH, 32, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < s.fromH; ++y)
      for (int x = 0; x < s.fromW; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(whole->pixels) + y * whole->pitch)[x] = static_cast<Uint32>(random()) * 2654435761u;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.toW, s.toH, 32, SDL_PIXELFORMAT_XRGB8888);
    fw::sdl::RowScaler scaler(s.fromW, s.fromH, out);
    for (int y = 0; y < s.fromH; ++y)
      scaler.push(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) + y * whole->pitch));
    EXPECT_TRUE(scaler.done());
    const Pixels ours = pixelsOf(out), sdl = stretchedBySdl(whole, s.toW, s.toH);
    EXPECT_EQ(firstDifference(ours, sdl), sdl.size()) << "the first pixel that differs";
    SDL_FreeSurface(out);
    SDL_FreeSurface(whole);
  }
}

// A QOI file of w x h RGB pixels using every kind of chunk: flat runs, small and larger steps,
// colours seen before, and noise.
std::string qoiPicture(int w, int h, int channels = 3) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * channels);
  std::minstd_rand random(11);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * channels];
      const int band = (y / 16) % 4;
      const auto n = static_cast<unsigned>(random());
      p[0] = static_cast<unsigned char>(band == 0 ? 200 : band == 1 ? x : band == 2 ? (x / 8) * 37 : n);
      p[1] = static_cast<unsigned char>(band == 0 ? 120 : band == 1 ? x + y : band == 2 ? (x / 8) * 11 : n >> 8);
      p[2] = static_cast<unsigned char>(band == 0 ? 40 : band == 1 ? 2 * x : band == 2 ? (x / 8) % 3 * 90 : n >> 16);
      if (channels == 4) p[3] = 255;
    }
  const qoi_desc desc{static_cast<unsigned>(w), static_cast<unsigned>(h), static_cast<unsigned char>(channels), QOI_SRGB};
  int size = 0;
  void* bytes = qoi_encode(px.data(), &desc, &size);
  std::string file(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
  SDL_free(bytes);
  return file;
}

TEST(FittedQoiTest, HoldsThePixelsOfTheWholePictureDecodedAndStretched) {
  TempDir dir;
  const std::string poster = qoiPicture(3408, 1536), small = qoiPicture(97, 65);
  const struct {
    const char* what;
    std::string bytes;
    int w, h;
  } cases[] = {
      {"the poster", poster, 2396, 1080},
      {"a small picture", small, 40, 33},
      {"a stream cut short", poster.substr(0, poster.size() / 3), 1704, 768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir / "p.qoi", c.bytes);
    std::string error;
    SDL_Surface* whole = fw::sdl::loadQoi(dir / "p.qoi", SDL_PIXELFORMAT_XRGB8888, error);
    ASSERT_NE(whole, nullptr) << error;
    SDL_Surface* fitted = fw::sdl::loadQoiFitted(dir / "p.qoi", c.w, c.h, error);
    ASSERT_NE(fitted, nullptr) << error;
    EXPECT_EQ(fitted->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_XRGB8888));
    const Pixels sdl = stretchedBySdl(whole, c.w, c.h);
    EXPECT_EQ(firstDifference(pixelsOf(fitted), sdl), sdl.size()) << "the first pixel that differs";
    SDL_FreeSurface(fitted);
    SDL_FreeSurface(whole);
  }
}

TEST(FittedQoiTest, RefusesWhatIsNotAnOpaqueQoiPictureOfTwoRowsAndColumns) {
  TempDir dir;
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"with an alpha channel", qoiPicture(40, 30, 4), "not an opaque QOI picture"},
      {"a PNG file", "\x89PNG\r\n\x1a\n" + std::string(64, '\0'), "not an opaque QOI picture"},
      {"the header alone", qoiPicture(40, 30).substr(0, 14), "not an opaque QOI picture"},
      {"one row", qoiPicture(40, 1), "cannot be fitted from 40 x 1 to 20 x 1"},
      {"too wide for the scaler", qoiPicture(40000, 2), "cannot be fitted from 40000 x 2 to 20 x 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir / "p.qoi", c.bytes);
    std::string error;
    EXPECT_EQ(fw::sdl::loadQoiFitted(dir / "p.qoi", 20, 1, error), nullptr);
    EXPECT_EQ(error, c.reason);
  }
  std::string error;
  EXPECT_EQ(fw::sdl::loadQoiFitted(dir / "none.qoi", 20, 10, error), nullptr);
  EXPECT_NE(error.find("none.qoi"), std::string::npos) << error;
}

}  // namespace
}  // namespace fwtest
