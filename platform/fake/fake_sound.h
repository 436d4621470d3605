// Fake sound. Implements: channels that "play" a clip on the manual clock (the play position is the
// clock time since play, and the clip stops at its length), volume, the click sound and one-shot
// sounds, all recorded in a log ("channel 2: play Sounds/words/cat", "click", "oneshot PATH VOLUME" with the volume to two decimals).
// Not implemented: mixing audio.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/sound.h"

namespace fw::fake {

class FakeChannel : public SoundChannel {
 public:
  FakeChannel(const Clock& clock, std::size_t index, std::vector<std::string>& log)
      : clock_(clock), index_(index), log_(log) {}
  void setClip(const Clip& clip) override { clip_ = clip; }
  const Clip& clip() const override { return clip_; }
  void setVolume(float v) override { volume_ = v; }
  float volume() const override { return volume_; }
  void play() override {
    if (!clip_) return;
    playing_ = true;
    started_ = clock_.now();
    log_.push_back("channel " + std::to_string(index_) + ": play " + clip_->path);
  }
  void stop() override {
    if (playing_) log_.push_back("channel " + std::to_string(index_) + ": stop");
    playing_ = false;
  }
  bool isPlaying() const override { return playing_ && clip_ && clock_.now() - started_ < clip_->length; }
  double time() const override { return isPlaying() ? clock_.now() - started_ : 0; }

 private:
  const Clock& clock_;
  std::size_t index_;
  std::vector<std::string>& log_;
  Clip clip_;
  float volume_ = 1;
  bool playing_ = false;
  double started_ = 0;
};

class FakeSound : public Sound {
 public:
  FakeSound(const Clock& clock, std::size_t channels) : clock_(clock) { setChannelCount(channels); }
  void setChannelCount(std::size_t n) {
    channels_.clear();
    for (std::size_t i = 0; i < n; ++i) channels_.emplace_back(clock_, i, log);
  }
  std::size_t channelCount() const override { return channels_.size(); }
  SoundChannel& channel(std::size_t i) override { return channels_.at(i); }
  void playClick() override { log.push_back("click"); }
  void playOneShot(const Clip& clip, Vec3, float volume) override {
    if (clip) log.push_back("oneshot " + clip->path + " " + std::to_string(volume).substr(0, 4));
  }

  std::vector<std::string> log;

 private:
  const Clock& clock_;
  std::deque<FakeChannel> channels_;
};

}  // namespace fw::fake
