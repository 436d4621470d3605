// Per-scene exceptions of the activity word's drawing: where the word ends its sentence (its full
// stop is drawn as a label after the word button), and where it occurs twice (a second word button
// is drawn at the word with index 3).
#pragma once

#include <array>
#include <utility>

// (scene S 0..9, subscene N 1..3) pairs whose activity word is the last word of its sentence.
inline constexpr std::array<std::pair<int, int>, 7> kSentenceFinalActivities{
    {{0, 1}, {8, 1}, {1, 2}, {9, 1}, {9, 3}, {7, 3}, {8, 3}}};

inline constexpr std::pair<int, int> kRepeatedActivity{4, 2};
inline constexpr int kRepeatedActivitySecondWord = 3;  // word index of the second button

constexpr bool activityIsSentenceFinal(int scene, int subscene) {
  for (const auto& [s, n] : kSentenceFinalActivities)
    if (s == scene && n == subscene) return true;
  return false;
}

constexpr bool activityIsRepeated(int scene, int subscene) {
  return scene == kRepeatedActivity.first && subscene == kRepeatedActivity.second;
}

// Per-scene layout exceptions of the scene screen.

// How far above the bottom edge the scene's back arrow sits: on a screen without side margins,
// scenes 0, 1, 2 and 8 keep it at 220 and the others lift it to 350; with margins it is always 220.
constexpr float backArrowLift(int scene, bool sideMargins) {
  if (sideMargins) return 220;
  return (scene == 0 || scene == 1 || scene == 2 || scene == 8) ? 220 : 350;
}

// Whether the word being spoken is drawn larger: not in scene 5 on an iPad (deviceType false).
constexpr bool enlargesSpokenWord(int scene, bool deviceType) { return !(scene == 5 && !deviceType); }
