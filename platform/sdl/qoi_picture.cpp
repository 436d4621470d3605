/*
 * Reads QOI pictures into SDL surfaces in two ways. loadQoi decodes the whole picture with the qoi
 * library and hands the pixel memory to the surface. loadQoiFitted runs its own decoder, QoiRows,
 * one row at a time into a RowScaler, so the full-size picture is never held decoded. Both load
 * the complete compressed file first, while qoiSize reads just the header.
 */
#include "platform/sdl/qoi_picture.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>

#include "platform/sdl/row_scaler.h"

// The decoded pixels are SDL's to free with the surface.
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#define QOI_MALLOC(size) SDL_malloc(size)
#define QOI_FREE(p) SDL_free(p)
#include <qoi.h>

namespace fw::sdl {

namespace {

constexpr std::size_t kHeaderBytes = 14;  // "qoif", width, height (big-endian), channels, colour space

// The bytes 00 00 04 00 give 1024. The casts come before the shifts because a byte of 128 or more,
// promoted to int, would not fit when shifted by 24.
std::uint32_t bigEndian(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// The pixels of a QOI picture a row at a time, each as 0x00RRGGBB, decoded exactly as qoi_decode()
// decodes the whole: a stream of operations on the previous pixel, a run, or one of 64 recent ones.
class QoiRows {
 public:
  // Leaving the padding out of end_ is what makes unchecked operand reads possible: an operation
  // starting at the last byte before end_ reads at most four more bytes, all within the eight of
  // padding.
  QoiRows(const unsigned char* bytes, std::size_t size) : bytes_(bytes), end_(size >= kPaddingBytes ? size - kPaddingBytes : 0) {}
  // Rows must be read in order, since the position, the previous pixel, the recent pixels and an
  // unfinished run carry over from one call to the next.
  void read(Uint32* row, int width) {
    for (int x = 0; x < width; ++x) {
      if (run_ > 0) {
        --run_;
      } else if (at_ < end_) {
        const unsigned op = bytes_[at_++];
        // The two full-byte codes are tested first because their top bits are also those of a run.
        if (op == 0xfe) {  // RGB
          px_[0] = bytes_[at_], px_[1] = bytes_[at_ + 1], px_[2] = bytes_[at_ + 2];
          at_ += 3;
        } else if (op == 0xff) {  // RGBA
          px_[0] = bytes_[at_], px_[1] = bytes_[at_ + 1], px_[2] = bytes_[at_ + 2], px_[3] = bytes_[at_ + 3];
          at_ += 4;
        } else if ((op & 0xc0) == 0x00) {  // INDEX
          // The top two bits are zero, so the byte itself is the slot, 0 to 63.
          px_ = index_[op];
        } else if ((op & 0xc0) == 0x40) {  // DIFF
          // Each two-bit field holds a change of -2 to 1, and the cast wraps it modulo 256: a red
          // of 0 with a field of 1 becomes 255.
          px_[0] = static_cast<unsigned char>(px_[0] + ((op >> 4) & 3) - 2);
          px_[1] = static_cast<unsigned char>(px_[1] + ((op >> 2) & 3) - 2);
          px_[2] = static_cast<unsigned char>(px_[2] + (op & 3) - 2);
        } else if ((op & 0xc0) == 0x80) {  // LUMA
          const unsigned next = bytes_[at_++];
          // Red and blue are coded relative to the change in green. For op 0xa5 and next 0x9c,
          // green changes by 37 - 32 = 5, red by 5 - 8 + 9 = 6 and blue by 5 - 8 + 12 = 9.
          const int green = static_cast<int>(op & 0x3f) - 32;
          px_[0] = static_cast<unsigned char>(px_[0] + green - 8 + static_cast<int>((next >> 4) & 0x0f));
          px_[1] = static_cast<unsigned char>(px_[1] + green);
          px_[2] = static_cast<unsigned char>(px_[2] + green - 8 + static_cast<int>(next & 0x0f));
        } else {  // RUN
          // Counts the pixels still to come after this one, so 0xc3 produces four equal pixels in
          // all.
          run_ = op & 0x3f;
        }
        // The slot depends on all four channels, alpha included: opaque black gives 255 * 11 % 64
        // = 53. A different formula would make later INDEX operations fetch wrong colours.
        index_[(px_[0] * 3 + px_[1] * 5 + px_[2] * 7 + px_[3] * 11) % 64] = px_;
      }
      row[x] = static_cast<Uint32>(px_[0]) << 16 | static_cast<Uint32>(px_[1]) << 8 | px_[2];
    }
  }

 private:
  static constexpr std::size_t kPaddingBytes = 8;  // seven 0 bytes and a 1 end the stream
  const unsigned char* bytes_;
  std::size_t end_;
  std::size_t at_ = kHeaderBytes;
  unsigned run_ = 0;
  std::array<unsigned char, 4> px_{0, 0, 0, 255};
  std::array<std::array<unsigned char, 4>, 64> index_{};
};

// The limit of 2^30 keeps both sizes within int. On failure the outputs are left as they were.
bool readHeader(const unsigned char* h, std::size_t size, int& width, int& height, int* channels) {
  if (size < kHeaderBytes || h[0] != 'q' || h[1] != 'o' || h[2] != 'i' || h[3] != 'f') return false;
  const std::uint32_t w = bigEndian(&h[4]), hh = bigEndian(&h[8]);
  if (w == 0 || hh == 0 || w > 1u << 30 || hh > 1u << 30) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  if (channels) *channels = h[12];
  return true;
}

}  // namespace

bool qoiSize(const std::string& file, int& width, int& height, int* channels) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, kHeaderBytes> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return false;
  return readHeader(h.data(), h.size(), width, height, channels);
}

SDL_Surface* loadQoi(const std::string& file, Uint32 opaqueFormat, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  std::size_t size = 0;
  // The final 1 makes SDL close the stream, also when loading fails.
  void* bytes = SDL_LoadFile_RW(rw, &size, 1);
  if (!bytes) {
    error = SDL_GetError();
    return nullptr;
  }
  const int fileChannels = size >= kHeaderBytes ? static_cast<unsigned char*>(bytes)[12] : 0;
  // An opaque picture meant for the window is decoded to four bytes a pixel, so that it can be
  // repacked without a second buffer.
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
    // A pixel's bytes are read before its word overwrites them: 10 20 30 ff in memory becomes
    // 0x00102030.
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
  // SDL marks caller-supplied pixels as not its own. Clearing the flag makes SDL_FreeSurface
  // release them, which works because they came from SDL_malloc; before this point they must be
  // freed by hand.
  s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // the surface owns the pixels from now on
  return s;
}

SDL_Surface* loadQoiFitted(const std::string& file, int width, int height, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  std::size_t size = 0;
  std::unique_ptr<void, decltype(&SDL_free)> bytes(SDL_LoadFile_RW(rw, &size, 1), SDL_free);
  if (!bytes) {
    error = SDL_GetError();
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  const auto* data = static_cast<const unsigned char*>(bytes.get());
  if (size < kHeaderBytes + 8 || !readHeader(data, size, w, h, &channels) || channels != 3) {
    error = "not an opaque QOI picture";
    return nullptr;
  }
  if (w < 2 || h < 2 || w > kMaxFittedQoiSize || h > kMaxFittedQoiSize || width < 1 || height < 1 || width > w || height > h) {
    error = "cannot be fitted from " + std::to_string(w) + " x " + std::to_string(h) + " to " + std::to_string(width) +
            " x " + std::to_string(height);
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!out) {
    error = SDL_GetError();
    return nullptr;
  }
  // A stream cut short repeats its last pixel, as qoi_decode() does.
  QoiRows rows(data, size);
  RowScaler scaler(w, h, out);
  // Decoding stops as soon as the output is full, so trailing picture rows may never be read. The
  // slot has to be fetched anew for each row because nextRow() alternates between two.
  for (int y = 0; y < h && !scaler.done(); ++y) {
    Uint32* row = scaler.nextRow();
    rows.read(row, w);
    scaler.push(row);
  }
  return out;
}

}  // namespace fw::sdl
