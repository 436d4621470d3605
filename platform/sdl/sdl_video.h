// The video player on FFmpeg. Implements: a clip addressed under the pack's streaming-assets folder
// ("Home/Anim_02.mp4" -> <pack>/StreamingAssets/Home/Anim_02.mp4), decoded on a worker thread per
// playing clip into a small queue of frames (3); the clip's own soundtrack, if any, fed to the mixer
// in step with the pictures; the three events raised only from update(), which the frame loop calls
// on the main thread between frames: "prepared" once the first picture is decoded, "frame ready"
// for each new picture shown while frame-ready events are on, "end reached" once after the last
// picture's time is over. Pictures follow the frame clock from the update that raised "prepared".
// A missing or undecodable clip raises nothing, is logged once, and never blocks: play() only
// starts the worker. In scripted mode (waitForDecoder) update() waits for the worker to catch up
// with the clock, at most one second, so screenshots are repeatable.
// Not implemented: pausing, seeking, looping, playback speed.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/video_decoder.h"
#include "platform/video.h"

struct SwsContext;

namespace fw::sdl {

class AudioStream;

class SdlVideo : public VideoPlayer {
 public:
  using Log = std::function<void(const std::string&)>;
  struct Options {
    std::string streamingDir;           // <pack>/StreamingAssets
    SDL_Renderer* renderer = nullptr;   // null: frames are decoded but not uploaded
    AudioStream* audio = nullptr;       // null: soundtracks are not played
    AudioTarget audioFormat;
    bool waitForDecoder = false;
  };
  SdlVideo(Options options, Log log);
  ~SdlVideo() override;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  void setUrl(const std::string& url) override { url_ = url; }
  const std::string& url() const override { return url_; }
  void play() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }
  void setFrameReadyEvents(bool on) override { frameEvents_ = on; }

  // Main thread, once per frame before the frame step: shows the picture due at `now` (clock
  // seconds) and raises the events that are due.
  void update(double now);
  // Whether a clip is being prepared or played (the frame loop then keeps running at full rate).
  bool active() const { return session_ != nullptr; }
  // The picture on the surface: the latest frame shown, null before the first. `serial` changes
  // with each new picture.
  const Picture& picture() const { return picture_; }
  std::uint64_t serial() const { return serial_; }
  // Pictures of the clip playing (or of the last one) that were decoded but never shown because a
  // later one was due by the time of the update.
  long droppedFrames() const { return dropped_; }
  // The size the picture is drawn at (display pixels). With the software renderer the pictures
  // are then scaled to it as they are uploaded, the way the renderer would scale them each frame.
  void setDrawnSize(int w, int h) { drawnW_ = w, drawnH_ = h; }

 private:
  struct Session;
  void endSession();
  void upload(const VideoFrame& f);
  Uint32 textureFormat() const;
  static void decode(Session& s, std::string file, AudioTarget audioFormat, bool withAudio);

  Options options_;
  Log log_;
  std::string url_;
  bool playing_ = false;
  bool frameEvents_ = false;
  std::unique_ptr<Session> session_;
  std::uint64_t sessionId_ = 0;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  Uint32 textureFormat_ = SDL_PIXELFORMAT_IYUV;
  SwsContext* scaler_ = nullptr;  // YUV to the texture's format and size (software renderer)
  // The texture's columns [d0, d1) the scaler fills, from the picture's columns [s0, s1).
  struct Columns {
    int d0 = 0, d1 = 0, s0 = 0, s1 = 0;
    friend bool operator==(const Columns&, const Columns&) = default;
  };
  Columns columns_;
  int drawnW_ = 0, drawnH_ = 0;
  Picture picture_;
  std::uint64_t serial_ = 0;
  long dropped_ = 0;
};

}  // namespace fw::sdl
