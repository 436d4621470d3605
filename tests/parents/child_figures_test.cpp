// The figures of a child's page from its history and progress: minutes by local day, words with
// their tries, the last time played, and the scenes' marks from a progress file's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parents/child_figures.h"

namespace {

using parents::SceneMark;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJan14 = 1799884800;  // 2027-01-14 00:00 UTC, a Thursday

parents::UtcOffset fixed(int seconds) {
  return [seconds](std::int64_t) { return seconds; };
}

TEST(ChildFigures, MinutesFallOnTheLocalDaysTheyWerePlayed) {
  struct Case {
    const char* what;
    std::vector<fw::SessionRow> sessions;
    std::vector<fw::ActivityRow> activities;
    int offset;
    std::vector<std::pair<int, int>> minutes;  // (day index, minutes) of the days played; today is 13
  };
  const std::int64_t noon = kJan14 + 12 * 3600;
  const Case cases[] = {
      {"one session today", {{"a", noon, noon + 600}}, {}, 0, {{13, 10}}},
      {"two on one day add up", {{"a", noon - kDay, noon - kDay + 300}, {"a", noon - kDay + 3600, noon - kDay + 3900}}, {}, 0, {{12, 10}}},
      {"split at midnight", {{"a", kJan14 - 600, kJan14 + 1200}}, {}, 0, {{12, 10}, {13, 20}}},
      // 23:30 UTC on the 13th is 00:30 on the 14th an hour east.
      {"local day, not UTC", {{"a", kJan14 - 1800, kJan14 - 1200}}, {}, 3600, {{13, 10}}},
      {"older than a fortnight is left out", {{"a", noon - 14 * kDay, noon - 14 * kDay + 600}}, {}, 0, {}},
      {"first of the fortnight counts", {{"a", noon - 13 * kDay, noon - 13 * kDay + 600}}, {}, 0, {{0, 10}}},
      // A session that was never ended counts up to its last activity, not to now.
      {"never ended", {{"a", noon - kDay, 0}, {"a", noon, noon + 60}}, {{"a", 1, 1, 1, "cat", noon - kDay + 60, noon - kDay + 420, 0}}, 0,
       {{12, 7}, {13, 1}}},
      {"still running today counts up to now", {{"a", kJan14 + 15 * 3600 - 900, kJan14 + 15 * 3600 + 3600}}, {}, 0, {{13, 15}}},
      {"seconds round to the nearest minute", {{"a", noon, noon + 89}}, {}, 0, {{13, 1}}},
  };
  for (const Case& c : cases) {
    const parents::ChildFigures f =
        parents::figuresOf({c.sessions, c.activities}, {}, kJan14 + 15 * 3600, fixed(c.offset));
    std::vector<int> expected(parents::kDays, 0);
    for (const auto& [day, minutes] : c.minutes) expected[day] = minutes;
    std::vector<int> got;
    for (const parents::DayMinutes& d : f.days) got.push_back(d.minutes);
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(f.days[13].date, "2027-01-14") << c.what;
    EXPECT_EQ(f.days[0].date, "2027-01-01") << c.what;
    EXPECT_EQ(f.days[0].label, "1") << c.what;
  }
}

TEST(ChildFigures, WordsAreTheFinishedActivitiesOfEachLevelWithTheirTries) {
  const std::vector<fw::ActivityRow> rows = {
      {"a", 1, 1, 1, "cat", 100, 160, 2}, {"a", 1, 1, 2, "dog", 200, 230, 0}, {"a", 1, 1, 1, "cat", 300, 330, 1},
      {"a", 3, 2, 1, "sun", 400, 470, 4}, {"a", 2, 1, 1, "hat", 500, 0, 0},  // not finished: not shown
      {"a", 9, 1, 1, "odd", 600, 650, 1},                                    // no such level
  };
  const parents::ChildFigures f = parents::figuresOf({{}, rows}, {}, 1000, fixed(0));
  using W = parents::WordPractice;
  EXPECT_EQ(f.words[0], (std::vector<W>{{"cat", 2, 3}, {"dog", 1, 0}}));
  EXPECT_TRUE(f.words[1].empty());
  EXPECT_EQ(f.words[2], (std::vector<W>{{"sun", 1, 4}}));
  EXPECT_TRUE(f.words[3].empty());
  EXPECT_EQ(f.lastPlayed, 650);
}

TEST(ChildFigures, LastPlayedIsTheLatestMomentInLocalTime) {
  struct Case {
    std::vector<fw::SessionRow> sessions;
    int offset;
    std::string text, iso;
  };
  const Case cases[] = {
      {{}, 0, "not yet", ""},
      {{{"a", kJan14 + 3600, kJan14 + 5 * 3600 + 7 * 60}}, 0, "Thursday 14 January 2027, 05:07", "2027-01-14T05:07"},
      {{{"a", kJan14 - 3600, kJan14 - 60}}, 3600, "Thursday 14 January 2027, 00:59", "2027-01-14T00:59"},
      {{{"a", kJan14 + 3600, kJan14 + 7200}}, -3 * 3600, "Wednesday 13 January 2027, 23:00", "2027-01-13T23:00"},
  };
  for (const Case& c : cases) {
    const parents::ChildFigures f = parents::figuresOf({c.sessions, {}}, {}, kJan14 + 20 * 3600, fixed(c.offset));
    EXPECT_EQ(f.lastPlayedText, c.text);
    EXPECT_EQ(f.lastPlayedIso, c.iso);
  }
}

TEST(ChildFigures, SceneMarksComeFromTheProgressLines) {
  std::vector<std::string> lines(80, "0");
  std::fill(lines.begin() + 40, lines.end(), "1");
  lines[0] = "1";           // level 1 scene 1 finished
  lines[40 + 1] = "2";      // level 1 scene 2 resumes at subscene 2: started
  lines[10 + 9] = "1";      // level 2 scene 10 finished
  lines[40 + 39] = "3";     // level 4 scene 10 started
  lines[40 + 20] = "7";     // a value the app never writes reads as a new file's
  lines[5] = "x";
  const parents::SceneMarks m = parents::marksOfLines(lines);
  EXPECT_EQ(m[0][0], SceneMark::Finished);
  EXPECT_EQ(m[0][1], SceneMark::Started);
  EXPECT_EQ(m[1][9], SceneMark::Finished);
  EXPECT_EQ(m[3][9], SceneMark::Started);
  EXPECT_EQ(m[2][0], SceneMark::Untouched);
  EXPECT_EQ(m[0][5], SceneMark::Untouched);
  // A finished scene stays finished whatever its resume line says.
  lines[40] = "3";
  EXPECT_EQ(parents::marksOfLines(lines)[0][0], SceneMark::Finished);
  // A file cut short is made anew by the app: nothing shows as played.
  lines.resize(79);
  const parents::SceneMarks cut = parents::marksOfLines(lines);
  for (const auto& level : cut)
    for (const SceneMark s : level) EXPECT_EQ(s, SceneMark::Untouched);
}

}  // namespace
