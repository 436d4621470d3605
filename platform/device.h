// Device and application: display size, model string, keep-awake, quit, memory collection, log, the
// wall clock with the local time's offset, and the user's documents folder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace fw {

// Debug lines are the per-frame and per-event diagnostics; a backend shows them only when asked.
enum class LogLevel { Debug, Info };

class Device {
 public:
  virtual ~Device() = default;
  virtual Vec2 displaySize() const = 0;  // pixels
  virtual std::string model() const = 0;
  virtual void keepAwake(bool on) = 0;
  virtual void quit() = 0;
  virtual void collectMemory() = 0;
  virtual void log(LogLevel level, const std::string& line) = 0;
  void log(const std::string& line) { log(LogLevel::Info, line); }
  void debug(const std::string& line) { log(LogLevel::Debug, line); }
  // Seconds since the Unix epoch (UTC), and how far local time is ahead of UTC at such a moment:
  // the grown-ups' pages count play by the family's own days.
  virtual std::int64_t wallSeconds() const = 0;
  virtual int utcOffsetSeconds(std::int64_t at) const = 0;
  // An absolute folder for files the user keeps (a saved report); "" when there is none.
  virtual std::string documentsDir() const = 0;
};

}  // namespace fw
