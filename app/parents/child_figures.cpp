/*
 * Turns one child's raw progress and play history into the finished figures and texts that a page
 * can draw. Progress becomes a mark per scene, either from values in memory or from the lines of a
 * progress file. The history is then walked twice, activities first for the words and then
 * sessions for the minutes, with both walks feeding the last time played. Days are numbered in
 * local time through the offset function the caller passes in, so nothing here reads a clock or a
 * time zone. No state is kept between calls.
 */
#include "app/parents/child_figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace parents {

namespace {

constexpr std::int64_t kDaySeconds = 86400;
constexpr std::size_t kStatusLines = kLevels * kScenes;

// Rounds down where plain division rounds towards zero: a local second of -1 belongs to day -1,
// not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::chrono::year_month_day civil(std::int64_t day) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

// When a session ended: its end, or for one never ended (the program stopped first) the latest
// activity time seen inside it, so that it counts what is known of it and no more.
std::int64_t sessionEnd(const fw::ProfileHistory& h, std::size_t i) {
  const fw::SessionRow& s = h.sessions[i];
  // An end before the start, as after the clock was set back, gives a session of no length instead
  // of a negative one.
  if (s.end != 0) return std::max(s.end, s.start);
  // Relies on the sessions being in order of start: the next one's start bounds this one. A
  // session from 1000 with the next at 5000 and an activity from 1200 to 1500 ends at 1500.
  const std::int64_t next = i + 1 < h.sessions.size() ? h.sessions[i + 1].start : INT64_MAX;
  std::int64_t end = s.start;
  for (const fw::ActivityRow& a : h.activities)
    for (const std::int64_t t : {a.started, a.finished})
      if (t >= s.start && t < next) end = std::max(end, t);
  return end;
}

// The local day of a moment and its time of day as "14:05".
struct LocalTime {
  std::int64_t day;
  std::string clock;
};
LocalTime localTime(std::int64_t at, const UtcOffset& offset) {
  const std::int64_t local = at + offset(at);
  // Because the day is rounded down, the second lies between 0 and 86399, so the hour stays within
  // 00 to 23 and the text fits the buffer.
  const std::int64_t day = floorDiv(local, kDaySeconds), second = local - day * kDaySeconds;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60));
  return {day, clock};
}

std::string lastPlayedText(std::int64_t at, const UtcOffset& offset) {
  static constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  const LocalTime t = localTime(at, offset);
  const auto date = civil(t.day);
  const std::chrono::weekday weekday{std::chrono::sys_days{std::chrono::days{t.day}}};
  // The weekday's encoding starts with Sunday as 0, matching the table; months count from 1, hence
  // the subtraction.
  return std::string(kWeekdays[weekday.c_encoding()]) + " " + std::to_string(unsigned(date.day())) + " " +
         kMonths[unsigned(date.month()) - 1] + " " + std::to_string(int(date.year())) + ", " + t.clock;
}

std::string isoTime(std::int64_t at, const UtcOffset& offset) {
  const LocalTime t = localTime(at, offset);
  return isoDate(t.day) + "T" + t.clock;
}

}  // namespace

std::int64_t localDay(std::int64_t at, const UtcOffset& offset) { return floorDiv(at + offset(at), kDaySeconds); }

std::string isoDate(std::int64_t day) {
  const auto date = civil(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
  return text;
}

SceneMark markOf(int status, int resume) {
  // Finished wins over the resume subscene, so a finished scene being played again stays finished.
  if (status == 1) return SceneMark::Finished;
  return resume > 1 ? SceneMark::Started : SceneMark::Untouched;
}

SceneMarks marksOfLines(const std::vector<std::string>& lines) {
  SceneMarks marks{};
  if (lines.size() < 2 * kStatusLines) return marks;
  for (std::size_t n = 0; n < kStatusLines; ++n) {
    const std::string& status = lines[n];
    const std::string& resume = lines[n + kStatusLines];
    // Only the values the app writes count; any other reads as a new file's.
    const int s = status == "1" ? 1 : 0;
    const int r = resume == "2" ? 2 : resume == "3" ? 3 : 1;
    // Line index 23 is level index 2, scene index 3, and its resume subscene is at index 63.
    marks[n / kScenes][n % kScenes] = markOf(s, r);
  }
  return marks;
}

ChildFigures figuresOf(const fw::ProfileHistory& history, const SceneMarks& scenes, std::int64_t now,
                       const UtcOffset& offset) {
  ChildFigures f;
  f.scenes = scenes;

  for (const fw::ActivityRow& a : history.activities) {
    f.lastPlayed = std::max({f.lastPlayed, a.started, a.finished});
    // An unfinished activity, or one of an unknown level, has already counted towards the last
    // time played but adds no word.
    if (a.finished == 0 || a.level < 1 || a.level > kLevels) continue;
    auto& words = f.words[a.level - 1];
    auto it = std::find_if(words.begin(), words.end(), [&](const WordPractice& w) { return w.word == a.word; });
    if (it == words.end()) it = words.insert(words.end(), WordPractice{a.word, 0, 0});
    ++it->times;
    // A negative count adds nothing, so it can't take away tries counted earlier.
    it->tries += std::max(a.tries, 0);
  }

  const std::int64_t today = localDay(now, offset), first = today - (kDays - 1);
  for (int i = 0; i < kDays; ++i) {
    f.days[i].date = isoDate(first + i);
    f.days[i].label = std::to_string(unsigned(civil(first + i).day()));
  }
  f.today = isoDate(today);
  std::array<std::int64_t, kDays> seconds{};
  for (std::size_t i = 0; i < history.sessions.size(); ++i) {
    std::int64_t s = history.sessions[i].start;
    // Cut at the present, so a session dated in the future adds no minutes.
    const std::int64_t e = std::min(sessionEnd(history, i), now);
    f.lastPlayed = std::max({f.lastPlayed, history.sessions[i].start, history.sessions[i].end});
    // Split at local midnights, so a session past midnight counts on both days.
    while (s < e) {
      const std::int64_t day = localDay(s, offset);
      // With an offset of 3600, a session from 82200 (23:50 local) reaches midnight at 82800,
      // giving 600 seconds to the first day. The bound of s + 1 makes each round move forward
      // whatever the offset function returns.
      const std::int64_t midnight = std::max((day + 1) * kDaySeconds - offset(s), s + 1);
      const std::int64_t upTo = std::min(e, midnight);
      if (day >= first && day <= today) seconds[day - first] += upTo - s;
      s = upTo;
    }
  }
  // Rounded to the nearest minute after a day's sessions are summed: 29 seconds show as 0, 90 as
  // 2.
  for (int i = 0; i < kDays; ++i) f.days[i].minutes = static_cast<int>((seconds[i] + 30) / 60);

  f.lastPlayedText = f.lastPlayed ? lastPlayedText(f.lastPlayed, offset) : "not yet";
  f.lastPlayedIso = f.lastPlayed ? isoTime(f.lastPlayed, offset) : "";
  return f;
}

}  // namespace parents
