// Sound on SDL2_mixer. Implements: the host object's sound channels, one reserved mixer channel
// each, with volume, play from the start, stop, is-playing and the play position; the click sound
// of the "buttonClick" object on a reserved channel of its own; one-shot sounds on the free
// channels; and an audio stream that the video player feeds with a clip's own soundtrack (added to
// the mixer's output after the mix). The play position counts the sample frames the mixer has
// actually mixed for the channel (a channel effect callback), plus the time since the latest mix
// within that block, so it runs ahead of what is heard by at most the device buffer (2048 frames,
// 46 ms). A clip whose samples are still being decoded starts once they are ready: until then the
// channel is playing at position 0. A streamed clip (a long one, the music) plays as the mixer's
// music, read from its file as it plays, its play position counted the same way from the blocks
// mixed while the music plays; there is one music at a time, so a second streamed clip ends the
// first. The video soundtrack is added after the mix. A channel or the music that ends pushes an
// SDL event, which wakes a frame loop waiting for events. Without an audio device everything is
// silent and no channel ever plays.
// Not implemented: looping, pitch, spatial sound (a one-shot's position is ignored).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace fw::sdl {

// The mixer's output, opened for the lifetime of the object.
class AudioOutput {
 public:
  using Log = std::function<void(const std::string&)>;
  explicit AudioOutput(Log log);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return open_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::uint16_t format() const { return format_; }
  int bytesPerFrame() const;

 private:
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
  std::uint16_t format_ = 0;
};

// Sample frames in the mixer's format, pushed by a decoder thread and drained by the mixer.
class AudioStream {
 public:
  explicit AudioStream(std::size_t capacityBytes) : capacity_(capacityBytes) {}
  // Appends what fits and drops the rest, so a decoder never waits for the audio device.
  void push(const std::uint8_t* data, std::size_t bytes);
  void clear();
  std::size_t buffered() const;
  // Mixer side: fills `out` from the buffer, silence for what is missing.
  void pull(std::uint8_t* out, std::size_t bytes);

 private:
  mutable std::mutex mutex_;
  std::deque<std::uint8_t> data_;
  std::size_t capacity_;
};

// The sample frames the mixer has mixed of one play, counted on the audio thread a block at a time.
// Its position is the frames before the latest block plus the time since that block was mixed, at
// most the block's length: it follows what is heard between the mixer's wake-ups.
class MixedFrames {
 public:
  explicit MixedFrames(int frequency) : frequency_(frequency) {}
  void restart();                   // a new play: nothing mixed yet, the time from now
  void add(std::uint64_t frames);   // the audio thread mixed one more block
  double seconds() const;

 private:
  const int frequency_;
  mutable std::mutex mutex_;
  std::uint64_t mixed_ = 0, before_ = 0;
  std::uint64_t tick_ = 0;  // when the latest block was mixed (performance counter)
  double block_ = 0;        // its length in seconds
};

class SdlChannel : public SoundChannel {
 public:
  using Log = std::function<void(const std::string&)>;
  // `music`: the frames mixed of the mixer's music, which the channel's play position is while its
  // clip is the music.
  SdlChannel(const AudioOutput& output, int mixChannel, MixedFrames& music, Log log = nullptr);
  ~SdlChannel() override;
  SdlChannel(const SdlChannel&) = delete;
  SdlChannel& operator=(const SdlChannel&) = delete;

  void setClip(const Clip& clip) override { clip_ = clip; }
  const Clip& clip() const override { return clip_; }
  void setVolume(float volume) override;
  float volume() const override { return volume_; }
  void play() override;
  void stop() override;
  bool isPlaying() const override;
  double time() const override;
  // Starts a play that waits for its samples, once they are decoded (the frame loop calls it
  // through SdlSound::update()).
  void startIfReady();
  // The clip played last was streamed (the music).
  bool streamed() const { return music_ != nullptr; }

 private:
  static void effect(int chan, void* stream, int len, void* self);
  bool streaming() const;  // this channel's clip is the mixer's music now
  void endMusic();

  const AudioOutput& output_;
  int mix_;
  Log log_;
  Clip clip_;
  Clip playing_;          // kept alive while the mixer may read it
  bool waiting_ = false;  // played, but its samples are not decoded yet
  struct MusicDeleter {
    void operator()(void* m) const;
  };
  std::unique_ptr<void, MusicDeleter> music_;  // the Mix_Music of a streamed clip being played
  float volume_ = 1;
  MixedFrames mixed_;  // of the clip on the mixer channel, counted by its effect callback
  MixedFrames& musicMixed_;  // the music's, while this channel's clip is the music
};

class SdlSound : public Sound {
 public:
  // `channelCount` channels for the host object; `click` the "buttonClick" object's clip. `log`
  // hears of clips whose samples turned out undecodable.
  SdlSound(AudioOutput& output, std::size_t channelCount, Clip click, SdlChannel::Log log = nullptr);
  ~SdlSound() override;

  std::size_t channelCount() const override { return channels_.size(); }
  SoundChannel& channel(std::size_t index) override { return *channels_.at(index); }
  const SdlChannel& sdlChannel(std::size_t index) const { return *channels_.at(index); }
  void playClick() override;
  void playOneShot(const Clip& clip, Vec3 at, float volume) override;
  // Once per frame: starts the channels whose samples have become ready.
  void update();

  AudioOutput& output() { return output_; }
  AudioStream& videoAudio() { return videoAudio_; }

 private:
  // After each mix: counts the music's frames and adds the video soundtrack.
  static void postMix(void* self, std::uint8_t* stream, int len);
  std::vector<std::uint8_t> videoBlock_;  // the audio thread's copy of the soundtrack's next block

  AudioOutput& output_;
  MixedFrames musicMixed_;  // of the mixer's music, counted after each mix
  std::vector<std::unique_ptr<SdlChannel>> channels_;
  Clip click_;
  int clickChannel_;
  std::vector<Clip> oneShots_;  // kept alive while they may play
  AudioStream videoAudio_;
};

}  // namespace fw::sdl
