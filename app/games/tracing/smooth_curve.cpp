#include "app/games/tracing/smooth_curve.h"

#include <algorithm>
#include <cmath>

namespace SmoothCurve {

namespace {

// The curve's point at t from its Bernstein weights, the same point de Casteljau's construction
// gives, in time linear in the number of points. The weights are found from the largest one (at
// k = round(d t)), taken in logarithms, outwards by their ratios, so none overflows and only
// negligible ones underflow. `w` is scratch space of the points' size.
fw::Vec3 pointAt(const std::vector<fw::Vec3>& p, double t, std::vector<double>& w) {
  const std::size_t d = p.size() - 1;
  if (t <= 0 || d == 0) return p.front();
  if (t >= 1) return p.back();
  const double lt = std::log(t), ls = std::log1p(-t), ratio = t / (1 - t);
  const std::size_t mode = static_cast<std::size_t>(std::lround(static_cast<double>(d) * t));
  const double dd = static_cast<double>(d), km = static_cast<double>(mode);
  w[mode] = std::exp(std::lgamma(dd + 1) - std::lgamma(km + 1) - std::lgamma(dd - km + 1) + km * lt + (dd - km) * ls);
  for (std::size_t k = mode; k < d; ++k)
    w[k + 1] = w[k] * (dd - static_cast<double>(k)) / static_cast<double>(k + 1) * ratio;
  for (std::size_t k = mode; k > 0; --k)
    w[k - 1] = w[k] * static_cast<double>(k) / (dd - static_cast<double>(k) + 1) / ratio;
  double x = 0, y = 0, z = 0, sum = 0;
  for (std::size_t k = 0; k <= d; ++k) {
    x += w[k] * p[k].x;
    y += w[k] * p[k].y;
    z += w[k] * p[k].z;
    sum += w[k];
  }
  return {static_cast<float>(x / sum), static_cast<float>(y / sum), static_cast<float>(z / sum)};
}

}  // namespace

std::vector<fw::Vec3> MakeSmoothCurve(const std::vector<fw::Vec3>& arrayToCurve, float smoothness) {
  const std::size_t n = arrayToCurve.size();
  const std::size_t f = static_cast<std::size_t>(std::lround(std::max(smoothness, 1.0f)));
  const std::size_t m = n * f;
  std::vector<fw::Vec3> out;
  out.reserve(m);
  std::vector<double> w(n);
  for (std::size_t i = 0; i < m; ++i) {
    const double t = m == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(m - 1);
    out.push_back(pointAt(arrayToCurve, t, w));
  }
  return out;
}

}  // namespace SmoothCurve
