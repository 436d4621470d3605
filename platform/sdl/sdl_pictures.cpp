// Index of this file:
// [SECTION] Pixels: alpha bytes, shrinking, pixel formats
// [SECTION] Finding picture files
// [SECTION] Decoding, refusing and fitting
// [SECTION] Early decoding and prefetch
// [SECTION] Pictures and their textures
// [SECTION] Scaled textures: growing and releasing
// [SECTION] Sheets

#include "platform/sdl/sdl_pictures.h"

#include <SDL_image.h>

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/data_file.h"
#include "platform/sdl/picture_header.h"
#include "platform/sdl/qoi_picture.h"
#include "platform/sdl/resource_file.h"

namespace fw::sdl {

namespace {

constexpr std::size_t kMaxSheetIndexBytes = 1 << 20;

// The user data of scaled pictures' textures.
char scaledMark;

// Palettes and colour keys count as transparency too, so a surface passes only when it has none of
// the three. The const_cast is there because SDL_HasColorKey takes a non-const pointer; the
// surface is only read.
bool opaque(const SDL_Surface* s) {
  return s->format->Amask == 0 && !s->format->palette && !SDL_HasColorKey(const_cast<SDL_Surface*>(s));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Pixels: alpha bytes, shrinking, pixel formats
// ---------------------------------------------------------------------------------------------

std::vector<std::uint8_t> alphaBytes(SDL_Surface* rgba, const SDL_Rect& region) {
  // The region must lie inside the surface: nothing here checks it. loadPicture() passes the whole
  // surface, loadSheet() a rectangle it has already tested.
  if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) return {};  // a picture without transparency
  std::vector<std::uint8_t> out(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
  bool opaque = true;
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < region.h; ++y) {
    // Rows are found through the pitch, which may be wider than the pixels. With a region at x 10,
    // y 5, its row 2 starts at 7 * pitch + 40 bytes.
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(region.y + y) * rgba->pitch + region.x * 4;
    for (int x = 0; x < region.w; ++x) {
      const std::uint8_t a = row[x * 4 + 3];  // RGBA32 is R, G, B, A in memory on every byte order
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(region.w) + static_cast<std::size_t>(x)] = a;
      opaque = opaque && a == 255;
    }
  }
  // An entirely opaque region gives the same empty result as a format without alpha, so callers
  // have one case to handle and no bytes are kept for it.
  if (opaque) out.clear();
  return out;
}

// Takes over the surface: the result is either the same one or a smaller one with the old one
// freed, so the caller must go on with the returned pointer only. Failing to shrink is not an
// error; the original comes back.
SDL_Surface* PictureLoader::shrink(SDL_Surface* surface, int w, int h) {
  w = std::clamp(w, 1, surface->w);
  h = std::clamp(h, 1, surface->h);
  const int bytes = surface->format->BytesPerPixel;
  // Both sides must get smaller. A 3000 x 2000 surface asked for at 1500 x 1000 is scaled, but
  // asked for at 3000 x 1000 it comes back as it was. That is why callers read the size from the
  // surface afterwards.
  if (w >= surface->w || h >= surface->h || (bytes != 3 && bytes != 4)) return surface;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, surface->format->BitsPerPixel, surface->format->format);
  if (!out) return surface;
  if (bytes == 4) {  // SDL's own bilinear scaling, fast for the four-byte formats
    const int rc = SDL_SoftStretchLinear(surface, nullptr, out, nullptr);
    if (rc == 0) {
      SDL_FreeSurface(surface);
      return out;
    }
  }
  // Reached by three-byte surfaces, and by four-byte ones SDL would not stretch. The channel count
  // passed on is the number of bytes per pixel.
  SDL_LockSurface(surface);
  const int ok = stbir_resize_uint8(static_cast<const unsigned char*>(surface->pixels), surface->w, surface->h, surface->pitch,
                                    static_cast<unsigned char*>(out->pixels), w, h, out->pitch, bytes);
  SDL_UnlockSurface(surface);
  if (!ok) {
    SDL_FreeSurface(out);
    return surface;
  }
  SDL_FreeSurface(surface);
  return out;
}

