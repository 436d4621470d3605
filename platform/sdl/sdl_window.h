// The window and renderer on SDL2. Implements: SDL start-up with the drivers of the mode (the
// window's: whatever SDL finds; scripted: the "offscreen" video driver, the "dummy" audio driver and
// the software renderer, so no display is needed), a resizable window with the full-resolution
// drawable of a high-density screen, full screen at the desktop's resolution without a mode change
// (--fullscreen; F11 toggles), an accelerated renderer with vsync where available and the software
// renderer otherwise, the view the app draws in (view_mapping.h), and screenshots of the whole
// drawable as PNG (SDL_RenderReadPixels, IMG_SavePNG).
// The desktop window is never smaller than kMinimumWidth x kMinimumHeight (or the screen, if that is
// smaller) and opens where it was last left (window_memory.h) unless a size is asked for. A window
// of exact size (the scripted mode's) is exactly the size asked for; with the offscreen driver,
// FERNWHISTLE_PIXEL_DENSITY (an SDL hint or environment variable, 1 to 4) gives it a drawable that
// many times larger than the window, as a high-density screen would (SDL's offscreen driver has no
// high-density mode of its own), drawn into a render target.
// Not implemented: several windows, choosing a display.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/sdl/view_mapping.h"
#include "platform/sdl/window_memory.h"

namespace fw::sdl {

// The smallest window at which every screen stays readable and reachable: it gives a view of at
// least 800 x 600 in any shape, where the 2048 x 1536 canvas puts the skin's smallest text (50
// units) at 20 pixels and the smallest hit areas (the settings switches, 216 x 80 units) at 84 x 31.
inline constexpr int kMinimumWidth = 800, kMinimumHeight = 600;
inline constexpr int kDefaultWidth = 1280, kDefaultHeight = 960;
inline constexpr const char* kPixelDensityHint = "FERNWHISTLE_PIXEL_DENSITY";

// SDL, SDL2_image and SDL2_ttf, started for the lifetime of the object. Throws std::runtime_error.
class SdlContext {
 public:
  explicit SdlContext(bool scripted);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
};

struct WindowOptions {
  std::string title;
  int width = 0, height = 0;  // window coordinates; 0: the remembered size, else the default
  bool fullscreen = false;
  bool exactSize = false;     // the scripted mode's window: exactly the size asked for, no minimum
  bool softwareOnly = false;  // SDL's software renderer, no accelerated one
  std::optional<WindowPlacement> remembered;
};

class SdlWindow {
 public:
  // Throws std::runtime_error when the window or a renderer cannot be made, or the pixel density
  // hint is not a number from 1 to 4.
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }
  Vec2 outputSize() const;  // the whole drawable, pixels
  ViewMapping mapping() const;
  Vec2 viewSize() const { return mapping().viewSize(); }  // what the app is told as its display
  void toggleFullscreen();
  // Follows the window's moves and resizes (the size and position to remember, the drawable).
  void noteEvent(const SDL_WindowEvent& e);
  // The last size and position as a plain window (not full screen, maximised or minimised).
  const WindowPlacement& placement() const { return placement_; }
  // Writes the whole drawable as it is now; false (with SDL's reason in `error`) when it cannot.
  bool savePng(const std::string& file, std::string& error) const;

 private:
  void makeTarget();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the drawable of a pixel density given by the hint
  float density_ = 1;
  bool accelerated_ = false, vsync_ = false;
  WindowPlacement placement_;
};

// Where a desktop window opens: the size asked for (centred), else the remembered size and position
// (centred instead when its top edge lies on no screen), else the default size; each side at least
// the minimum and at most the screen, the minimum itself capped by the screen. `x`/`y` of the
// result are SDL_WINDOWPOS_CENTERED when centred. `screens` are the usable bounds of the displays,
// the first one the primary.
WindowPlacement chooseWindowPlacement(int width, int height, const std::optional<WindowPlacement>& remembered,
                                      const std::vector<SDL_Rect>& screens);

}  // namespace fw::sdl
