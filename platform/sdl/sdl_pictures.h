// Pictures and sheets on SDL2_image: pictures from <pack>/Resources/<path>.qoi (or .png, .jpg, .jpeg)
// into textures of the renderer, with their alpha bytes kept for the alpha hit test; sheets from
// <path>.png with <path>.json, a list of {"name", "x", "y", "w", "h"} (pixels, origin top left), whose
// sub-pictures share one texture and are named <path>/<name>. A picture larger than the renderer's
// largest texture or than kMaxPicturePixels, or one whose size its header does not give
// (picture_header.h), is refused from its header, whichever copy of it is read, before it is
// decoded. A missing picture, one refused or one that cannot be decoded is nothing, logged once per
// path. A large opaque picture (a poster, a backdrop) gets a texture at the size it is drawn at, from
// the display scale: the picture keeps its size in pixels, the texture is smaller and marked as
// scaled (scaledTexture()), and grow() makes it again, from its file, when the window has grown and
// it is drawn larger.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace fw::sdl {

// Loads pictures and sheets, decodes ahead the pictures asked for early, and keeps the textures of
// large opaque pictures at the size they are drawn at.
class PictureLoader {
 public:
  using Log = std::function<void(const std::string&)>;
  // 128 MiB decoded; the pack's largest picture has 12.4 million pixels.
  static constexpr long long kMaxPicturePixels = 8192LL * 4096;
  // renderer null: pictures keep size and alpha but have no texture (tests of the hit test data).
  PictureLoader(SDL_Renderer* renderer, const std::string& packDir, Log log);
  ~PictureLoader();  // pictures decoded ahead and never asked for are freed
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  Picture loadPicture(const std::string& path);
  // A picture that may be absent by design: its absence is not reported.
  Picture loadOptionalPicture(const std::string& path);
  // A decoded picture: its pixels, and its own size, which differs when it has already been
  // fitted to the display scale (a large opaque picture).
  struct Decoded {
    SDL_Surface* surface = nullptr;
    int width = 0, height = 0;
    bool fitted = false;
  };
  // A picture file decoding on a worker thread before there is a loader (while the window opens),
  // for prefetch() to take over; no file when the path has none or its picture is too large. What
  // is not taken over is freed with it.
  struct EarlyPicture {
    std::string file;
    std::future<Decoded> pixels;
    EarlyPicture() = default;
    EarlyPicture(EarlyPicture&&) = default;
    EarlyPicture& operator=(EarlyPicture&&) = default;
    ~EarlyPicture();
  };
  // `scale`: the display scale the window is expected to have, which a large opaque picture is
  // fitted to; 0 when it is not known (then decoded whole, and fitted by prefetch()).
  static EarlyPicture decodeEarly(const std::string& packDir, const std::string& path, float scale);
  // Starts decoding a picture's file on a worker thread (one that exists and is not too large), and
  // fitting it to the display scale when it is large and opaque, so that loadPicture() later finds
  // its pixels ready and only makes the texture (on this thread). `early` is the same file's
  // decoding started by decodeEarly().
  void prefetch(const std::string& path, EarlyPicture early = {});
  std::vector<Picture> loadSheet(const std::string& path);

  // The file the loader reads for a picture path under a pack's Resources folder (given with its
  // trailing slash), the QOI copy first; "" when there is none.
  static std::string pictureFileUnder(const std::string& resources, const std::string& path);

  // Display pixels per picture pixel of the pictures loaded from now on (the view's height over the
  // design height); large opaque pictures get textures of that scale.
  void setDisplayScale(float scale) { displayScale_ = scale; }
  // Makes the texture of a scaled picture again at the size it was drawn at (display pixels, at
  // most the picture's) when that is larger than the texture; true when it did.
  bool grow(const PictureData& picture, int drawnWidth, int drawnHeight);
  // A scaled picture's texture is released once it has not been drawn for kUndrawnSeconds, and made
  // again, at the same size and so with the same pixels, before it is drawn next. drawing() tells
  // that the frame about to be drawn holds the picture (now: seconds on any steady clock), and
  // makes its texture again if need be; releaseUndrawn() lets go of the others' textures.
  void drawing(const PictureData& picture, double now);
  void releaseUndrawn(double now);
  static constexpr double kUndrawnSeconds = 1;
  // Pictures with at least this many pixels and no transparency get textures of the display scale.
  static constexpr long long kScaledPictureMinPixels = 1LL << 20;