// Owns the surface in the same way as shrink(): converted and the old one freed, or returned
// untouched. An unknown format, which windowPixelFormat() gives without a window, leaves it
// untouched.
SDL_Surface* PictureLoader::toFormat(SDL_Surface* surface, Uint32 format) {
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(format) || SDL_BYTESPERPIXEL(format) != 4 ||
      surface->format->format == format)
    return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
  if (!converted) return surface;
  SDL_FreeSurface(surface);
  return converted;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Finding picture files
// ---------------------------------------------------------------------------------------------

PictureLoader::PictureLoader(SDL_Renderer* renderer, const std::string& packDir, Log log)
    : renderer_(renderer), resources_(resourcesFolder(packDir)), log_(std::move(log)) {
  // Without a renderer, or when its info cannot be read, both limits stay 0 and tooLarge() checks
  // the pixel count alone.
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
}

// The first line logged for a path is the last one: a different fault of the same path later on
// stays silent. Without a log nothing is recorded as reported.
void PictureLoader::logOnce(const std::string& path, const std::string& line) {
  if (log_ && reported_.insert(path).second) log_(line);
}

std::string PictureLoader::findPicture(const std::string& path) {
  std::string file = pictureFile(path);
  // An empty path is no picture rather than a missing one, so it gives "" without a log line.
  if (file.empty() && !path.empty()) logOnce(path, "picture \"" + path + "\": not found in " + resources_);
  return file;
}

PictureLoader::~PictureLoader() {
  // get() waits for a worker that is still decoding, so the destructor can block for that long. A
  // failed decode holds a null surface, which SDL_FreeSurface ignores.
  for (auto& [file, decoded] : prefetched_) SDL_FreeSurface(decoded.get().decoded.surface);  // never asked for
}

std::string PictureLoader::pictureFileUnder(const std::string& resources, const std::string& path) {
  return resourceFile(resources, path, {".qoi", ".png", ".jpg", ".jpeg"});
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Decoding, refusing and fitting
// ---------------------------------------------------------------------------------------------

namespace {

// The size test comes first because size() - 4 would wrap around for a shorter name. The extension
// is matched in lower case only.
bool isQoi(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".qoi") == 0; }

// The window format matters to QOI files only; SDL_image chooses the format of the others. The
// caller owns the surface, and `error` is set when there is none.
SDL_Surface* readPictureFile(const std::string& file, Uint32 windowFormat, std::string& error) {
  if (!isQoi(file)) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) error = IMG_GetError();
    return s;
  }
  return loadQoi(file, windowFormat, error);
}

}  // namespace

