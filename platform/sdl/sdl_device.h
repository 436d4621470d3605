// Device and application on SDL. Implements: the display size (the renderer's output size in pixels,
// set by the frame loop each frame), the model string (--device-model, else SDL's platform name),
// keep-awake through SDL_DisableScreenSaver, the quit request, log lines to stderr and to an optional
// log file (safe from any thread; lines below the threshold dropped; a line longer than
// kMaxLogLineBytes is cut there; a log file that would grow past its limit renamed FILE.1 and begun
// anew), and memory collection as handing the heap's free pages back to the system (malloc_trim), at
// most once every 10 seconds however often the app asks; the wall clock and local offset of the C
// library, and the documents folder of the XDG user folders (documentsFolder below).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include "platform/device.h"

namespace fw::sdl {

// The user's documents folder: XDG_DOCUMENTS_DIR from the environment, else from the user folders
// file (XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs: a line
// XDG_DOCUMENTS_DIR="$HOME/..." or an absolute path), when it is an absolute path to a folder that
// exists; else the home folder; "" without a home. `env` reads an environment variable.
std::string documentsFolder(const std::function<const char*(const char*)>& env);

class SdlDevice : public Device {
 public:
  static constexpr std::size_t kMaxLogLineBytes = 2000;
  static constexpr std::uintmax_t kMaxLogFileBytes = 10 << 20;

  // An empty model asks SDL for the platform name. An empty log file logs to stderr only; a log file
  // that cannot be opened throws std::runtime_error naming it. Lines below `threshold` go nowhere.
  // A log file that is a regular file never grows past `maxFileBytes`: the line that would take it
  // there first renames it FILE.1 (replacing an older FILE.1) and starts a fresh FILE.
  SdlDevice(std::string model, const std::string& logFile, bool logToStderr = true,
            LogLevel threshold = LogLevel::Info, std::uintmax_t maxFileBytes = kMaxLogFileBytes);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  Vec2 displaySize() const override { return size_; }
  std::string model() const override { return model_; }
  void keepAwake(bool on) override;
  void quit() override { quit_ = true; }
  void collectMemory() override;
  std::int64_t wallSeconds() const override;
  int utcOffsetSeconds(std::int64_t at) const override;
  std::string documentsDir() const override;
  using Device::log;
  void log(LogLevel level, const std::string& line) override;

  void setDisplaySize(Vec2 size) { size_ = size; }
  bool quitRequested() const { return quit_; }

 private:
  void writeToFile(const std::string& line);  // with the mutex held
  void rotate();                              // with the mutex held
  void stopFile(const std::string& why);      // with the mutex held

  Vec2 size_;
  std::string model_;
  bool quit_ = false;
  bool toStderr_;
  LogLevel threshold_;
  double lastCollection_ = -1e9;  // seconds, SDL's performance counter
  std::string fileName_;
  std::FILE* file_ = nullptr;
  bool rotates_ = false;          // a regular file; a pipe or a device is never renamed
  std::uintmax_t maxFileBytes_;
  std::uintmax_t fileBytes_ = 0;  // what the log file holds
  std::mutex mutex_;
};

}  // namespace fw::sdl