 private:
  // Decodes a picture file into RGBA32, or keeps the file's own format when it has no transparency;
  // no surface (and a log line) when it is too large or cannot be decoded.
  // `fit`: a large opaque picture is fitted to the display scale (a picture, not a sheet).
  Decoded decode(const std::string& file, const std::string& path, bool fit);
  // The file's pixels as decoded (a QOI picture straight into the window's format when opaque),
  // taken from prefetch() when it decoded the file.
  Decoded readPicture(const std::string& file, bool fit, std::string& error);
  // The size a large opaque picture's texture has at the display scale.
  int fittedSize(int size) const { return fittedSize(size, displayScale_); }
  static int fittedSize(int size, float scale) { return static_cast<int>(static_cast<float>(size) * scale); }
  // The size a fitted picture's pixels have: the display scale's, never larger than the picture's.
  int fittedTo(int size) const { return std::clamp(fittedSize(size), 1, size); }
  // The pixels of `file` as readPictureFile() decodes them, a large opaque picture fitted to w x h
  // in `format` (see shrink()); an opaque QOI picture into the usual window format is decoded
  // straight to that size, so that it is never whole in memory.
  static Decoded decodeFitting(const std::string& file, Uint32 format, int w, int h, std::string& error);
  Uint32 windowPixelFormat() const;
  // The picture's size from its file's header; false when the header cannot be read.
  static bool headerSize(const std::string& file, int& w, int& h);
  bool tooLarge(int w, int h) const;
  // The decoded surface of a large opaque picture, replaced by one of w x h pixels (when smaller),
  // scaled the way the software renderer scales a picture it draws.
  static SDL_Surface* shrink(SDL_Surface* surface, int w, int h);
  // An opaque surface, replaced by one in the window's pixel format when that has four bytes and
  // no alpha: the software renderer then scales it straight into the window.
  SDL_Surface* windowFormat(SDL_Surface* surface) const { return toFormat(surface, windowPixelFormat()); }
  static SDL_Surface* toFormat(SDL_Surface* surface, Uint32 format);
  // Whether a picture gets a texture of the display scale rather than of its own size.
  bool scaledPicture(const SDL_Surface* surface) const;
  // The file of a picture path, the pack's QOI copy first; "" when there is none.
  std::string pictureFile(const std::string& path) const { return pictureFileUnder(resources_, path); }
  // The picture file for a path, or "" (and a log line) when there is none.
  std::string findPicture(const std::string& path);
  // Logs the line once for the path, however often the path is loaded again.
  void logOnce(const std::string& path, const std::string& line);
  std::shared_ptr<void> upload(SDL_Surface* surface);
  struct Scaled;
  // Makes a scaled picture's texture again from its file at w x h (at most the picture's size).
  bool remake(Scaled& s, PictureData& picture, int w, int h);

  SDL_Renderer* renderer_;
  std::string resources_;
  Log log_;
  int maxTextureWidth_ = 0, maxTextureHeight_ = 0;  // 0: no limit
  std::set<std::string> reported_;                  // pictures whose fault is logged
  float displayScale_ = 1;
  struct Scaled {
    std::weak_ptr<PictureData> picture;
    std::string file;
    int width, height;  // the texture's
    double lastDrawn;   // when drawing() last saw it
  };
  double lastDrawn_ = 0;  // the time of the last drawing() call: a new picture counts as drawn then
  std::vector<Scaled> scaled_;  // pictures whose textures are smaller than they are
  struct Prefetched {
    Decoded decoded;
    std::string error;
  };
  std::map<std::string, std::future<Prefetched>> prefetched_;  // by file
};

// Whether a texture is a scaled picture's: its size over the picture's is its scale.
bool scaledTexture(SDL_Texture* texture);
void markScaled(SDL_Texture* texture);

// Alpha bytes (rows top to bottom) of a region of an RGBA32 surface; empty when all are opaque or
// the surface has another format (one without transparency).
std::vector<std::uint8_t> alphaBytes(SDL_Surface* rgba, const SDL_Rect& region);

}  // namespace fw::sdl
