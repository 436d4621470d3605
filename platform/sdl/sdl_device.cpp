/*
 * Provides the app's device services: screen saver control, heap trimming, wall time, the
 * documents folder and a log. A log line passes the threshold and is cut if too long, then goes
 * under mutex_ to stderr and, through writeToFile(), to the file. writeToFile() calls rotate()
 * when the line would not fit, and a failed rotation ends in stopFile() with file_ null, which
 * turns file logging off for good. fileBytes_ starts from the size found at opening and grows with
 * each line written, so what earlier runs logged counts towards the limit.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fw::sdl {

SdlDevice::SdlDevice(std::string model, const std::string& logFile, bool logToStderr, LogLevel threshold,
                     std::uintmax_t maxFileBytes)
    : model_(model.empty() ? std::string(SDL_GetPlatform()) : std::move(model)),
      toStderr_(logToStderr),
      threshold_(threshold),
      fileName_(logFile),
      maxFileBytes_(maxFileBytes) {
  if (logFile.empty()) return;
  file_ = std::fopen(logFile.c_str(), "a");
  if (!file_) throw std::runtime_error("log file " + logFile + ": cannot be opened for writing");
  struct stat st {};
  // When fstat fails or the target is not a regular file, rotates_ stays false and writeToFile()
  // never renames it.
  if (fstat(fileno(file_), &st) == 0 && S_ISREG(st.st_mode)) {
    rotates_ = true;
    fileBytes_ = static_cast<std::uintmax_t>(st.st_size);
  }
}

SdlDevice::~SdlDevice() {
  if (file_) std::fclose(file_);
}

void SdlDevice::keepAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDevice::collectMemory() {
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  // lastCollection_ starts far in the past, so the first call trims. After a trim at 100 s, a call
  // at 105 s returns and one at 110 s trims again; refused calls do not push the next trim back.
  if (now - lastCollection_ < 10) return;
  lastCollection_ = now;
  malloc_trim(0);
}

std::int64_t SdlDevice::wallSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

int SdlDevice::utcOffsetSeconds(std::int64_t at) const {
  const auto t = static_cast<std::time_t>(at);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // Seconds east of UTC as in force at that moment, daylight saving included, so one place can
  // give 3600 in winter and 7200 in summer.
  return static_cast<int>(local.tm_gmtoff);
}

std::string SdlDevice::documentsDir() const { return documentsFolder([](const char* name) { return std::getenv(name); }); }

namespace {

bool isFolder(const std::string& path) {
  // With an error code the check does not throw: a path that cannot be examined simply counts as
  // no folder.
  std::error_code ec;
  return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, ec);
}

// The value of XDG_DOCUMENTS_DIR in a user folders file, with "$HOME" at its start replaced; "" when
// the file has none that is usable.
std::string fromUserDirsFile(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line, found;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(in, line)) {
    // A line holding nothing after the key still ends in a quote, the opening one; the size test
    // asks for a closing quote as well.
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // "$HOME" is five characters, so substr(5) keeps the slash: with home "/home/u", "$HOME/Docs"
    // becomes "/home/u/Docs". Without a home the value becomes empty, which isFolder() later
    // refuses.
    if (value.starts_with("$HOME/") || value == "$HOME") value = home.empty() ? "" : home + value.substr(5);
    found = value;  // the last line wins, as the shell reading the file would have it
  }
  return found;
}

}  // namespace

std::string documentsFolder(const std::function<const char*(const char*)>& env) {
  auto value = [&](const char* name) {
    const char* v = env(name);
    return std::string(v ? v : "");
  };
  const std::string home = value("HOME");
  if (const std::string fromEnv = value("XDG_DOCUMENTS_DIR"); isFolder(fromEnv)) return fromEnv;
  std::string config = value("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is treated as unset; with no home either, config is empty and the
  // file lookup is skipped.
  if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
  if (!config.empty())
    if (const std::string fromFile = fromUserDirsFile(config + "/user-dirs.dirs", home); isFolder(fromFile)) return fromFile;
  return isFolder(home) ? home : "";
}

void SdlDevice::log(LogLevel level, const std::string& whole) {
  if (level < threshold_) return;
  std::string cutLine;
  // A line of 2500 bytes becomes its first 2000 followed by "... (500 bytes cut)". An empty
  // cutLine below means that nothing was cut.
  if (whole.size() > kMaxLogLineBytes)
    cutLine = whole.substr(0, kMaxLogLineBytes) + "... (" + std::to_string(whole.size() - kMaxLogLineBytes) + " bytes cut)";
  const std::string& line = cutLine.empty() ? whole : cutLine;
  std::lock_guard<std::mutex> lock(mutex_);
  if (toStderr_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) writeToFile(line);
}

void SdlDevice::writeToFile(const std::string& line) {
  const std::uintmax_t bytes = line.size() + 1;
  // The newline counts too: with a limit of 100 and 95 bytes held, a 4-byte line just fits and a
  // 5-byte one rotates first. An empty file is not worth renaming.
  if (rotates_ && fileBytes_ > 0 && fileBytes_ + bytes > maxFileBytes_) rotate();
  // rotate() may have failed just now and left no file.
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  fileBytes_ += bytes;
}

void SdlDevice::rotate() {
  std::fclose(file_);
  // Cleared before anything can fail, so that neither a later log() nor the destructor touches the
  // closed file.
  file_ = nullptr;
  const std::string older = fileName_ + ".1";
  if (std::rename(fileName_.c_str(), older.c_str()) != 0)
    return stopFile("cannot be renamed to " + older + " (" + std::strerror(errno) + ")");
  file_ = std::fopen(fileName_.c_str(), "w");
  if (!file_) return stopFile("cannot be begun anew after it was renamed to " + older + " (" + std::strerror(errno) + ")");
  fileBytes_ = 0;
}

// The file stays as it is, at its limit; the lines still go to stderr when they go there at all.
void SdlDevice::stopFile(const std::string& why) {
  const std::string line = "log file " + fileName_ + ": " + why + "; no more lines are written to it\n";
  // Written directly because log() would lock mutex_, which the caller already holds. It goes to
  // stderr even when toStderr_ is false.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace fw::sdl
