// What a child's page shows, worked out once from that child's progress and play history: the scenes
// of the four levels by how far they got, the words practised with their tries, the minutes played
// on each of the last 14 local days and the last time played.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/history.h"

namespace parents {

inline constexpr int kLevels = 4, kScenes = 10, kDays = 14;

enum class SceneMark { Untouched, Started, Finished };
using SceneMarks = std::array<std::array<SceneMark, kScenes>, kLevels>;

struct WordPractice {
  std::string word;
  int times = 0;  // finished activities on it
  int tries = 0;  // wrong attempts over all of them
  friend bool operator==(const WordPractice&, const WordPractice&) = default;
};

struct DayMinutes {
  std::string date;   // "2027-01-02", the local day
  std::string label;  // its day of the month, under its bar
  int minutes = 0;
  friend bool operator==(const DayMinutes&, const DayMinutes&) = default;
};

struct ChildFigures {
  SceneMarks scenes{};
  std::array<std::vector<WordPractice>, kLevels> words;  // by level, in the order first practised
  std::array<DayMinutes, kDays> days;                    // oldest first, today last
  std::int64_t lastPlayed = 0;                           // seconds since the epoch; 0: never
  std::string lastPlayedText;                            // "Friday 1 January 2027, 14:05", or "not yet"
  std::string lastPlayedIso;                             // "2027-01-01T14:05", or ""
  std::string today;                                     // "2027-01-02"
};

// How far local time is ahead of UTC at a moment (seconds since the epoch).
using UtcOffset = std::function<int(std::int64_t)>;

// A scene by its status (1: finished) and the subscene it resumes at (past the first: started).
SceneMark markOf(int status, int resume);
// The marks of a progress file's lines (lines 1 to 40 the statuses, 41 to 80 the resume subscenes,
// each group level by level); a file of fewer lines, or a line the app never writes, reads as new.
SceneMarks marksOfLines(const std::vector<std::string>& lines);

ChildFigures figuresOf(const fw::ProfileHistory& history, const SceneMarks& scenes, std::int64_t now,
                       const UtcOffset& offset);

// The local day (days since 1970-01-01) of a moment.
std::int64_t localDay(std::int64_t at, const UtcOffset& offset);
std::string isoDate(std::int64_t day);

}  // namespace parents
