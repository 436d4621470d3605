// The progress file "myDB.txt" of the child playing, in that profile's folder: 80 lines of decimal integers. Lines 1 to 40 hold the scene statuses
// of levels 1 to 4 (ten scenes each), lines 41 to 80 the subscene each scene resumes at.
//
// The file is replaced whole and atomically by the files service, so a failed or interrupted save
// keeps the previous file; a failed save is tried again, backing off, until it succeeds. A file
// that cannot be read is never written over. A file of fewer than 80 lines is kept as
// "myDB.txt.bad-1" (the last few as bad-2 and on) before it is created again; so is a file whose
// first 80 lines hold a value the app never writes, which is then saved with its valid values and
// the new file's in place of the others. A UTF-8 byte order mark at the start is read as absent.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/progress/bad_copies.h"
#include "app/profiles/profile_paths.h"
#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

namespace {

constexpr const char* kBaseName = "myDB.txt";  // the file itself, in the profile's folder
constexpr std::size_t kLines = 80;
constexpr std::size_t kMaxFileBytes = 4096;  // 80 short lines, many times over
constexpr double kFirstRetrySeconds = 1, kMaxRetrySeconds = 60;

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

constexpr std::size_t kLoggedBadLines = 3;  // bad lines logged one by one; the rest are counted
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// The start of a line as it can be logged: short, every byte but printable ASCII (and the backslash
// and quote) as \xNN, so that no control byte or broken UTF-8 reaches the log.
std::string shown(const std::string& line) {
  constexpr std::size_t kShown = 16;
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"')
      out += static_cast<char>(c);
    else
      out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
  }
  if (line.size() > kShown) out += "...";
  return out;
}

std::array<int, 10>& rowOfLine(UI& ui, std::size_t n) {
  return isStatusLine(n) ? ui.scene_completion[progress::statusKey(levelOfLine(n))]
                         : ui.LevelsubsceneCompletedStatus[progress::resumeKey(levelOfLine(n))];
}

void useNewFileValues(UI& ui) {
  for (std::size_t n = 0; n < kLines; ++n) rowOfLine(ui, n)[sceneOfLine(n)] = newFileValue(n);
}

// Takes the values of the first 80 lines, the new file's in place of those that are not valid (the
// first few of them logged); returns how many were not.
std::size_t useLineValues(UI& ui, const std::vector<std::string>& lines) {
  const std::string file = ui.progressFileName();
  std::size_t bad = 0;
  for (std::size_t n = 0; n < kLines; ++n) {
    std::optional<int> v = lineValue(lines[n], n);
    if (!v) {
      v = newFileValue(n);
      if (++bad <= kLoggedBadLines)
        ui.log(file + " line " + std::to_string(n + 1) + ": \"" + shown(lines[n]) +
               "\" is not a valid value; using " + std::to_string(*v));
    }
    rowOfLine(ui, n)[sceneOfLine(n)] = *v;
  }
  if (bad > kLoggedBadLines)
    ui.log(file + ": " + std::to_string(bad - kLoggedBadLines) +
           " more lines are not valid values; the new file's values are used for them");
  return bad;
}

// Writes ui.unsavedLines to `file` until it succeeds, waiting longer after each failure.
fw::Routine retrySaving(UI& ui, std::string file) {
  for (double wait = kFirstRetrySeconds;; wait = std::min(2 * wait, kMaxRetrySeconds)) {
    co_await ui.platform.tasks.seconds(wait);
    if (ui.platform.files.writeAllLines(file, ui.unsavedLines)) break;
  }
  ui.saveRetry = 0;
  ui.unsavedLines.clear();
  ui.unsavedFile.clear();
  ui.log(file + ": saved after all");
}

