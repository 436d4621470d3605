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

}  // namespace
