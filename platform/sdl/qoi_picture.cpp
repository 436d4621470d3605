#include "platform/sdl/qoi_picture.h"

#include <array>
#include <cstdint>
#include <fstream>

// The decoded pixels are SDL's to free with the surface.
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#define QOI_MALLOC(size) SDL_malloc(size)
#define QOI_FREE(p) SDL_free(p)
#include <qoi.h>

namespace fw::sdl {

namespace {

constexpr std::size_t kHeaderBytes = 14;  // "qoif", width, height (big-endian), channels, colour space

std::uint32_t bigEndian(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

bool qoiSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, kHeaderBytes> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return false;
  if (h[0] != 'q' || h[1] != 'o' || h[2] != 'i' || h[3] != 'f') return false;
  const std::uint32_t w = bigEndian(&h[4]), hh = bigEndian(&h[8]);
  if (w == 0 || hh == 0 || w > 1u << 30 || hh > 1u << 30) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}

SDL_Surface* loadQoi(const std::string& file, Uint32 opaqueFormat, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  std::size_t size = 0;
  void* bytes = SDL_LoadFile_RW(rw, &size, 1);
  if (!bytes) {
    error = SDL_GetError();
    return nullptr;
  }
  const int fileChannels = size >= kHeaderBytes ? static_cast<unsigned char*>(bytes)[12] : 0;
  const bool intoWindow = fileChannels == 3 && opaqueFormat == SDL_PIXELFORMAT_XRGB8888;
  const int channels = fileChannels == 3 && !intoWindow ? 3 : 4;
  qoi_desc desc{};
  auto* pixels = static_cast<unsigned char*>(qoi_decode(bytes, static_cast<int>(size), &desc, channels));
  SDL_free(bytes);
  if (!pixels) {
    error = "not a QOI picture";
    return nullptr;
  }
  const int w = static_cast<int>(desc.width), h = static_cast<int>(desc.height);
  Uint32 format = channels == 3 ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB24) : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
  if (intoWindow) {
    // R, G, B, A in memory into the packed 0x00RRGGBB of the window, in place.
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    auto* word = reinterpret_cast<std::uint32_t*>(pixels);
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char* p = pixels + i * 4;
      word[i] = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    format = SDL_PIXELFORMAT_XRGB8888;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, channels * 8, w * channels, format);
  if (!s) {
    error = SDL_GetError();
    SDL_free(pixels);
    return nullptr;
  }
  s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // the surface owns the pixels from now on
  return s;
}

}  // namespace fw::sdl
