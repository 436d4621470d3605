// The window and renderer on SDL2. Implements: SDL start-up with the drivers of the mode (the
// window's: whatever SDL finds; scripted: the "offscreen" video driver, the "dummy" audio driver and
// the software renderer, so no display is needed), a resizable window with the full-resolution
// drawable of a high-density screen, full screen at the desktop's resolution without a mode change
// (--fullscreen; F11 toggles), the renderer (an accelerated one with vsync where a GPU draws, SDL's
// software renderer where none can be made or OpenGL itself draws in software, or as --renderer
// says), the view the app draws in (view_mapping.h), and screenshots of the whole drawable as PNG
// (SDL_RenderReadPixels, IMG_SavePNG). Outside scripted mode a display is required: SDL falling back
// to a driver without one is "no display found". The window's class (X11 WM_CLASS, the Wayland app
// id) is the application id, which ties it to its desktop entry; its icon comes from the pack.
// The desktop window is never smaller than kMinimumWidth x kMinimumHeight (or the screen, if that is
// smaller) and opens where it was last left (window_memory.h) unless a size is asked for: the
// position kept is the frame's (the window manager's decorations included), which is what a window
// manager places at the position asked for, so the window opens where it was, not a title bar lower.
// The default size grows with the screen's density (its DPI over 96), as the desktop's own
// windows do. A window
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
// The window's icon, a file of the pack (drawn by the pack builder with the desktop icons).
inline constexpr const char* kWindowIconFile = "Icons/128.png";

// The application id (org.example.fernwhistle), defined by the build with the desktop entry's name.
const char* applicationId();

enum class RendererChoice { Auto, Software, Accelerated };
// "auto", "software" or "accelerated"; nothing for any other text.
std::optional<RendererChoice> parseRendererChoice(const std::string& text);
// Whether an OpenGL renderer string (GL_RENDERER) names one that draws on the CPU: Mesa's llvmpipe,
// softpipe or swrast.
bool softwareRasteriser(const std::string& glRenderer);

// SDL, SDL2_image and SDL2_ttf, started for the lifetime of the object. Throws std::runtime_error,
// "no display found ..." outside scripted mode when SDL finds no display (unless SDL_VIDEODRIVER
// asks for the offscreen or dummy driver).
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
  bool softwareOnly = false;  // SDL's software renderer, no accelerated one (scripted mode)
  std::optional<WindowPlacement> remembered;
  RendererChoice renderer = RendererChoice::Auto;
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
  // The renderer made and why, for the log: "renderer: software (...)".
  const std::string& rendererChoice() const { return choice_; }
  // Sets the window's icon from a picture file; "" or why it cannot.
  std::string setIcon(const std::string& file);
  Vec2 outputSize() const;  // the whole drawable, pixels
  ViewMapping mapping() const;
  void toggleFullscreen();
  // Follows the window's moves and resizes (the size and position to remember, the drawable).
  void noteEvent(const SDL_WindowEvent& e);
  // The last size and position as a plain window (not full screen, maximised or minimised), the
  // position the frame's.
  WindowPlacement placement() const;
  // Writes the whole drawable as it is now; false (with SDL's reason in `error`) when it cannot.
  bool savePng(const std::string& file, std::string& error) const;

 private:
  void makeTarget();
  void makeRenderer(const WindowOptions& o);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the drawable of a pixel density given by the hint
  float density_ = 1;
  bool accelerated_ = false, vsync_ = false;
  std::string choice_;
  WindowPlacement placement_;  // the position the client area's, as SDL reports it
  bool placed_ = false;        // placement_ is SDL's report, not only what was asked for
};

// Where a desktop window opens: the size asked for (centred), else the remembered size and position
// (centred instead when its top edge lies on no screen, moved wholly onto the screen it is on
// otherwise), else the default size times `density` (the screen's DPI over 96, at least 1); each
// side at least the minimum and at most the screen, the minimum itself capped by the screen. `x`/`y`
// of the result are SDL_WINDOWPOS_CENTERED when centred. `screens` are the usable bounds of the
// displays, the first one the primary.
WindowPlacement chooseWindowPlacement(int width, int height, const std::optional<WindowPlacement>& remembered,
                                      const std::vector<SDL_Rect>& screens, float density = 1);
// The default window's density factor on X11: the desktop's DPI (Xft.dpi, else the screen's pixels
// over its millimetres) over 96 in quarter steps, 1 to 4; 1 elsewhere (Wayland counts windows in
// logical units already).
float defaultWindowDensity();

}  // namespace fw::sdl
