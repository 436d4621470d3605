// The component on every drawn line of the tracing view: its vertices, its material and the colours
// a letter's lines may get.
#pragma once

#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/random.h"
#include "platform/world2d.h"

struct LineRendererAttributes {
  int numberOfPoints = 0;          // always the length of `points`
  std::vector<fw::Vec3> points;    // the line's vertices, in drawing order
  std::shared_ptr<fw::Material> material;  // the dots on the line take the same material
  std::vector<fw::Color> colors;

  // With both `colors` and `material` set, the material takes one of the colours at random.
  void SetRandomColor(fw::Random& random);
};

// A drawn line: the world's polyline and its attributes.
struct TracingLine {
  fw::Polyline* renderer = nullptr;
  LineRendererAttributes attributes;

  // Appends a vertex to both.
  void append(fw::Vec3 p);
};
