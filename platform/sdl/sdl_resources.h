// The desktop backend's resource loader: pictures and sheets (sdl_pictures.h) and sound clips
// (sdl_clips.h) of one asset pack, behind the ResourceLoader the resource store asks.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/sdl_clips.h"
#include "platform/sdl/sdl_pictures.h"

namespace fw::sdl {

class SdlLoader : public ResourceLoader {
 public:
  using Log = PictureLoader::Log;
  using EarlyPicture = PictureLoader::EarlyPicture;
  static constexpr double kUndrawnSeconds = PictureLoader::kUndrawnSeconds;
  static constexpr double kStreamedClipSeconds = ClipLoader::kStreamedClipSeconds;
  // renderer null: pictures keep size and alpha but have no texture (tests of the hit test data).
  SdlLoader(SDL_Renderer* renderer, const std::string& packDir, const Log& log);

  Picture loadPicture(const std::string& path) override { return pictures_.loadPicture(path); }
  Picture loadOptionalPicture(const std::string& path) override { return pictures_.loadOptionalPicture(path); }
  std::vector<Picture> loadSheet(const std::string& path) override { return pictures_.loadSheet(path); }
  Clip loadClip(const std::string& path) override { return clips_.load(path); }

  // The picture loader's early decoding, prefetch, display scale and texture sizes (sdl_pictures.h).
  static EarlyPicture decodeEarly(const std::string& packDir, const std::string& path, float scale) {
    return PictureLoader::decodeEarly(packDir, path, scale);
  }
  static std::string pictureFileUnder(const std::string& resources, const std::string& path) {
    return PictureLoader::pictureFileUnder(resources, path);
  }
  void prefetch(const std::string& path, EarlyPicture early = {}) { pictures_.prefetch(path, std::move(early)); }
  void setDisplayScale(float scale) { pictures_.setDisplayScale(scale); }
  bool grow(const PictureData& picture, int drawnWidth, int drawnHeight) {
    return pictures_.grow(picture, drawnWidth, drawnHeight);
  }
  void drawing(const PictureData& picture, double now) { pictures_.drawing(picture, now); }
  void releaseUndrawn(double now) { pictures_.releaseUndrawn(now); }

 private:
  ClipLoader clips_;
  PictureLoader pictures_;
};

}  // namespace fw::sdl
