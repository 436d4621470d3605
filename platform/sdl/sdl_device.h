// Device and application on SDL. Implements: the display size (the renderer's output size in pixels,
// set by the frame loop each frame), the model string (--device-model, else SDL's platform name),
// keep-awake through SDL_DisableScreenSaver, the quit request, log lines to stderr and to an optional
// log file (safe from any thread; a line longer than kMaxLogLineBytes is cut there), and memory collection as handing the heap's free pages back to
// the system (malloc_trim), at most once every 10 seconds however often the app asks.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/device.h"

namespace fw::sdl {

class SdlDevice : public Device {
 public:
  static constexpr std::size_t kMaxLogLineBytes = 2000;

  // An empty model asks SDL for the platform name. An empty log file logs to stderr only; a log file
  // that cannot be opened throws std::runtime_error naming it.
  SdlDevice(std::string model, const std::string& logFile, bool logToStderr = true);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  Vec2 displaySize() const override { return size_; }
  std::string model() const override { return model_; }
  void keepAwake(bool on) override;
  void quit() override { quit_ = true; }
  void collectMemory() override;
  void log(const std::string& line) override;

  void setDisplaySize(Vec2 size) { size_ = size; }
  bool quitRequested() const { return quit_; }

 private:
  Vec2 size_;
  std::string model_;
  bool quit_ = false;
  bool toStderr_;
  double lastCollection_ = -1e9;  // seconds, SDL's performance counter
  std::FILE* file_ = nullptr;
  std::mutex mutex_;
};

}  // namespace fw::sdl
