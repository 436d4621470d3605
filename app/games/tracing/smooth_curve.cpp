#include "app/games/tracing/smooth_curve.h"

#include <algorithm>
#include <cmath>

namespace SmoothCurve {

std::vector<fw::Vec3> MakeSmoothCurve(const std::vector<fw::Vec3>& arrayToCurve, float smoothness) {
  const std::size_t n = arrayToCurve.size();
  const std::size_t f = static_cast<std::size_t>(std::lround(std::max(smoothness, 1.0f)));
  const std::size_t m = n * f;
  std::vector<fw::Vec3> out;
  out.reserve(m);
  // One coordinate array each, so the inner loop runs over plain floats.
  std::vector<float> xs(n), ys(n), zs(n);
  for (std::size_t i = 0; i < m; ++i) {
    const float t = m == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(m - 1);
    const float s = 1.0f - t;
    for (std::size_t k = 0; k < n; ++k) {
      xs[k] = arrayToCurve[k].x;
      ys[k] = arrayToCurve[k].y;
      zs[k] = arrayToCurve[k].z;
    }
    for (std::size_t j = n - 1; j >= 1; --j)
      for (std::size_t h = 0; h < j; ++h) {
        xs[h] = s * xs[h] + t * xs[h + 1];
        ys[h] = s * ys[h] + t * ys[h + 1];
        zs[h] = s * zs[h] + t * zs[h + 1];
      }
    out.push_back({xs[0], ys[0], zs[0]});
  }
  return out;
}

}  // namespace SmoothCurve
