/*
 * Writes log lines, one at a time under a mutex, to stderr and an optional file, and passes
 * screen-saver and heap-trimming requests to SDL and the C library.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>
#include <malloc.h>

#include <stdexcept>

namespace fw::sdl {

SdlDevice::SdlDevice(std::string model, const std::string& logFile, bool logToStderr)
    : model_(model.empty() ? std::string(SDL_GetPlatform()) : std::move(model)), toStderr_(logToStderr) {
  if (!logFile.empty()) {
    file_ = std::fopen(logFile.c_str(), "a");
    if (!file_) throw std::runtime_error("log file " + logFile + ": cannot be opened for writing");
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
  // lastCollection_ starts far in the past so that the first call gets through; a skipped call
  // leaves it alone, so frequent calls cannot postpone the next trim.
  if (now - lastCollection_ < 10) return;
  lastCollection_ = now;
  malloc_trim(0);
}

void SdlDevice::log(const std::string& whole) {
  std::string cutLine;
  // A 2500-byte line keeps its first 2000 bytes and ends in "... (500 bytes cut)".
  if (whole.size() > kMaxLogLineBytes)
    cutLine = whole.substr(0, kMaxLogLineBytes) + "... (" + std::to_string(whole.size() - kMaxLogLineBytes) + " bytes cut)";
  const std::string& line = cutLine.empty() ? whole : cutLine;
  std::lock_guard<std::mutex> lock(mutex_);
  if (toStderr_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line so that the line is not lost in the buffer if the process crashes next.
    std::fflush(file_);
  }
}

}  // namespace fw::sdl
