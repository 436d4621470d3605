// Where play goes next: the open scenes of a level and the open levels.
#pragma once

#include <array>

namespace scenechoice {

using SceneStatus = std::array<int, 10>;  // 1 per finished scene of a level
using LevelsDone = std::array<bool, 5>;   // [L] for L 1..4; [0] unused

// The first scene whose status is not 1, or `fallback` when all are finished.
inline int firstOpenScene(const SceneStatus& status, int fallback) {
  for (int j = 0; j < 10; ++j)
    if (status[j] != 1) return j;
  return fallback;
}

// The first open scene after S, else the first open scene from 0, else S.
inline int nextOpenScene(const SceneStatus& status, int S) {
  for (int j = S + 1; j < 10; ++j)
    if (status[j] != 1) return j;
  return firstOpenScene(status, S);
}

// The first open level (1..4), or `fallback` when all are complete.
inline int firstOpenLevel(const LevelsDone& done, int fallback) {
  for (int l = 1; l <= 4; ++l)
    if (!done[l]) return l;
  return fallback;
}

// The nearest open level below L, else the nearest above it, else L.
inline int lowerOpenLevel(const LevelsDone& done, int L) {
  for (int l = L - 1; l >= 1; --l)
    if (!done[l]) return l;
  for (int l = L + 1; l <= 4; ++l)
    if (!done[l]) return l;
  return L;
}

// The first open level above L, else the first open level from 1, else L.
inline int higherOpenLevel(const LevelsDone& done, int L) {
  for (int l = L + 1; l <= 4; ++l)
    if (!done[l]) return l;
  return firstOpenLevel(done, L);
}

}  // namespace scenechoice
