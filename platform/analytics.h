// The usage-analytics client: named events with one integer parameter. Nothing personal is sent.
#pragma once

#include <string>

namespace fw {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const std::string& name, const std::string& parameter, int value) = 0;
  // Whether a grown-up has chosen to share usage events; nothing is uploaded until they do.
  virtual bool sharing() const = 0;
  virtual void setSharing(bool on) = 0;
};

}  // namespace fw
