// Fake video player with a timeline the test drives: play() records the address; prepare(),
// frame() and end() raise the three events the way the real decoder does (prepared only for a
// clip the test marked as present). Not implemented: decoding.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/video.h"

namespace fw::fake {

class FakeVideo : public VideoPlayer {
 public:
  void setUrl(const std::string& url) override { url_ = url; }
  const std::string& url() const override { return url_; }
  void play() override {
    log.push_back("play " + url_);
    requested_ = true;
  }
  void stop() override {
    playing_ = false;
    requested_ = false;
  }
  bool isPlaying() const override { return playing_; }
  void setFrameReadyEvents(bool on) override { frameEvents = on; }

  // Timeline: the clip is prepared (if it exists), shows frames, reaches its end.
  void addClip(const std::string& url) { clips_.insert(url); }
  // A clip the test did not add cannot be played: it ends without being prepared.
  bool prepare() {
    if (!requested_) return false;
    if (!clips_.count(url_)) {
      requested_ = false;
      if (onEndReached) onEndReached();
      return false;
    }
    playing_ = true;
    if (onPrepared) onPrepared();
    return true;
  }
  void frame() {
    if (playing_ && frameEvents && onFrameReady) onFrameReady();
  }
  void end() {
    if (!playing_) return;
    playing_ = false;
    requested_ = false;
    if (onEndReached) onEndReached();
  }

  bool frameEvents = false;
  std::vector<std::string> log;

 private:
  std::string url_;
  std::set<std::string> clips_;
  bool requested_ = false, playing_ = false;
};

}  // namespace fw::fake
