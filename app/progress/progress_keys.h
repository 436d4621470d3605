// The composed keys of the progress maps and the settings map. Every place that reads or writes
// progress builds its key here, so a misspelt key fails to compile instead of reading a fresh entry.
#pragma once

#include <string>

namespace progress {

inline constexpr int kLevels = 4;

// `scene_completion`: 1 per finished scene of level L (1..4).
inline std::string statusKey(int L) { return "Level" + std::to_string(L) + "_status"; }
// `LevelsubsceneCompletedStatus`: the subscene each scene of level L resumes at.
inline std::string resumeKey(int L) { return "Level" + std::to_string(L) + "_subscene_status_count"; }
// `levelCompletion`: level L has all its scenes finished.
inline std::string completedKey(int L) { return "Level" + std::to_string(L) + "_Completed"; }
// `levelCompletion`: all four levels are finished.
inline const std::string kAll4Completed = "All4Completed";
// `levelManager`: 1 per scene of level L whose clip has been prepared at least once.
inline std::string playedKey(int L) { return "Level" + std::to_string(L) + "_scene_complete"; }

}  // namespace progress

// The keys of the settings map `field`. The four of kAll are not stored: every start (and "Start
// over") turns them on. The two of kKept start off and are kept in the user's settings file under
// the same keys, as "on" or "off".
namespace setting {

inline constexpr const char* kMusic = "music";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kHint = "hint";
inline constexpr const char* kTracing = "tracing";
inline constexpr const char* kAll[] = {kMusic, kSound, kHint, kTracing};
inline constexpr const char* kScan = "scan";              // the focus moves by itself
inline constexpr const char* kLessMotion = "lessMotion";  // nothing wiggles, zooms, shakes or slides
inline constexpr const char* kKept[] = {kScan, kLessMotion};
inline constexpr const char* kOn = "on";
inline constexpr const char* kOff = "off";

}  // namespace setting
