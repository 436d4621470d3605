// Pictures in the QOI format (lossless, and several times faster to decode than PNG): the pack keeps
// a .qoi copy of each large opaque picture beside its .png, and the loader takes it first.
#pragma once

#include <SDL.h>

#include <string>

namespace fw::sdl {

// The size from the file's header, and its channels (3: opaque, 4: with alpha) when asked; false
// when the file is not a QOI picture.
bool qoiSize(const std::string& file, int& width, int& height, int* channels = nullptr);

// Decodes a QOI picture: one with an alpha channel as RGBA32, an opaque one straight into
// `opaqueFormat` when that is SDL_PIXELFORMAT_XRGB8888 (the usual window format), else as RGB24 (as
// a PNG of the same picture decodes). Null, with the reason in `error`, when it cannot be read.
SDL_Surface* loadQoi(const std::string& file, Uint32 opaqueFormat, std::string& error);

inline constexpr int kMaxFittedQoiSize = 32767;  // the scaler's 16.16 positions, as in SDL's stretch

// Decodes an opaque (three-channel) QOI picture straight to width x height pixels, each no larger
// than the picture's, in SDL_PIXELFORMAT_XRGB8888: the pixels SDL_SoftStretchLinear makes from the
// whole picture decoded, while only two of its rows are held at a time. Null, with the reason in
// `error`, when the file cannot be read, is not an opaque QOI picture, or is smaller than 2 x 2 or
// wider or higher than kMaxFittedQoiSize.
SDL_Surface* loadQoiFitted(const std::string& file, int width, int height, std::string& error);

}  // namespace fw::sdl