Uint32 PictureLoader::windowPixelFormat() const {
  SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
  return window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

PictureLoader::Decoded PictureLoader::readPicture(const std::string& file, bool fit, std::string& error) {
  if (auto it = prefetched_.find(file); it != prefetched_.end()) {
    // A future gives its value once, so the entry is erased here. Loading the same picture again
    // decodes its file again.
    Prefetched done = it->second.get();
    prefetched_.erase(it);
    error = done.error;
    // A failed prefetch has no surface, but is not marked as fitted either, so the test below
    // returns it, with its error, before the surface is looked at. Example of a changed scale:
    // 4000 x 2250 fitted at 0.5 is 2000 x 1125, but at 0.75 it should be 3000 x 1687, so it is
    // dropped.
    Decoded& d = done.decoded;
    // Fitted to a display scale that has changed since: decoded again at the scale of now.
    if (!d.fitted || (d.surface->w == fittedTo(d.width) && d.surface->h == fittedTo(d.height))) return d;
    SDL_FreeSurface(d.surface);
  }
  int w = 0, h = 0;
  if (fit && renderer_ && headerSize(file, w, h)) return decodeFitting(file, windowPixelFormat(), fittedSize(w), fittedSize(h), error);
  SDL_Surface* s = readPictureFile(file, windowPixelFormat(), error);
  return {s, s ? s->w : 0, s ? s->h : 0, false};
}

// Works on its arguments alone, with no loader state, so worker threads can run it. The Decoded it
// returns keeps the picture's full size beside the surface, which may be smaller.
PictureLoader::Decoded PictureLoader::decodeFitting(const std::string& file, Uint32 format, int w, int h, std::string& error) {
  int fullW = 0, fullH = 0, channels = 0;
  // The channel count stands in for the opacity test, which otherwise needs decoded pixels.
  // Whatever fails one of these conditions is decoded whole below and shrunk afterwards if it
  // qualifies.
  if (format == SDL_PIXELFORMAT_XRGB8888 && isQoi(file) && qoiSize(file, fullW, fullH, &channels) && channels == 3 &&
      static_cast<long long>(fullW) * fullH >= kScaledPictureMinPixels && fullW <= kMaxFittedQoiSize && fullH <= kMaxFittedQoiSize) {
    const int fitW = std::clamp(w, 1, fullW), fitH = std::clamp(h, 1, fullH);
    // Not smaller on both sides: there is nothing to gain from the fitted decoder, and the whole
    // picture is read below.
    if (fitW < fullW && fitH < fullH) {
      SDL_Surface* s = loadQoiFitted(file, fitW, fitH, error);
      return {s, s ? fullW : 0, s ? fullH : 0, s != nullptr};
    }
  }
  SDL_Surface* s = readPictureFile(file, format, error);
  if (!s) return {};
  Decoded d{s, s->w, s->h, false};
  // 1024 x 1024 is exactly the minimum of 1,048,576 pixels and is fitted; 1024 x 1023 is not.
  // `fitted` is set even when shrink() kept the size, meaning that the size is settled for this
  // scale.
  if (opaque(s) && static_cast<long long>(s->w) * s->h >= kScaledPictureMinPixels) {
    d.surface = shrink(toFormat(s, format), w, h);
    d.fitted = true;
  }
  return d;
}

// The same rule as in decodeFitting(), plus a renderer, since without one there is no texture to
// save memory on.
bool PictureLoader::scaledPicture(const SDL_Surface* surface) const {
  return renderer_ && opaque(surface) && static_cast<long long>(surface->w) * surface->h >= kScaledPictureMinPixels;
}

bool PictureLoader::headerSize(const std::string& file, int& w, int& h) { return pictureHeaderSize(file, w, h); }

bool PictureLoader::tooLarge(int w, int h) const {
  const bool tooWide = maxTextureWidth_ > 0 && w > maxTextureWidth_;
  const bool tooHigh = maxTextureHeight_ > 0 && h > maxTextureHeight_;
  // Multiplied in 64 bits so that a huge size in a header cannot overflow. The limit is 33,554,432
  // pixels: 8192 x 4096 passes and 8192 x 4097 does not, whatever the renderer allows.
  return tooWide || tooHigh || static_cast<long long>(w) * h > kMaxPicturePixels;
}

PictureLoader::Decoded PictureLoader::decode(const std::string& file, const std::string& path, bool fit) {
  // The size from the file's header first: a small file can hold a picture far too large to decode,
  // and one whose size cannot be read from its header is not decoded either. A file prefetch()
  // started on has passed these checks.
  int w = 0, h = 0;
  // Must be read before readPicture(), which takes the entry out of the map.
  const bool checked = prefetched_.count(file) > 0;
  if (!checked && !headerSize(file, w, h)) {
    logOnce(path, "picture \"" + path + "\": cannot be decoded (" + file + ": no picture size in its header); it is not drawn");
    return {};
  }
  if (!checked && tooLarge(w, h)) {
    logOnce(path, "picture \"" + path + "\": " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels is too large (at most " + std::to_string(kMaxPicturePixels) + " pixels" +
                      (maxTextureWidth_ > 0 ? ", " + std::to_string(maxTextureWidth_) + " x " +
                                                  std::to_string(maxTextureHeight_) + " at most"
                                            : std::string()) +
                      "); it is not drawn");
    return {};
  }
  std::string error;
  Decoded d = readPicture(file, fit, error);
  SDL_Surface* raw = d.surface;
  if (!raw) {
    logOnce(path, "picture \"" + path + "\": cannot be decoded (" + error + ")");
    return {};
  }
  // RGBA32 already, or a picture without any transparency (no alpha, no colour key, no palette):
  // kept as it is, which spares a copy of a large opaque picture.
  const SDL_PixelFormat* f = raw->format;
  // The alpha hit test reads RGBA32 only, so a picture with transparency in another form has to be
  // converted below, or alphaBytes() would report it as opaque.
  if (f->format == SDL_PIXELFORMAT_RGBA32 || (f->Amask == 0 && !f->palette && !SDL_HasColorKey(raw))) return d;
  // The original is freed whether or not the conversion worked. After a failure the surface is
  // null, which callers take as no picture.
  d.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!d.surface && log_) log_("picture \"" + path + "\": cannot be converted (" + SDL_GetError() + ")");
  return d;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Early decoding and prefetch
// ---------------------------------------------------------------------------------------------

PictureLoader::EarlyPicture::~EarlyPicture() {
  // The future is no longer valid once prefetch() has moved it out, so only pixels nobody took are
  // freed. get() waits for the decoding to end first.
  if (pixels.valid()) SDL_FreeSurface(pixels.get().surface);
}

PictureLoader::EarlyPicture PictureLoader::decodeEarly(const std::string& packDir, const std::string& path, float scale) {
  EarlyPicture early;
  early.file = pictureFileUnder(resourcesFolder(packDir), path);
  int w = 0, h = 0;
  // There is no renderer yet, so only the pixel limit can be applied; prefetch() checks again with
  // the texture limits.
  if (early.file.empty() || !headerSize(early.file, w, h) || static_cast<long long>(w) * h > kMaxPicturePixels) return {};
  // Into the format X11 windows usually have; prefetch() decodes again for a window of another one,
  // or of another scale.
  early.pixels = std::async(std::launch::async, [file = early.file, w, h, scale] {
    // The worker holds copies of the file name, size and scale, because `early` is moved to the
    // caller while it runs.
    std::string error;
    if (scale > 0) return decodeFitting(file, SDL_PIXELFORMAT_XRGB8888, fittedSize(w, scale), fittedSize(h, scale), error);
    SDL_Surface* s = readPictureFile(file, SDL_PIXELFORMAT_XRGB8888, error);
    return Decoded{s, s ? s->w : 0, s ? s->h : 0, false};
  });
  return early;
}

void PictureLoader::prefetch(const std::string& path, EarlyPicture early) {
  const std::string file = pictureFile(path);
  int w = 0, h = 0;
  // Returns without logging: loadPicture() meets the same fault later and reports it. A file
  // already in the map keeps its first decoding.
  if (file.empty() || prefetched_.count(file) || !headerSize(file, w, h) || tooLarge(w, h)) return;
  std::future<Decoded> started;
  // When the file or the window's format differs, the future stays in `early`, whose destructor
  // waits for it and frees the pixels as this method returns.
  if (early.file == file && windowPixelFormat() == SDL_PIXELFORMAT_XRGB8888) started = std::move(early.pixels);
  const Uint32 format = windowPixelFormat();
  const bool fit = renderer_ != nullptr;
  // Format and sizes are worked out on this thread and copied into the worker, which so never
  // touches the loader or the renderer. The scale is that of now; readPicture() compares it with
  // the scale at loading time.
  const int fittedW = fittedTo(w), fittedH = fittedTo(h);
  prefetched_.emplace(file, std::async(std::launch::async, [file, format, fit, fittedW, fittedH, started = std::move(started)]() mutable {
                        Prefetched p;
                        Decoded& d = p.decoded;
                        // Waits inside this worker for the early one, so the calling thread is not
                        // held up.
                        if (started.valid()) d = started.get();
                        // Fitted early to a scale the window does not have: decoded again.
                        if (d.surface && d.fitted && (!fit || d.surface->w != fittedW || d.surface->h != fittedH)) {
                          SDL_FreeSurface(d.surface);
                          d = {};
                        }
                        if (d.surface && !d.fitted && fit && opaque(d.surface) &&
                            static_cast<long long>(d.width) * d.height >= kScaledPictureMinPixels) {
                          d.surface = shrink(toFormat(d.surface, format), fittedW, fittedH);  // decoded whole early
                          d.fitted = true;
                        }
                        // Pixels are ready. No surface means there was no early decoding, it
                        // failed, or its scale was wrong, and the file is decoded from the start
                        // below.
                        if (d.surface) return p;
                        if (fit) {
                          d = decodeFitting(file, format, fittedW, fittedH, p.error);  // what loadPicture() would do
                        } else if (SDL_Surface* s = readPictureFile(file, format, p.error)) {
                          d = {s, s->w, s->h, false};
                        }
                        return p;
                      }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Pictures and their textures
// ---------------------------------------------------------------------------------------------

bool scaledTexture(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &scaledMark; }
// The address of scaledMark is the whole mark; its value is not used.
void markScaled(SDL_Texture* texture) { SDL_SetTextureUserData(texture, &scaledMark); }

// Leaves the surface to the caller, who frees it on success and failure alike.
std::shared_ptr<void> PictureLoader::upload(SDL_Surface* surface) {
  if (!renderer_) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    if (log_) log_(std::string("texture cannot be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // The deleter casts back to SDL_Texture because the pointer is kept as void. The last picture
  // holding the texture destroys it, which has to happen while the renderer still exists.
  return std::shared_ptr<void>(t, [](void* p) { SDL_DestroyTexture(static_cast<SDL_Texture*>(p)); });
}

Picture PictureLoader::loadPicture(const std::string& path) {
  const std::string file = findPicture(path);
  if (file.empty()) return nullptr;
  const Decoded d = decode(file, path, true);
  SDL_Surface* surface = d.surface;
  if (!surface) return nullptr;
  auto p = std::make_shared<PictureData>();
  p->path = path;
  p->width = d.width;
  p->height = d.height;
  p->alpha = alphaBytes(surface, {0, 0, surface->w, surface->h});  // none: a fitted picture is opaque
  // Size and region are in the picture's own pixels, even when the texture is smaller. A 3840 x
  // 2160 picture with a 1920 x 1080 texture still has a region of 3840 x 2160.
  p->region = {0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
  const bool scaled = d.fitted || scaledPicture(surface);
  if (scaled && !d.fitted) surface = shrink(windowFormat(surface), fittedSize(surface->w), fittedSize(surface->h));
  const int textureW = surface->w, textureH = surface->h;
  p->texture = upload(surface);
  SDL_FreeSurface(surface);
  // A missing texture is a failure only when there is a renderer; without one the picture goes out
  // with its size and alpha.
  if (renderer_ && !p->texture) return nullptr;
  if (scaled) {
    SDL_SetTextureUserData(static_cast<SDL_Texture*>(p->texture.get()), &scaledMark);
    // Entries of pictures that are gone are dropped here, which keeps the list from growing with
    // every load.
    std::erase_if(scaled_, [](const Scaled& s) { return s.picture.expired(); });
    // Starts from the last known frame time. Starting from 0 would make releaseUndrawn() count the
    // picture as long undrawn.
    scaled_.push_back({p, file, textureW, textureH, lastDrawn_});
  }
  return p;
}

Picture PictureLoader::loadOptionalPicture(const std::string& path) {
  // Only absence is silent: a file that exists but is refused or cannot be decoded is still logged
  // by loadPicture().
  return pictureFile(path).empty() ? nullptr : loadPicture(path);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Scaled textures: growing and releasing
// ---------------------------------------------------------------------------------------------

bool PictureLoader::remake(Scaled& s, PictureData& picture, int w, int h) {
  std::string error;
  // Goes straight to decodeFitting(), as the header checks were passed when the picture was first
  // loaded.
  SDL_Surface* surface = decodeFitting(s.file, windowPixelFormat(), w, h, error).surface;
  if (!surface) {
    logOnce(picture.path, "picture \"" + picture.path + "\": cannot be decoded again (" + error + ")");
    return false;
  }
  const int textureW = surface->w, textureH = surface->h;
  std::shared_ptr<void> texture = upload(surface);
  SDL_FreeSurface(surface);
  // Up to here the picture and its entry are unchanged, so a failure leaves it with whatever
  // texture it had.
  if (!texture) return false;
  SDL_SetTextureUserData(static_cast<SDL_Texture*>(texture.get()), &scaledMark);
  // Set in the shared PictureData, so everyone holding the picture draws with the new texture.
  picture.texture = std::move(texture);
  s.width = textureW;
  s.height = textureH;
  return true;
}

bool PictureLoader::grow(const PictureData& picture, int drawnWidth, int drawnHeight) {
  for (Scaled& s : scaled_) {
    const std::shared_ptr<PictureData> p = s.picture.lock();
    // An expired entry locks to null, which never equals the address of a picture.
    if (p.get() != &picture) continue;
    // Display pixels beyond the picture's own add no detail. A 3840 x 2160 picture drawn at 5120 x
    // 2880 gets 3840 x 2160, and the next call finds the texture large enough.
    const int w = std::min(drawnWidth, p->width), h = std::min(drawnHeight, p->height);
    if (w <= s.width && h <= s.height) return false;
    return remake(s, *p, w, h);
  }
  return false;
}

// Has to run before the picture is drawn, since its texture may have been released. Pictures that
// are not in scaled_ pass through without effect.
void PictureLoader::drawing(const PictureData& picture, double now) {
  lastDrawn_ = now;
  for (Scaled& s : scaled_) {
    const std::shared_ptr<PictureData> p = s.picture.lock();
    if (p.get() != &picture) continue;
    s.lastDrawn = now;
    // The entry keeps the texture's size after a release, which is what makes the remade one equal
    // to it.
    if (!p->texture) remake(s, *p, s.width, s.height);
    return;
  }
}

// Call it after drawing() has been called for the frame's pictures with the same `now`; they then
// have an age of 0 and stay. One last drawn at 10.5 is kept at 11.25 and released at 11.5.
void PictureLoader::releaseUndrawn(double now) {
  lastDrawn_ = now;
  for (Scaled& s : scaled_)
    if (now - s.lastDrawn >= kUndrawnSeconds)
      if (const std::shared_ptr<PictureData> p = s.picture.lock()) p->texture.reset();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Sheets
// ---------------------------------------------------------------------------------------------

std::vector<Picture> PictureLoader::loadSheet(const std::string& path) {
  std::vector<Picture> out;
  const std::string file = findPicture(path);
  const std::string index = resourceFile(resources_, path, {".json"});
  if (file.empty() || index.empty()) return out;
  nlohmann::json list;
  const DataText text = readDataFile(index, kMaxSheetIndexBytes);
  std::string error = text.error;
  // The text is tested first, so a failed read is never parsed and its own error is the one
  // logged.
  if (!text.text || !parseJson(*text.text, index, list, error)) {
    if (log_) log_("sheet \"" + path + "\": " + error);
    return out;
  }
  // Not fitted: the index gives rectangles in pixels of the whole picture. decode() logs its own
  // failures.
  SDL_Surface* surface = decode(file, path, false).surface;
  if (!surface) return out;
  // From here on the surface is owned by this method, so each refusal goes through this helper,
  // which frees it. One bad entry refuses the whole sheet.
  auto fail = [&](const std::string& what) {
    if (log_) log_("sheet \"" + path + "\": " + index + ": " + what);
    SDL_FreeSurface(surface);
    return std::vector<Picture>{};
  };
  if (!list.is_array()) return fail("expected a list of {name, x, y, w, h}");
  // Collected apart from `out`, which stays empty until the texture exists.
  std::vector<std::shared_ptr<PictureData>> parts;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    const std::string where = "entry " + std::to_string(i + 1);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) return fail(where + ": missing \"name\"");
    for (const char* k : {"x", "y", "w", "h"})
      if (!e.contains(k) || !e[k].is_number_integer()) return fail(where + ": \"" + k + "\" must be a whole number");
    const SDL_Rect r{e["x"].get<int>(), e["y"].get<int>(), e["w"].get<int>(), e["h"].get<int>()};
    // A rectangle may touch the edge: in a picture 256 wide, x 200 with w 56 ends at 256 and
    // passes, w 57 does not. This is the check alphaBytes() relies on.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > surface->w || r.y + r.h > surface->h)
      return fail(where + ": the rectangle lies outside the " + std::to_string(surface->w) + " x " +
                  std::to_string(surface->h) + " picture");
    auto p = std::make_shared<PictureData>();
    p->path = path + "/" + e["name"].get<std::string>();
    p->width = r.w;
    p->height = r.h;
    // Copied while the decoded pixels are still there; the surface is freed after the upload.
    p->alpha = alphaBytes(surface, r);
    p->region = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
    parts.push_back(std::move(p));
  }
  std::shared_ptr<void> texture = upload(surface);
  SDL_FreeSurface(surface);
  if (renderer_ && !texture) return out;
  for (auto& p : parts) {
    // Each part holds the same texture, so it lives until the last part of the sheet is gone.
    p->texture = texture;
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace fw::sdl
