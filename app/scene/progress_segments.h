// The level segments of a scene's progress bar: level k's picture and its x offset from the bar's
// left edge (a bar is 246 x 48; segments are 55 x 32, 9 below its top). Level 3 uses the level-2
// picture.
#pragma once

namespace scenebar {

struct Segment {
  const char* picture;
  float dx;
};
inline constexpr Segment kSegments[4] = {{"UI/common/yellow_one", 9}, {"UI/common/yellow_two", 69},
                                         {"UI/common/yellow_two", 127}, {"UI/common/yellow_four", 185}};

}  // namespace scenebar
