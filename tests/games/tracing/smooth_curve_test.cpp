// Curve sampling of an accepted stroke.
#include <gtest/gtest.h>

#include "app/games/tracing/smooth_curve.h"

namespace {

using fw::Vec3;

TEST(SmoothCurve, SamplesTheBezierCurveOfTheVerticesFromFirstToLast) {
  const std::vector<Vec3> v = {{0, 0, -5}, {2, 4, -5}, {4, 0, -5}};
  const std::vector<Vec3> s = SmoothCurve::MakeSmoothCurve(v, 10);
  ASSERT_EQ(s.size(), 30u);
  EXPECT_EQ(s.front(), v.front());
  EXPECT_EQ(s.back(), v.back());
  // A quadratic curve at t = i / 29: (1-t)^2 a + 2t(1-t) b + t^2 c.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / 29.0f;
    EXPECT_NEAR(s[i].x, 4 * t, 1e-5);
    EXPECT_NEAR(s[i].y, 8 * t * (1 - t), 1e-5);
    EXPECT_EQ(s[i].z, -5);
  }
}

TEST(SmoothCurve, SampleCounts) {
  struct Case {
    std::size_t points;
    float smoothness;
    std::size_t samples;
  };
  for (const Case& c : {Case{0, 10, 0}, Case{1, 10, 10}, Case{4, 0.2f, 4}, Case{4, 2.6f, 12}, Case{5, 10, 50}}) {
    SCOPED_TRACE(c.points);
    std::vector<Vec3> v;
    for (std::size_t i = 0; i < c.points; ++i) v.push_back({static_cast<float>(i), 1, -5});
    const std::vector<Vec3> s = SmoothCurve::MakeSmoothCurve(v, c.smoothness);
    ASSERT_EQ(s.size(), c.samples);
    for (const Vec3& p : s) EXPECT_EQ(p.y, 1);
  }
}

// De Casteljau's construction as written: repeated linear interpolation, at one parameter.
Vec3 deCasteljau(const std::vector<Vec3>& v, double t) {
  std::vector<double> x, y;
  for (const Vec3& p : v) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  for (std::size_t j = v.size() - 1; j >= 1; --j)
    for (std::size_t h = 0; h < j; ++h) {
      x[h] = (1 - t) * x[h] + t * x[h + 1];
      y[h] = (1 - t) * y[h] + t * y[h + 1];
    }
  return {static_cast<float>(x[0]), static_cast<float>(y[0]), -5};
}

TEST(SmoothCurve, ALongWobblyStrokeGivesDeCasteljausPoints) {
  // With 1200 vertices (1 - t)^1199 underflows near the middle, so the weights must not be found
  // from either end.
  for (const std::size_t n : {7u, 150u, 1200u}) {
    SCOPED_TRACE(n);
    std::vector<Vec3> v;
    for (std::size_t i = 0; i < n; ++i) {
      const float a = static_cast<float>(i) * 0.05f;
      v.push_back({a * 3, std::sin(a * 7) + (i % 3 == 0 ? 0.3f : -0.2f), -5});
    }
    const std::vector<Vec3> fast = SmoothCurve::MakeSmoothCurve(v, 10);
    ASSERT_EQ(fast.size(), 10 * n);
    for (std::size_t i = 0; i < fast.size(); i += fast.size() / 40 + 1) {
      const Vec3 slow = deCasteljau(v, static_cast<double>(i) / static_cast<double>(fast.size() - 1));
      ASSERT_NEAR(fast[i].x, slow.x, 1e-3) << i;
      ASSERT_NEAR(fast[i].y, slow.y, 1e-3) << i;
    }
  }
}

}  // namespace
