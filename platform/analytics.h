// The usage-analytics client: named events with one integer parameter. Nothing personal is sent.
#pragma once

#include <string>

namespace fw {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const std::string& name, const std::string& parameter, int value) = 0;
};

}  // namespace fw
