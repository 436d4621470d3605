/*
 * Starts SDL with its image and font libraries, chooses where the window goes, and owns the window
 * and its renderer. SdlContext has to outlive SdlWindow, whose destructor still calls SDL. At a
 * density other than 1, drawing goes to a texture that makeTarget() sizes from the window, and
 * outputSize(), mapping() and savePng() then work on that texture. noteEvent() keeps the target
 * and the remembered placement in step with the window.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace fw::sdl {

namespace {

// The error text in offscreenDensity() spells out this limit, so change both together.
constexpr float kMaxDensity = 4;

// The pixel density the hint asks for with the offscreen driver; 1 without the hint.
float offscreenDensity() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* hint = SDL_GetHint(kPixelDensityHint);
  if (!driver || SDL_strcmp(driver, "offscreen") != 0 || !hint || !*hint) return 1;
  char* end = nullptr;
  const float d = std::strtof(hint, &end);
  // The whole hint must be a number, so "2x" is refused; writing the range test negated refuses
  // NaN too.
  if (end == hint || *end != '\0' || !(d >= 1 && d <= kMaxDensity))
    throw std::runtime_error(std::string(kPixelDensityHint) + ": expected a number from 1 to 4, got \"" + hint + "\"");
  return d;
}

// The right and bottom edges are outside: x = 1920 is not on a screen that starts at 0 and is 1920
// wide.
bool contains(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

std::vector<SDL_Rect> usableScreens() {
  std::vector<SDL_Rect> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back(r);
  }
  return out;
}

}  // namespace

SdlContext::SdlContext(bool scripted) {
  if (scripted) {  // whatever the environment says: no display, no sound device
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  }
  // Defaults the environment may override (SDL reads SDL_* variables of the same names).
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);  // the app asks for keep-awake
  SDL_SetHintWithPriority(SDL_HINT_MOUSE_TOUCH_EVENTS, "0", SDL_HINT_DEFAULT);       // a mouse is not a finger
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_DEFAULT);
  // SDL picks its video driver here, so the driver hints must be set before this call.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("the video system cannot be started: ") + SDL_GetError());
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) {
    // The destructor does not run when a constructor throws, so what was started is shut down by
    // hand.
    IMG_Quit();
    SDL_Quit();
    throw std::runtime_error(std::string("the font renderer cannot be started: ") + TTF_GetError());
  }
}

SdlContext::~SdlContext() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

// A requested size wins over a remembered one, but only when both its sides are positive; it is
// centred, and the remembered position is then ignored. With neither, the default size is used.
WindowPlacement chooseWindowPlacement(int width, int height, const std::optional<WindowPlacement>& remembered,
                                      const std::vector<SDL_Rect>& screens) {
  WindowPlacement p{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    kDefaultWidth, kDefaultHeight};
  const SDL_Rect* screen = screens.empty() ? nullptr : &screens.front();
  if (width > 0 && height > 0) {
    p.width = width;
    p.height = height;
  } else if (remembered) {
    // The remembered size is kept even if its position is not. At x = 1800 and width 400 the title
    // bar's middle is at 2000, off a lone 1920 wide screen, so the window is centred instead.
    p.width = remembered->width;
    p.height = remembered->height;
    // The title bar must lie on a screen, or the window could not be reached or moved.
    for (const SDL_Rect& s : screens)
      if (contains(s, remembered->x + remembered->width / 2, remembered->y)) {
        screen = &s;
        p.x = remembered->x;
        p.y = remembered->y;
        break;
      }
  }
  // Without a known screen the limit is the size itself, which leaves it unchanged. Otherwise a
  // 3000 wide request on a 1920 wide screen becomes 1920.
  const int maxW = screen ? screen->w : p.width, maxH = screen ? screen->h : p.height;
  // The minimum gives way on a small screen; std::clamp needs its lower bound not to exceed the
  // upper.
  const int minW = std::min(kMinimumWidth, maxW), minH = std::min(kMinimumHeight, maxH);
  p.width = std::clamp(p.width, minW, std::max(minW, maxW));
  p.height = std::clamp(p.height, minH, std::max(minH, maxH));
  return p;
}

SdlWindow::SdlWindow(const WindowOptions& o) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::vector<SDL_Rect> screens = usableScreens();
  WindowPlacement p;
  // An exact size skips the fitting to the screen and the minimum size, and is the one case where
  // the density hint is read.
  if (o.exactSize) {
    p = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
         o.width > 0 ? o.width : kDefaultWidth, o.height > 0 ? o.height : kDefaultHeight};
    density_ = offscreenDensity();
  } else {
    p = chooseWindowPlacement(o.width, o.height, o.remembered, screens);
  }
  window_ = SDL_CreateWindow(o.title.c_str(), p.x, p.y, p.width, p.height, flags);
  if (!window_) throw std::runtime_error(std::string("the window cannot be opened: ") + SDL_GetError());
  if (!o.exactSize) {
    const SDL_Rect* screen = screens.empty() ? nullptr : &screens.front();
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && display < static_cast<int>(screens.size())) screen = &screens[static_cast<std::size_t>(display)];
    SDL_SetWindowMinimumSize(window_, screen ? std::min(kMinimumWidth, screen->w) : kMinimumWidth,
                             screen ? std::min(kMinimumHeight, screen->h) : kMinimumHeight);
  }
  placement_ = p;
  // SDL_WINDOWPOS_CENTERED is a marker, not a coordinate, so placement_ gets real numbers: from
  // SDL for a plain window, worked out for a fullscreen one. A 1000 wide window on a 1920 wide
  // screen at x = 0 gets (1920 - 1000) / 2 = 460.
  if (!o.fullscreen) {
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  } else if (p.x == static_cast<int>(SDL_WINDOWPOS_CENTERED) && !screens.empty()) {
    placement_.x = screens.front().x + (screens.front().w - p.width) / 2;
    placement_.y = screens.front().y + (screens.front().h - p.height) / 2;
  }

  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // Either the option or the hint rules out the accelerated renderer; otherwise software is the
  // fallback when creating that one fails.
  const bool softwareOnly = o.softwareOnly || (driver && SDL_strcasecmp(driver, "software") == 0);
  if (!softwareOnly) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated_ = renderer_ != nullptr;
  }
  if (!renderer_) {
    // SDL's own software renderer, presenting through the window surface rather than through an
    // OpenGL texture, which would load a GL driver for nothing.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // Copied first, because destroying the window may change SDL's error text.
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("no renderer can be made for the window: " + why);
  }
  SDL_RendererInfo info;
  // Read back from the renderer, since asking for vsync does not guarantee it.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (density_ != 1) makeTarget();
}

// The texture belongs to the renderer and the renderer to the window, hence this order.
SdlWindow::~SdlWindow() {
  if (target_) SDL_DestroyTexture(target_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

// Leaves the new texture set as the render target, so later drawing lands in it. A window of 800 x
// 600 at density 2 gets 1600 x 1200.
void SdlWindow::makeTarget() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The old texture may be the current target, so it is detached before it is destroyed.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(std::lround(static_cast<float>(w) * density_)),
                              static_cast<int>(std::lround(static_cast<float>(h) * density_)));
  if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0)
    throw std::runtime_error(std::string(kPixelDensityHint) + ": no drawable of that density can be made: " + SDL_GetError());
}

Vec2 SdlWindow::outputSize() const {
  int w = 0, h = 0;
  // With a render target set, SDL reports the target's size here, which is how the density reaches
  // the mapping.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

ViewMapping SdlWindow::mapping() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return ViewMapping({static_cast<float>(w), static_cast<float>(h)}, outputSize());
}

void SdlWindow::toggleFullscreen() {
  // The desktop flag includes the SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen counts
  // as full.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::noteEvent(const SDL_WindowEvent& e) {
  if (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  // Done before the state check below, because a maximized or fullscreen window needs a fitting
  // target too.
  if (target_ && e.event == SDL_WINDOWEVENT_SIZE_CHANGED) makeTarget();
  const Uint32 notPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  // Keeps the last plain position and size, so a fullscreen or maximized size does not replace
  // them.
  if (SDL_GetWindowFlags(window_) & notPlain) return;
  SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
}

// Reads what has been drawn to the current target, so call it before presenting, after which SDL
// leaves the back buffer undefined. On failure error holds the reason; the viewport stays reset to
// the full output.
bool SdlWindow::savePng(const std::string& file, std::string& error) const {
  const Vec2 size = outputSize();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  SDL_RenderSetViewport(renderer_, nullptr);  // the bars too
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) error = SDL_GetError();
  if (ok && IMG_SavePNG(s, file.c_str()) != 0) {
    ok = false;
    error = IMG_GetError();
  }
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace fw::sdl
