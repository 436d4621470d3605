// PNG output of cairo surfaces, with the smallest colour type that keeps the picture.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace ag {

enum class PngKind {
  Rgba,       // colour with transparency
  Rgb,        // opaque colour
  Gray,       // opaque grey levels (black-and-white pictures)
  GrayAlpha,  // grey levels with transparency
};

// Opaque pictures of the pack (under a "Resources" folder) with at least this many pixels (posters,
// backdrops) also get a QOI copy beside the PNG, with the same pixels: the app decodes it several
// times faster.
constexpr long long kQoiCopyMinPixels = 1LL << 20;

// Writes an ARGB32 surface (premultiplied alpha) as PNG (and the QOI copy of a large opaque one).
// Deterministic: no time stamps.
void writePng(const std::filesystem::path& file, cairo_surface_t* surface, PngKind kind);

}  // namespace ag
