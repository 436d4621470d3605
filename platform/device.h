// Device and application: display size, model string, keep-awake, quit, memory collection, log.
#pragma once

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
};

}  // namespace fw
