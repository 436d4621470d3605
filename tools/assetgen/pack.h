// The stages of the pack build after speech and sounds, and what they share.
#pragma once

#include "common.h"
#include "icons.h"
#include "platform/geometry.h"
#include "story.h"

namespace ag {

// The app's design canvas in whole pixels: a picture of this size covers it at the design scale.
inline constexpr int kCanvasW = static_cast<int>(fw::kDesignSize.x), kCanvasH = static_cast<int>(fw::kDesignSize.y);

struct Pack {
  const Paths& paths;
  Story& story;
  const Icons& icons;
  unsigned jobs;
  std::filesystem::path resources() const { return paths.out / "Resources"; }
  std::filesystem::path picture(const std::string& resourcePath) const { return resources() / (resourcePath + ".png"); }
};

void buildPictures(const Pack& pack);   // screen art and story pictures (ui_art.cpp, story_art.cpp)
void buildVideos(const Pack& pack);     // home and subscene clips (videos.cpp)
void buildTracing(const Pack& pack);    // letter pictures and the dotted-guide sheet (tracing.cpp)
void buildSkin(const Pack& pack);       // skin.json and Fonts/ (skin.cpp)
void buildScene(const Pack& pack);      // scene.json (scene.cpp)
void buildSettings(const Pack& pack);   // settings.json (meta.cpp)
void buildLicences(const Pack& pack);   // LICENSES/ and CREDITS (meta.cpp)

}  // namespace ag
