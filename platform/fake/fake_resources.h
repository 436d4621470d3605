// Fake resource loader and text measurer. Implements: pictures, sheets and clips registered by the
// test (a path not registered is nothing), a count of loads per path, and a text measurer of fixed
// proportions (0.5 em per character, 1.2 em per line). Not implemented: reading files.
#pragma once

#include <map>
#include <string>

#include "platform/gui.h"
#include "platform/resources.h"

namespace fw::fake {

class FakeLoader : public ResourceLoader {
 public:
  // A picture of w x h; `alpha` (rows top to bottom) defaults to fully opaque.
  void addPicture(const std::string& path, int w, int h, std::vector<std::uint8_t> alpha = {}) {
    auto p = std::make_shared<PictureData>();
    p->path = path;
    p->width = w;
    p->height = h;
    p->alpha = std::move(alpha);
    p->region = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    pictures_[path] = p;
  }
  void addSheet(const std::string& path, std::vector<std::string> names) { sheets_[path] = std::move(names); }
  void addClip(const std::string& path, double seconds) { clips_[path] = seconds; }

  Picture loadPicture(const std::string& path) override {
    ++loads[path];
    auto it = pictures_.find(path);
    if (it == pictures_.end()) return nullptr;
    return std::make_shared<PictureData>(*it->second);  // a fresh copy per load, as a real decode
  }
  std::vector<Picture> loadSheet(const std::string& path) override {
    ++loads[path];
    std::vector<Picture> out;
    auto it = sheets_.find(path);
    if (it == sheets_.end()) return out;
    for (const std::string& n : it->second) {
      auto p = std::make_shared<PictureData>();
      p->path = path + "/" + n;
      p->width = p->height = 64;
      out.push_back(p);
    }
    return out;
  }
  Clip loadClip(const std::string& path) override {
    ++loads[path];
    auto it = clips_.find(path);
    if (it == clips_.end()) return nullptr;
    auto c = std::make_shared<ClipData>();
    c->path = path;
    c->length = it->second;
    return c;
  }

  std::map<std::string, int> loads;

 private:
  std::map<std::string, std::shared_ptr<PictureData>> pictures_;
  std::map<std::string, std::vector<std::string>> sheets_;
  std::map<std::string, double> clips_;
};

class FakeTextMeasurer : public TextMeasurer {
 public:
  Vec2 measure(const std::string&, int size, const std::string& text) override {
    const float em = static_cast<float>(size > 0 ? size : 20);
    return {0.5f * em * static_cast<float>(text.size()), 1.2f * em};
  }
};

}  // namespace fw::fake
