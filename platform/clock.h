// Clock and frames: seconds since start, the duration of the latest frame, the frame count; and the
// wall clock's time, which stamps the play history.
#pragma once

#include <chrono>
#include <cstdint>

namespace fw {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;        // seconds since start
  virtual double deltaTime() const = 0;  // seconds the latest frame took
  virtual std::int64_t frameCount() const = 0;
  // Seconds since the Unix epoch (UTC) on the wall clock; not a frame's time, so reading it does not
  // make a frame depend on the time.
  virtual std::int64_t wallSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

// A clock the frame loop advances by hand: the fake backend's clock, and the scripted mode's fixed step.
class SteppedClock : public Clock {
 public:
  double now() const override { return now_; }
  double deltaTime() const override { return delta_; }
  std::int64_t frameCount() const override { return frames_; }
  // The wall clock of a test: `wallStart` when the clock began, moving with it.
  std::int64_t wallSeconds() const override { return wallStart + static_cast<std::int64_t>(now_); }
  void advance(double seconds) {
    now_ += seconds;
    delta_ = seconds;
    ++frames_;
  }
  std::int64_t wallStart = 1'800'000'000;  // 2027-01-15 08:00 UTC

 private:
  double now_ = 0, delta_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace fw
