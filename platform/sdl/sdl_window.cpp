/*
 * Starts SDL and its image and font libraries, opens the window and gives it a renderer. The
 * context object has to be alive first, because the window's constructor asks SDL for displays and
 * for the driver in use. That constructor settles size and position, creates the window, then the
 * renderer, and last a render target when the density is not 1. Window events keep the stored
 * placement and the target up to date. The stored placement can be handed back as the remembered
 * one, so both sides must agree that its position is the frame's.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#ifndef FW_APP_ID
#error "FW_APP_ID (the application id) is defined by the build"
#endif

namespace fw::sdl {

namespace {

// The error text in offscreenDensity() spells this limit out as 4, so the two change together.
constexpr float kMaxDensity = 4;

// The pixel density the hint asks for with the offscreen driver; 1 without the hint.
float offscreenDensity() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* hint = SDL_GetHint(kPixelDensityHint);
  if (!driver || SDL_strcmp(driver, "offscreen") != 0 || !hint || !*hint) return 1;
  char* end = nullptr;
  const float d = std::strtof(hint, &end);
  // The whole text must be a number: "2x" stops at the x and throws. The range test is negated so
  // that NaN, which fails both comparisons, is refused too.
  if (end == hint || *end != '\0' || !(d >= 1 && d <= kMaxDensity))
    throw std::runtime_error(std::string(kPixelDensityHint) + ": expected a number from 1 to 4, got \"" + hint + "\"");
  return d;
}

// The right and bottom edges are outside: on a screen at x 0 and 1920 wide, x = 1920 already
// belongs to the neighbour.
bool contains(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// Displays that report no bounds or empty ones are left out. The list may therefore be empty,
// which callers take as "no screen to limit the window".
std::vector<SDL_Rect> usableScreens() {
  std::vector<SDL_Rect> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back(r);
  }
  return out;
}

// A driver that shows nothing, which SDL falls back to when it finds no display.
bool displayless(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

std::string lowered(std::string text) {
  // std::tolower is undefined for negative values, so a char above 127 has to pass through
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The OpenGL renderer string of the renderer's context, current once SDL made it; "" for another kind.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six letters lets both "opengl" and "opengles2" through; other kinds have no OpenGL
  // context to ask.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

const char* applicationId() { return FW_APP_ID; }

std::optional<RendererChoice> parseRendererChoice(const std::string& text) {
  if (text == "auto") return RendererChoice::Auto;
  if (text == "software") return RendererChoice::Software;
  if (text == "accelerated") return RendererChoice::Accelerated;
  return std::nullopt;
}

bool softwareRasteriser(const std::string& glRenderer) {
  // The words are looked for anywhere in the lowered text, as the driver adds details: "llvmpipe
  // (LLVM 15, 256 bits)" matches.
  const std::string name = lowered(glRenderer);
  for (const char* word : {"llvmpipe", "softpipe", "swrast"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

float defaultWindowDensity() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "x11") != 0) return 1;  // Wayland counts the window in logical units
  // The desktop's own DPI setting (Xft.dpi, which the toolkits follow), else the screen's size.
  Display* x = XOpenDisplay(nullptr);
  if (!x) return 1;
  float dpi = 0;
  // Text that is not a number reads as 0 and leads on to the screen's size. The string belongs to
  // the display connection, so it is converted before XCloseDisplay.
  if (const char* xft = XGetDefault(x, "Xft", "dpi")) dpi = std::strtof(xft, nullptr);
  const int screen = DefaultScreen(x);
  if (!(dpi > 0) && DisplayWidthMM(x, screen) > 0)
    dpi = static_cast<float>(DisplayWidth(x, screen)) * 25.4f / static_cast<float>(DisplayWidthMM(x, screen));
  XCloseDisplay(x);
  if (!(dpi > 0)) return 1;
  // A 3840 pixel screen 600 mm wide has 162.56 DPI, 1.69 times 96; times 4 that is 6.77, rounded
  // to 7, so the factor is 1.75.
  return std::clamp(std::round(dpi / 96 * 4) / 4, 1.0f, 4.0f);
}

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
  // The window's class and Wayland app id: the application id, the name of the desktop entry (SDL
  // reads these from the environment; a user's own value stays).
  ::setenv("SDL_VIDEO_X11_WMCLASS", applicationId(), 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", applicationId(), 0);
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // An explicit request for the offscreen or dummy driver turns both display checks off. With no
  // driver asked for, a display is wanted.
  const bool wantsDisplay = !scripted && !displayless(asked);
  const std::string noDisplay =
      "no display found: neither DISPLAY nor WAYLAND_DISPLAY names one that can be opened (the app shows a "
      "window on a desktop; --script FILE runs without one)";
  // Neither variable (an ssh session, a service): said before SDL tries every driver and complains.
  auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
  // A driver asked for by name counts as well, so one that needs neither variable still gets its
  // try.
  const bool named = set("DISPLAY") || set("WAYLAND_DISPLAY") || (asked && *asked);
  if (wantsDisplay && !named) throw std::runtime_error(noDisplay);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("the video system cannot be started: ") + SDL_GetError());
  // SDL_Init succeeds with a driver that shows nothing, so the driver it settled on is checked
  // too. A constructor that throws gets no destructor call, hence the SDL_Quit here.
  if (wantsDisplay && displayless(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw std::runtime_error(noDisplay);
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) {
    IMG_Quit();
    SDL_Quit();
    throw std::runtime_error(std::string("the font renderer cannot be started: ") + TTF_GetError());
  }
}

// Shuts down in the reverse order of the start. Windows, renderers and fonts must be gone by then.
SdlContext::~SdlContext() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

WindowPlacement chooseWindowPlacement(int width, int height, const std::optional<WindowPlacement>& remembered,
                                      const std::vector<SDL_Rect>& screens, float density) {
  // The default size grows with the density: at 1.5 it is 1920 x 1440. A density below 1 does not
  // shrink it.
  WindowPlacement p{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    static_cast<int>(std::lround(kDefaultWidth * std::max(density, 1.0f))),
                    static_cast<int>(std::lround(kDefaultHeight * std::max(density, 1.0f)))};
  const SDL_Rect* screen = screens.empty() ? nullptr : &screens.front();
  bool placed = false;
  // Both sides must be positive; one alone is ignored and the remembered or default size applies.
  if (width > 0 && height > 0) {
    p.width = width;
    p.height = height;
  } else if (remembered) {
    // The remembered size is kept even when its position turns out to lie on no screen.
    p.width = remembered->width;
    p.height = remembered->height;
    // The title bar must lie on a screen, or the window could not be reached or moved.
    for (const SDL_Rect& s : screens)
      if (contains(s, remembered->x + remembered->width / 2, remembered->y)) {
        // The first screen that holds the middle of the top edge wins, and the limits below are
        // then taken from it instead of the first screen.
        screen = &s;
        p.x = remembered->x;
        p.y = remembered->y;
        placed = true;
        break;
      }
  }
  const int maxW = screen ? screen->w : p.width, maxH = screen ? screen->h : p.height;
  // On a screen 720 wide the minimum width drops from 800 to 720. Without a screen the maximum is
  // the size itself, so the clamps leave it unchanged.
  const int minW = std::min(kMinimumWidth, maxW), minH = std::min(kMinimumHeight, maxH);
  p.width = std::clamp(p.width, minW, std::max(minW, maxW));
  p.height = std::clamp(p.height, minH, std::max(minH, maxH));
  if (placed) {  // wholly on its screen (a screen that shrank, a window that was partly off it)
    // The width was limited to the screen's above, so the upper bound cannot fall below the lower
    // one. A window 1280 wide at x = 900 on a 1920 screen moves to 640.
    p.x = std::clamp(p.x, screen->x, screen->x + screen->w - p.width);
    p.y = std::clamp(p.y, screen->y, screen->y + screen->h - p.height);
  }
  return p;
}

SdlWindow::SdlWindow(const WindowOptions& o) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::vector<SDL_Rect> screens = usableScreens();
  WindowPlacement p;
  if (o.exactSize) {
    p = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
         o.width > 0 ? o.width : kDefaultWidth, o.height > 0 ? o.height : kDefaultHeight};
    // Read before the window exists, so a bad hint throws with nothing to destroy.
    density_ = offscreenDensity();
  } else {
    p = chooseWindowPlacement(o.width, o.height, o.remembered, screens, defaultWindowDensity());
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
  if (!o.fullscreen) {
    // Until SDL reports where the window manager put it, the position is the frame's asked for.
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  } else if (p.x == static_cast<int>(SDL_WINDOWPOS_CENTERED) && !screens.empty()) {
    // A full-screen window's own position says nothing about the plain one, so the centred
    // position is worked out here: 1280 on a 1920 screen gives 320. Otherwise SDL's "centred"
    // marker would be kept as a coordinate.
    placement_.x = screens.front().x + (screens.front().w - p.width) / 2;
    placement_.y = screens.front().y + (screens.front().h - p.height) / 2;
  }
  makeRenderer(o);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Needs the renderer, and comes last so that drawing goes to the target from then on.
  if (density_ != 1) makeTarget();
}

void SdlWindow::makeRenderer(const WindowOptions& o) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool forced = driver && SDL_strcasecmp(driver, "software") == 0;
  if (o.softwareOnly) choice_ = "renderer: software (scripted mode)";
  else if (o.renderer == RendererChoice::Software) choice_ = "renderer: software (--renderer software)";
  else if (forced) choice_ = "renderer: software (SDL_RENDER_DRIVER)";
  // An empty choice_ means nothing has demanded software yet, so an accelerated renderer is tried.
  if (choice_.empty()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const std::string gl = renderer_ ? glRendererName(renderer_) : std::string();
    SDL_RendererInfo info{};
    if (renderer_) SDL_GetRendererInfo(renderer_, &info);
    if (!renderer_) {
      choice_ = std::string("renderer: software (no accelerated renderer can be made: ") + SDL_GetError() + ")";
    } else if (o.renderer == RendererChoice::Auto && softwareRasteriser(gl)) {
      // OpenGL drawn on the CPU costs several times SDL's own software renderer for the same frames.
      SDL_DestroyRenderer(renderer_);
      // Null sends control to the software branch below. A window carries one renderer at a time,
      // so the first had to be destroyed before another is made.
      renderer_ = nullptr;
      choice_ = "renderer: software (OpenGL is \"" + gl + "\", which draws in software; --renderer accelerated keeps it)";
    } else {
      choice_ = std::string("renderer: ") + info.name + ", accelerated" + (gl.empty() ? "" : " (\"" + gl + "\")") +
                (o.renderer == RendererChoice::Accelerated ? ", as --renderer asks" : "");
      accelerated_ = true;
    }
  }
  if (!renderer_) {
    // SDL's own software renderer, presenting through the window surface rather than through an
    // OpenGL texture, which would load a GL driver for nothing.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // The reason is copied before the clean-up can replace it. The window is destroyed here
    // because this runs inside the constructor, whose failure skips ~SdlWindow().
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("no renderer can be made for the window: " + why);
  }
}

std::string SdlWindow::setIcon(const std::string& file) {
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) return file + ": the window's icon cannot be read (" + IMG_GetError() + ")";
  // SDL keeps its own copy of the picture, so the surface can be freed straight away.
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return "";
}

WindowPlacement SdlWindow::placement() const {
  WindowPlacement p = placement_;
  int top = 0, left = 0;
  // SDL reports the client area, so the borders are taken off: a client top of 137 under a 37
  // pixel title bar gives 100. Before the first report the position is already the frame's, and
  // subtracting would move the window up at every start.
  if (placed_ && SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    p.x -= left;
    p.y -= top;
  }
  return p;
}

SdlWindow::~SdlWindow() {
  if (target_) SDL_DestroyTexture(target_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::makeTarget() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The old target is unbound before it is destroyed, as the renderer may still be drawing into
  // it.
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
  // With a target bound, SDL gives the target's size, so the density is already included.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

ViewMapping SdlWindow::mapping() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return ViewMapping({static_cast<float>(w), static_cast<float>(h)}, outputSize());
}

void SdlWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::noteEvent(const SDL_WindowEvent& e) {
  if (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  // Comes before the test for a plain window, since full screen and maximised windows need a
  // target of the new size too.
  if (target_ && e.event == SDL_WINDOWEVENT_SIZE_CHANGED) makeTarget();
  const Uint32 notPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  // The size of a full-screen, maximised or minimised window is not remembered, so leaving that
  // state brings back the plain one.
  if (SDL_GetWindowFlags(window_) & notPlain) return;
  SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
  // From now on placement() takes the borders off.
  placed_ = true;
}

bool SdlWindow::savePng(const std::string& file, std::string& error) const {
  const Vec2 size = outputSize();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  SDL_RenderSetViewport(renderer_, nullptr);  // the bars too
  // Reads the current render target, or the window's back buffer, whose content is undefined after
  // a present; so call this before presenting. The viewport stays reset afterwards.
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
