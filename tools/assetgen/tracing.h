// Numbers the tracing letters share with the scene description.
#pragma once

namespace ag {

struct TracingInfo {
  double pixelsPerUnit;     // picture pixels per world unit in the tracing world
  double orthographicSize;  // half the view height of the tracing camera, world units
};
TracingInfo tracingInfo();

}  // namespace ag
