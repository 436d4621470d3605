// The home button's place at the top left, shared by the scene header and the level screen.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace homebutton {

// M is the sideways stretch of the background; small-screen tablets get the smaller button.
inline fw::Rect rect(float M, const std::string& deviceName) {
  const float size = deviceName == "ipad" ? 108 : 140;
  return {-M + 56, 49, size, size};
}

}  // namespace homebutton
