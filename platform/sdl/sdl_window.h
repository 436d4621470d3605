// The window and renderer on SDL2. Implements: SDL start-up with the drivers of the mode (the
// window's: whatever SDL finds; scripted: the "offscreen" video driver, the "dummy" audio driver and
// the software renderer, so no display is needed), a resizable window of the given size or full
// screen (F11 toggles), an accelerated renderer with vsync where available and the software renderer
// otherwise, the output size in pixels, and screenshots as PNG (SDL_RenderReadPixels, IMG_SavePNG).
// Not implemented: several windows, choosing a display.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/geometry.h"

namespace fw::sdl {

// SDL, SDL2_image and SDL2_ttf, started for the lifetime of the object. Throws std::runtime_error.
class SdlContext {
 public:
  explicit SdlContext(bool scripted);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
};

class SdlWindow {
 public:
  // Throws std::runtime_error when neither an accelerated nor a software renderer can be made.
  SdlWindow(const std::string& title, int width, int height, bool fullscreen, bool softwareOnly);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }
  Vec2 outputSize() const;  // pixels
  Vec2 pixelScale() const;  // output pixels per window coordinate
  void toggleFullscreen();
  // Writes what the renderer holds now; false (with SDL's reason in `error`) when it cannot.
  bool savePng(const std::string& file, std::string& error) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false, vsync_ = false;
};

}  // namespace fw::sdl