// Replaces the file with `lines`. A failure keeps the previous file, is logged once and is tried
// again until a save succeeds; a later save replaces what the retry writes.
// A retry pending for another profile's file goes on until it lands.
void saveLines(UI& ui, std::vector<std::string> lines) {
  if (ui.progressFileLeftAlone) return;
  const std::string file = ui.progressFileName();
  std::string error;
  if (ui.platform.files.writeAllLines(file, lines, &error)) {
    if (ui.saveRetry && ui.unsavedFile == file) {
      ui.platform.tasks.stop(ui.saveRetry);
      ui.saveRetry = 0;
      ui.unsavedLines.clear();
      ui.unsavedFile.clear();
    }
    return;
  }
  if (ui.saveRetry && ui.unsavedFile != file) {  // the other profile's lines are saved first
    ui.platform.tasks.stop(ui.saveRetry);
    ui.saveRetry = 0;
    ui.platform.files.writeAllLines(ui.unsavedFile, ui.unsavedLines);
  }
  ui.unsavedLines = std::move(lines);
  ui.unsavedFile = file;
  if (ui.saveRetry) return;
  ui.log(file + ": could not be saved: " + error + "; it keeps its previous progress until a save succeeds");
  ui.saveRetry = ui.platform.tasks.start(retrySaving(ui, file));
}

}  // namespace

void UI::createDatabase() {
  const std::vector<std::string> lines = newFileLines();
  saveLines(*this, lines);
  log("creating = " + std::to_string(lines.size()));
}

std::string UI::progressFileName() const {
  return currentProfile.empty() ? kBaseName : profilepath::progressFile(currentProfile);
}

void UI::LoadDB() {
  const std::string file = progressFileName();
  // A file cut short is kept as a copy, created again and read once more; a second short read means
  // the storage cannot be written, and the progress starts from nothing in memory.
  for (int attempt = 0;; ++attempt) {
    log(platform.files.privateDir() + "/" + file);
    const fw::FileLines read = platform.files.readLines(file, kMaxFileBytes);
    if (read.outcome == fw::FileLines::Outcome::Failed) {
      log(file + ": cannot be read (" + read.error +
          "); it is left as it is and progress starts from nothing");
      progressFileLeftAlone = true;
      useNewFileValues(*this);
      break;
    }
    if (read.cut)
      log(file + ": longer than " + std::to_string(kMaxFileBytes) + " bytes; only the lines within them are read");
    std::vector<std::string> lines = read.lines;
    if (!lines.empty() && lines[0].starts_with(kByteOrderMark)) {
      lines[0].erase(0, kByteOrderMark.size());
      log(file + ": starts with a UTF-8 byte order mark, read as absent");
    }
    log(std::to_string(lines.size()));
    if (lines.size() >= kLines) {
      if (useLineValues(*this, lines) == 0) break;
      // Kept before the save below writes over it; a file that cannot be kept is not written over.
      if (!badcopy::keep(platform.files, file)) {
        log(file + ": has lines that are not valid values but no copy of it can be kept; it is left as it is");
        progressFileLeftAlone = true;
        break;
      }
      log(file + ": kept as " + badcopy::name(kBaseName, 1));
      updateDatabase();
      break;
    }
    if (attempt == 1) {
      log(file + " still has " + std::to_string(lines.size()) +
          " lines after it was created again; progress starts from nothing");
      useNewFileValues(*this);
      break;
    }
    if (read.outcome == fw::FileLines::Outcome::Read && !badcopy::keep(platform.files, file)) {
      log(file + ": has " + std::to_string(lines.size()) + " lines but no copy of it can be kept; it is left as it is and progress starts from nothing");
      progressFileLeftAlone = true;
      useNewFileValues(*this);
      break;
    }
    if (read.outcome == fw::FileLines::Outcome::Read) log(file + ": kept as " + badcopy::name(kBaseName, 1));
    createDatabase();
  }
  check4AllLevelComplete();
}

void UI::loadProgress() {
  // Nothing of another child's progress stays: the arrays start as a new file's, no level complete.
  progressFileLeftAlone = false;
  for (auto& [key, done] : levelCompletion) done = false;
  for (auto& [key, played] : levelManager) played.fill(0);
  useNewFileValues(*this);
  if (platform.files.exists(progressFileName())) {
    log("file exists");
    LoadDB();
  } else {
    createDatabase();
  }
}

void UI::updateDatabase() {
  for (std::size_t n = 0; n < kLines; ++n) {
    const auto& row = isStatusLine(n) ? scene_completion.at(progress::statusKey(levelOfLine(n)))
                                      : LevelsubsceneCompletedStatus.at(progress::resumeKey(levelOfLine(n)));
    DBTextArray[n] = std::to_string(row[sceneOfLine(n)]);
  }
  Save();
}

void UI::Save() { saveLines(*this, {DBTextArray.begin(), DBTextArray.end()}); }
