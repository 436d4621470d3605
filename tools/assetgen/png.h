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

// Writes an ARGB32 surface (premultiplied alpha) as PNG. Deterministic: no time stamps.
void writePng(const std::filesystem::path& file, cairo_surface_t* surface, PngKind kind);

}  // namespace ag
