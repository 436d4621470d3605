// The data components of a tracing letter: one stroke (`TracingPart`, on the letter object) and one
// numbered checkpoint (`TracingPoint`, on a checkpoint object).
#pragma once

#include <vector>

struct TracingPart {
  std::vector<int> order;  // the checkpoint numbers the stroke must touch, in order
  bool succeded = false;   // the stroke has been accepted
  int priority = 0;        // the stroke's place in the letter's sequence; 1 may be drawn first
};

struct TracingPoint {
  int index = 0;              // the checkpoint's number within its letter
  bool single_touch = false;  // a dot: it is tapped, not passed by a drag
};
