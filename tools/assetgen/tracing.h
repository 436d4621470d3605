// Numbers the tracing letters share with the scene description.
#pragma once

#include <cstdint>

namespace ag {

// The green of a stroke's start dot, 0xRRGGBB.
inline constexpr std::uint32_t kStartDotGreen = 0x3DBB5C;

// A traced line in a colour this close to the start dot's green (RGB distance under 100 of 255)
// would hide the dot under the child's finger trail.
constexpr bool nearStartDotGreen(int r, int g, int b) {
  const int dr = r - static_cast<int>(kStartDotGreen >> 16), dg = g - static_cast<int>((kStartDotGreen >> 8) & 0xFF),
            db = b - static_cast<int>(kStartDotGreen & 0xFF);
  return dr * dr + dg * dg + db * db < 100 * 100;
}

struct TracingInfo {
  double pixelsPerUnit;     // picture pixels per world unit in the tracing world
  double orthographicSize;  // half the view height of the tracing camera, world units
};
TracingInfo tracingInfo();

}  // namespace ag
