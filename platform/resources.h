// The resource store: pictures, picture sheets and sound clips by resource path, cached.
// A path is given without extension ("UI/home/logo"); the backend's loader finds the file.
// A path that names nothing yields "nothing" (an empty handle), never an error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

namespace fw {

struct PictureData {
  std::string path;
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;  // width * height alpha bytes, rows top to bottom; empty = opaque
  Rect region;                      // the part of the backing texture this picture shows, in pixels
  std::shared_ptr<void> texture;    // the backend's texture, shared by every picture of a sheet

  // Alpha (0..1) of pixel (x, y), with rows counted from the bottom. Coordinates outside the picture
  // are clamped to its nearest edge pixel.
  float alphaAt(int x, int yFromBottom) const;
};
using Picture = std::shared_ptr<const PictureData>;

struct ClipData {
  std::string path;
  double length = 0;                // seconds
  std::shared_ptr<void> samples;    // the backend's decoded sound
};
using Clip = std::shared_ptr<const ClipData>;

// What a backend provides: loading one resource by path, or nothing.
class ResourceLoader {
 public:
  virtual ~ResourceLoader() = default;
  virtual Picture loadPicture(const std::string& path) = 0;
  // A picture that may be absent by design: its absence is not reported.
  virtual Picture loadOptionalPicture(const std::string& path) { return loadPicture(path); }
  virtual std::vector<Picture> loadSheet(const std::string& path) = 0;  // sub-pictures in sheet order
  virtual Clip loadClip(const std::string& path) = 0;
};

// Path-keyed cache of one resource kind. A path loaded twice is one copy; a miss is remembered too,
// so a missing picture asked for every pass costs one lookup.
template <typename T>
class ResourceCache {
 public:
  template <typename Load>
  const T& get(const std::string& path, Load&& load) {
    auto it = entries_.find(path);
    if (it == entries_.end()) it = entries_.emplace(path, load(path)).first;
    return it->second;
  }
  // The entry of a path already asked for, or nullptr.
  const T* find(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
  }
  // Drops every entry nobody else holds (and every remembered miss).
  void releaseUnused();
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, T> entries_;
};

class ResourceStore {
 public:
  explicit ResourceStore(ResourceLoader& loader) : loader_(loader) {}
  const Picture& picture(const std::string& path);
  const Picture& optionalPicture(const std::string& path);  // absence expected, not reported
  const std::vector<Picture>& sheet(const std::string& path);
  // A sheet already loaded, or nullptr (nothing is loaded to answer).
  const std::vector<Picture>* loadedSheet(const std::string& path) const { return sheets_.find(path); }
  const Clip& clip(const std::string& path);
  // "Release loaded assets": drop what nothing references any more, and have the allocator give
  // the memory freed back to the system.
  void releaseUnused();
  std::size_t cachedCount() const { return pictures_.size() + sheets_.size() + clips_.size(); }

 private:
  ResourceLoader& loader_;
  ResourceCache<Picture> pictures_;
  ResourceCache<std::vector<Picture>> sheets_;
  ResourceCache<Clip> clips_;
};

}  // namespace fw
