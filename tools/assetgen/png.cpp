/*
 * Writes a cairo surface to disk as a PNG in one of four colour layouts. Each row is read from the
 * surface, its colours are divided by alpha again, and the result is packed into the chosen
 * channels and passed to libpng. For a large opaque colour picture in the pack the same rows are
 * also gathered in memory, and a QOI copy is written from them once the PNG is closed. Failures
 * are thrown as BuildError with the file's name.
 */
#include "png.h"

#include <png.h>

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common.h"

namespace ag {

namespace {

// Undoes cairo's multiplication by alpha, rounding to nearest: c 64 at a 128 gives (16320 + 64) /
// 128 = 128. Alpha 0 has no colour to recover and gives 0; a colour above its alpha is capped at
// 255.
std::uint8_t unpremultiply(std::uint32_t c, std::uint32_t a) {
  if (a == 0) return 0;
  const std::uint32_t v = (c * 255 + a / 2) / a;
  return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

// The QOI copy of an opaque picture: the same bytes as its PNG rows, the whole picture in one buffer.
void writeQoi(const std::filesystem::path& file, const std::vector<png_byte>& rgb, int w, int h) {
  const qoi_desc desc{static_cast<unsigned>(w), static_cast<unsigned>(h), 3, QOI_SRGB};
  int size = 0;
  void* encoded = qoi_encode(rgb.data(), &desc, &size);
  if (!encoded) throw BuildError(file.string() + ": QOI encoding failed");
  FILE* fp = std::fopen(file.c_str(), "wb");
  const bool written = fp && std::fwrite(encoded, 1, static_cast<std::size_t>(size), fp) == static_cast<std::size_t>(size);
  // Freed before the checks so that a throw cannot leak it. In the condition below fclose() comes
  // before the test of `written`, so the file is closed even after a short write.
  std::free(encoded);
  if (!fp || std::fclose(fp) != 0 || !written) throw BuildError(file.string() + ": cannot be written");
}

}  // namespace

void writePng(const std::filesystem::path& file, cairo_surface_t* surface, PngKind kind) {
  // Finishes pending drawing, so the pixel memory read below is up to date.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  // Rows may be padded, so each row's start is found with the stride and not with w * 4.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (file.has_parent_path()) fs::create_directories(file.parent_path());

  int channels = 4;
  int colorType = PNG_COLOR_TYPE_RGBA;
  // Rgb and Gray drop alpha without blending: a half-transparent pixel is written at full strength
  // and a fully transparent one becomes black.
  switch (kind) {
    case PngKind::Rgba: break;
    case PngKind::Rgb: channels = 3; colorType = PNG_COLOR_TYPE_RGB; break;
    case PngKind::Gray: channels = 1; colorType = PNG_COLOR_TYPE_GRAY; break;
    case PngKind::GrayAlpha: channels = 2; colorType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
  }

  FILE* fp = std::fopen(file.c_str(), "wb");
  if (!fp) throw BuildError(file.string() + ": cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    throw BuildError(file.string() + ": PNG encoding failed");
  }
  png_init_io(png, fp);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(w * channels));
  // Looks for a whole path component, so "out/Resources/a.png" counts and "out/MyResources/a.png"
  // does not.
  const bool inPack = std::find(file.begin(), file.end(), std::filesystem::path("Resources")) != file.end();
  // Widened before multiplying so that a huge picture cannot overflow int. The limit is 1,048,576
  // pixels: 1024 by 1024 gets a copy, 1280 by 800 (1,024,000) does not.
  const bool qoiCopy = inPack && kind == PngKind::Rgb && static_cast<long long>(w) * h >= kQoiCopyMinPixels;
  std::vector<png_byte> whole(qoiCopy ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3 : 0);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Cairo stores ARGB32 as whole 32-bit words in native byte order, so shifting finds the
      // channels on any machine.
      const std::uint32_t p = src[x];
      const std::uint32_t a = p >> 24;
      const std::uint8_t r = unpremultiply((p >> 16) & 0xff, a);
      const std::uint8_t g = unpremultiply((p >> 8) & 0xff, a);
      const std::uint8_t b = unpremultiply(p & 0xff, a);
      png_byte* d = &row[static_cast<std::size_t>(x * channels)];
      switch (kind) {
        case PngKind::Rgba: d[0] = r; d[1] = g; d[2] = b; d[3] = static_cast<png_byte>(a); break;
        case PngKind::Rgb: d[0] = r; d[1] = g; d[2] = b; break;
        // The weights add up to 256, so white stays 255 after the shift; pure red gives 255 * 77
        // >> 8 = 76.
        case PngKind::Gray: d[0] = static_cast<png_byte>((r * 77 + g * 150 + b * 29) >> 8); break;
        case PngKind::GrayAlpha:
          d[0] = static_cast<png_byte>((r * 77 + g * 150 + b * 29) >> 8);
          d[1] = static_cast<png_byte>(a);
          break;
      }
    }
    png_write_row(png, row.data());
    if (qoiCopy) std::copy(row.begin(), row.end(), whole.begin() + static_cast<std::ptrdiff_t>(y) * w * 3);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only now, so a full disk can first show up here.
  if (std::fclose(fp) != 0) throw BuildError(file.string() + ": cannot be written");
  if (qoiCopy) writeQoi(std::filesystem::path(file).replace_extension(".qoi"), whole, w, h);
}

}  // namespace ag
