// Clock and frames on SDL. Implements: seconds since start from SDL_GetPerformanceCounter, or a fixed
// step per frame (scripted mode, --fixed-step), the duration and count of frames; the app's view of
// it, which notes whether the app read the time. Not implemented: pausing.
#pragma once

#include <SDL.h>

#include <utility>

#include "platform/clock.h"

namespace fw::sdl {

class FrameClock : public Clock {
 public:
  // fixedStep > 0: every frame advances the clock by exactly that many seconds.
  explicit FrameClock(double fixedStep = 0)
      : fixedStep_(fixedStep), start_(SDL_GetPerformanceCounter()),
        frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

  double now() const override { return now_; }
  double deltaTime() const override { return delta_; }
  std::int64_t frameCount() const override { return frames_; }
  bool fixed() const { return fixedStep_ > 0; }

  // Starts the next frame.
  void advance() {
    const double t = fixed() ? now_ + fixedStep_ : elapsedReal();
    delta_ = t - now_;
    now_ = t;
    ++frames_;
  }
  // Seconds since construction on the wall clock, whatever the mode.
  double elapsedReal() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_; }

 private:
  double fixedStep_;
  Uint64 start_;
  double frequency_;
  double now_ = 0, delta_ = 0;
  std::int64_t frames_ = 0;
};

// The frame clock as the app sees it, noting whether the app read the time (now or the frame's
// duration) since timeRead() last asked: a frame that read none cannot turn out otherwise when it
// runs later, so the frame loop may wait for the next event instead.
class ReadNotingClock : public Clock {
 public:
  explicit ReadNotingClock(const FrameClock& clock) : clock_(clock) {}
  double now() const override {
    read_ = true;
    return clock_.now();
  }
  double deltaTime() const override {
    read_ = true;
    return clock_.deltaTime();
  }
  std::int64_t frameCount() const override { return clock_.frameCount(); }
  // Whether the time was read since the last call.
  bool timeRead() { return std::exchange(read_, false); }

 private:
  const FrameClock& clock_;
  mutable bool read_ = false;
};

}  // namespace fw::sdl
