// Reading the built asset pack in tests: file kinds (PNG, Ogg Vorbis, WAV, H.264 MP4), decoded sound,
// and every resource path the app builds from the content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_file.h"

namespace fwpack {

namespace fs = std::filesystem;

inline fs::path packDir() { return FW_PACK_DIR; }
// A resource path ("UI/home/logo") as a file of the pack, with its extension.
inline fs::path resource(const std::string& path, const std::string& ext) {
  return packDir() / "Resources" / (path + ext);
}

std::string readBytes(const fs::path& file);

struct PngSize {
  int width = 0, height = 0;
};
// The size from a PNG's header; zero when the file is not a PNG.
PngSize pngSize(const fs::path& file);

// A picture's pixels as 8-bit grey (one byte a pixel), RGB (three) or RGBA (four, alpha not
// premultiplied), rows top first; empty when unreadable.
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};
GreyPicture readGrey(const fs::path& file);
GreyPicture readRgb(const fs::path& file);
GreyPicture readRgba(const fs::path& file);

struct Decoded {
  int rate = 0;
  std::vector<float> samples;  // mono mix, -1..1
  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};
// Decodes an Ogg Vorbis file; empty when it is not one.
Decoded decodeOgg(const fs::path& file);
// Reads a 16-bit PCM WAV file; empty when it is not one.
Decoded readWav(const fs::path& file);

// The stretches of a sound that are heard, measured on 10 ms frames: a frame is heard when its
// energy is within `rangeDb` of the loudest frame's; heard frames closer than `minGap` seconds
// belong to one stretch.
struct Stretch {
  double from = 0, to = 0;  // seconds
};
std::vector<Stretch> heardStretches(const Decoded& d, double rangeDb, double minGap);

// An MP4 whose video track is H.264.
bool isH264Mp4(const fs::path& file);
// An MP4's length (its movie header) and its first track's picture size (its track header);
// zeros when the file has none.
struct Mp4Info {
  double seconds = 0;
  int width = 0, height = 0;
};
Mp4Info mp4Info(const fs::path& file);

enum class Kind { Picture, Sound, Video, Sheet };
struct AppPath {
  std::string path;  // resource path, or file address under StreamingAssets for videos
  Kind kind;
};
// Every picture, sound and clip path the app builds: the fixed names of the screens and every
// per-scene, per-word and per-letter pattern, for this content.
std::vector<AppPath> appResourcePaths(const fw::StoryContent& content);

// The app's spoken form of a word: apostrophes, commas, spaces, full stops and exclamation marks
// removed.
std::string spoken(const std::string& word);

}  // namespace fwpack
