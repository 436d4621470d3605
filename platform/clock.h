// Clock and frames: seconds since start, the duration of the latest frame, the frame count.
#pragma once

#include <cstdint>

namespace fw {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;        // seconds since start
  virtual double deltaTime() const = 0;  // seconds the latest frame took
  virtual std::int64_t frameCount() const = 0;
};

// A clock the frame loop advances by hand: the fake backend's clock, and the scripted mode's fixed step.
class SteppedClock : public Clock {
 public:
  double now() const override { return now_; }
  double deltaTime() const override { return delta_; }
  std::int64_t frameCount() const override { return frames_; }
  void advance(double seconds) {
    now_ += seconds;
    delta_ = seconds;
    ++frames_;
  }

 private:
  double now_ = 0, delta_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace fw
