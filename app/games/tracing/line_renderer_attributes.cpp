/*
 * Adds each vertex to the line's own list and to its polyline, and recolours whatever shares the
 * line's material.
 */
#include "app/games/tracing/line_renderer_attributes.h"

void LineRendererAttributes::SetRandomColor(fw::Random& random) {
  if (colors.empty() || !material) return;
  material->color = colors[static_cast<std::size_t>(random.range(0, static_cast<int>(colors.size())))];
}

void TracingLine::append(fw::Vec3 p) {
  attributes.points.push_back(p);
  attributes.numberOfPoints = static_cast<int>(attributes.points.size());
  if (renderer) renderer->points.push_back(p);
}
