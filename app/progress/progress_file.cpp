// The progress file "myDB.txt": 80 lines of decimal integers. Lines 1 to 40 hold the scene statuses
// of levels 1 to 4 (ten scenes each), lines 41 to 80 the subscene each scene resumes at.
//
// The file is never rewritten in place: the new content goes to "myDB.txt.tmp" in the same folder,
// which is then renamed over "myDB.txt", so a failed or interrupted save keeps the previous file.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

namespace {

constexpr const char* kFile = "myDB.txt";
constexpr const char* kTempFile = "myDB.txt.tmp";
constexpr std::size_t kLines = 80;

// Line n (from 0) holds a status below 40 and a resume subscene from 40 on; each group runs level by
// level, ten scenes per level.
int levelOfLine(std::size_t n) { return static_cast<int>((n % 40) / 10 + 1); }
std::size_t sceneOfLine(std::size_t n) { return n % 10; }
bool isStatusLine(std::size_t n) { return n < 40; }
int newFileValue(std::size_t n) { return isStatusLine(n) ? 0 : 1; }

std::vector<std::string> newFileLines() {
  std::vector<std::string> lines(kLines);
  for (std::size_t n = 0; n < kLines; ++n) lines[n] = std::to_string(newFileValue(n));
  return lines;
}

// The value of a line, when it is a decimal integer the app can have written there: a status of
// 0 or 1, a resume subscene of 1 to 3.
std::optional<int> lineValue(const std::string& line, std::size_t n) {
  int v = 0;
  const char* end = line.data() + line.size();
  const auto [ptr, ec] = std::from_chars(line.data(), end, v);
  if (line.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (isStatusLine(n) ? (v != 0 && v != 1) : (v < 1 || v > 3)) return std::nullopt;
  return v;
}

// Replaces the file with `lines`; on failure the previous file stays and the failure is returned.
std::optional<std::string> replaceFile(fw::Files& files, const std::vector<std::string>& lines) {
  if (!files.writeAllLines(kTempFile, lines)) {
    files.remove(kTempFile);
    return std::string("could not write ") + kTempFile + "; " + kFile + " keeps its previous progress";
  }
  if (!files.rename(kTempFile, kFile)) {
    files.remove(kTempFile);
    return std::string("could not rename ") + kTempFile + " over " + kFile + "; it keeps its previous progress";
  }
  return std::nullopt;
}

}  // namespace

void UI::createDatabase() {
  const std::vector<std::string> lines = newFileLines();
  if (std::optional<std::string> failure = replaceFile(platform.files, lines)) log(*failure);
  log("creating = " + std::to_string(lines.size()));
}

void UI::LoadDB() {
  // A file cut short is created again and read once more; a second short read means the storage
  // cannot be written, and the progress starts from nothing in memory.
  for (int attempt = 0;; ++attempt) {
    log(platform.files.privateDir() + "/" + kFile);
    const std::vector<std::string> lines = platform.files.readAllLines(kFile).value_or(std::vector<std::string>{});
    log(std::to_string(lines.size()));
    if (lines.size() >= kLines) {
      for (std::size_t n = 0; n < kLines; ++n) {
        std::optional<int> v = lineValue(lines[n], n);
        if (!v) {
          v = newFileValue(n);
          log(std::string(kFile) + " line " + std::to_string(n + 1) + ": \"" + lines[n] +
              "\" is not a valid value; using " + std::to_string(*v));
        }
        auto& row = isStatusLine(n) ? scene_completion[progress::statusKey(levelOfLine(n))]
                                    : LevelsubsceneCompletedStatus[progress::resumeKey(levelOfLine(n))];
        row[sceneOfLine(n)] = *v;
      }
      break;
    }
    if (attempt == 1) {
      log(std::string(kFile) + " still has " + std::to_string(lines.size()) +
          " lines after it was created again; progress starts from nothing");
      for (int level = 1; level <= progress::kLevels; ++level) {
        scene_completion[progress::statusKey(level)].fill(0);
        LevelsubsceneCompletedStatus[progress::resumeKey(level)].fill(1);
      }
      break;
    }
    createDatabase();
  }
  check4AllLevelComplete();
}

void UI::updateDatabase() {
  for (std::size_t n = 0; n < kLines; ++n) {
    const auto& row = isStatusLine(n) ? scene_completion.at(progress::statusKey(levelOfLine(n)))
                                      : LevelsubsceneCompletedStatus.at(progress::resumeKey(levelOfLine(n)));
    DBTextArray[n] = std::to_string(row[sceneOfLine(n)]);
  }
  Save();
}

void UI::Save() {
  if (std::optional<std::string> failure = replaceFile(platform.files, {DBTextArray.begin(), DBTextArray.end()}))
    log(*failure);
}
