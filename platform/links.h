// The link opener: hands a web, store or mail address to the system.
#pragma once

#include <string>

namespace fw {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool open(const std::string& url) = 0;  // false when refused or it failed
};

}  // namespace fw
