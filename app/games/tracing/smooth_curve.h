// Smoothing of an accepted stroke: samples of the Bezier curve whose control points are the
// stroke's vertices.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace SmoothCurve {

// round(max(smoothness, 1)) samples per point, at evenly spaced parameters from 0 to 1: the points
// de Casteljau's construction gives, computed from the curve's Bernstein weights so that a long
// stroke costs samples x points rather than samples x points squared. The first and last samples
// are the first and last points.
std::vector<fw::Vec3> MakeSmoothCurve(const std::vector<fw::Vec3>& arrayToCurve, float smoothness);

}  // namespace SmoothCurve
