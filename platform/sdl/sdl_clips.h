// Sound clips on SDL2_mixer: <path>.wav, else <path>.ogg, their length read from the file at once and
// their samples decoded by the mixer on a loader thread (a long music track then does not hold up the
// frame that asks for it; a channel starts it once it is ready), or, for a clip longer than
// kStreamedClipSeconds, streamed from its file by the mixer. A missing clip is nothing, silently, and
// one that cannot be read as sound is nothing and logged once (the store remembers the miss).
#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "platform/resources.h"

namespace fw::sdl {

// A clip's samples, decoded on the loader thread: ClipData::samples points to one of these.
class ClipSamples {
 public:
  struct Result {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  explicit ClipSamples(std::shared_future<Result> result) : result_(std::move(result)) {}
  // A long clip: not decoded, the mixer streams it from its file when it plays.
  explicit ClipSamples(std::string streamedFile);
  ~ClipSamples();
  ClipSamples(const ClipSamples&) = delete;
  ClipSamples& operator=(const ClipSamples&) = delete;

  bool ready() const;
  // The samples, waiting for the decoder if need be; null when they could not be decoded.
  Mix_Chunk* chunk() const { return result_.get().chunk; }
  const std::string& error() const { return result_.get().error; }
  // The file of a streamed clip, "" for a decoded one.
  const std::string& streamedFile() const { return streamedFile_; }

 private:
  std::shared_future<Result> result_;
  std::string streamedFile_;
};

// Loads clips and decodes their samples on a thread of its own, started with the first clip.
class ClipLoader {
 public:
  using Log = std::function<void(const std::string&)>;
  // Clips longer than this are streamed from their files rather than decoded whole (the music).
  static constexpr double kStreamedClipSeconds = 20;
  ClipLoader(const std::string& packDir, Log log);
  ~ClipLoader();  // clips still waiting are given no samples
  ClipLoader(const ClipLoader&) = delete;
  ClipLoader& operator=(const ClipLoader&) = delete;

  Clip load(const std::string& path);

 private:
  void decodeClips();

  std::string resources_;
  Log log_;
  struct ClipJob {
    std::string file;
    std::promise<ClipSamples::Result> result;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ClipJob> clips_;
  bool stop_ = false;
  std::thread worker_;  // started with the first clip
};

// The samples of a clip loaded by ClipLoader, or null.
const ClipSamples* samplesOf(const Clip& clip);

}  // namespace fw::sdl
