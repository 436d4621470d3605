// Device and application: display size, model string, keep-awake, quit, memory collection, log.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace fw {

class Device {
 public:
  virtual ~Device() = default;
  virtual Vec2 displaySize() const = 0;  // pixels
  virtual std::string model() const = 0;
  virtual void keepAwake(bool on) = 0;
  virtual void quit() = 0;
  virtual void collectMemory() = 0;
  virtual void log(const std::string& line) = 0;
};

}  // namespace fw
