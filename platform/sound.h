// Sound players: the host object's sound channels, the preset click sound, one-shot sounds.
#pragma once

#include <cstddef>

#include "platform/geometry.h"
#include "platform/resources.h"

namespace fw {

class SoundChannel {
 public:
  virtual ~SoundChannel() = default;
  virtual void setClip(const Clip& clip) = 0;
  virtual const Clip& clip() const = 0;
  virtual void setVolume(float volume) = 0;
  virtual float volume() const = 0;
  virtual void play() = 0;  // from the start of the clip; nothing without a clip
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  virtual double time() const = 0;  // play position in seconds, matching what is heard
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual std::size_t channelCount() const = 0;  // channels on the host object, in platform order
  virtual SoundChannel& channel(std::size_t index) = 0;
  virtual void playClick() = 0;  // the "buttonClick" object's preset sound
  virtual void playOneShot(const Clip& clip, Vec3 at, float volume) = 0;  // volume 0..1
};

}  // namespace fw
