// The video player on the "VideoManager" surface: plays a clip from a file address under the
// streaming-assets folder and raises three events on the main thread, between frames: prepared,
// frame ready (when frame-ready notification is on) and end reached. A missing or broken clip never
// raises "prepared" or "frame ready"; it raises "end reached" once, as a clip that is over.
#pragma once

#include <functional>
#include <string>

namespace fw {

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  virtual void setUrl(const std::string& url) = 0;  // e.g. "Home/Anim_02.mp4"
  virtual const std::string& url() const = 0;
  virtual void play() = 0;  // prepares the clip, then plays it from the start
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  virtual void setFrameReadyEvents(bool on) = 0;

  std::function<void()> onPrepared;
  std::function<void()> onFrameReady;
  std::function<void()> onEndReached;
};

}  // namespace fw
