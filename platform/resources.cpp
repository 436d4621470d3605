#include "platform/resources.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

float PictureData::alphaAt(int x, int yFromBottom) const {
  if (width <= 0 || height <= 0) return 0;
  if (alpha.empty()) return 1;
  x = std::clamp(x, 0, width - 1);
  const int row = height - 1 - std::clamp(yFromBottom, 0, height - 1);
  return static_cast<float>(alpha[static_cast<std::size_t>(row) * width + x]) / 255.0f;
}

namespace {
bool unused(const Picture& p) { return !p || p.use_count() == 1; }
bool unused(const Clip& c) { return !c || c.use_count() == 1; }
bool unused(const std::vector<Picture>& s) {
  return std::all_of(s.begin(), s.end(), [](const Picture& p) { return unused(p); });
}
}  // namespace

template <typename T>
void ResourceCache<T>::releaseUnused() {
  std::erase_if(entries_, [](const auto& kv) { return unused(kv.second); });
}

const Picture& ResourceStore::picture(const std::string& path) {
  return pictures_.get(path, [this](const std::string& p) { return loader_.loadPicture(p); });
}
const Picture& ResourceStore::optionalPicture(const std::string& path) {
  return pictures_.get(path, [this](const std::string& p) { return loader_.loadOptionalPicture(p); });
}
const std::vector<Picture>& ResourceStore::sheet(const std::string& path) {
  return sheets_.get(path, [this](const std::string& p) { return loader_.loadSheet(p); });
}
const Clip& ResourceStore::clip(const std::string& path) {
  return clips_.get(path, [this](const std::string& p) { return loader_.loadClip(p); });
}
void ResourceStore::releaseUnused() {
  sheets_.releaseUnused();
  pictures_.releaseUnused();
  clips_.releaseUnused();
#if defined(__GLIBC__)
  // The allocator keeps freed memory in its arenas (one for each thread that allocated, such as the
  // clip and video decoders' threads) until asked to give it back; here is when much has been freed.
  malloc_trim(0);
#endif
}

template class ResourceCache<Picture>;
template class ResourceCache<Clip>;
template class ResourceCache<std::vector<Picture>>;

}  // namespace fw
