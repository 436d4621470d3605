// The desktop backend assembled. Implements every platform service, in the order of fw::Platform:
//   gui        the immediate-mode GUI core; its draw list drawn by FrameRenderer
//   resources  pictures, sheets and clips of the asset pack (SdlLoader)
//   sound      SDL2_mixer channels (SdlSound)
//   video      FFmpeg clips on the video surface (SdlVideo)
//   scene      the scene graph read from scene.json
//   world      the tracing world, drawn through the orthographic camera
//   widgets    the retained widget layer, fed the pointer (WidgetLayerView)
//   input      mouse, touches and the back key (InputCollector)
//   clock      the wall clock, or a fixed step (FrameClock)
//   tasks      deferred tasks
//   random     seeded from --seed, else the clock (1 in scripted mode)
//   files      the private storage folder (DiskFiles)
//   web        libcurl on a worker thread, loaded by the first request (SdlWebClient)
//   links      the system's link opener (SdlLinks)
//   analytics  a queue file and an optional upload (SdlAnalytics)
//   device     display size, model, keep-awake, quit, log (SdlDevice)
//   settings   the pack's settings.json, overridden by the user's
//   history    an SQLite database in private storage, written on a worker thread (SqliteHistory)
// and the frame loop around fw::runFrame: events in, video events and web completions raised
// between frames, the frame drawn and presented only when it changed, waiting for input while
// nothing moves (for the next event or due task alone once nothing the app does follows the time).
// Start-up: the constructor takes the data folder's instance lock (instance_lock.h: a second copy
// on the same folder throws AnotherInstance, and the first brings its window to the front), opens
// the window (its icon from the pack, the renderer's choice logged) and audio, useSettings() makes the services that read
// settings, loadScene() reads the scene description and makes the sound channels it asks for;
// services() then hands the controller its Platform.
// Not implemented: several windows, mobile lifecycle events.
#pragma once

#include <cstdint>
#include <future>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/platform.h"
#include "platform/scene_description.h"
#include "platform/skin.h"
#include "platform/sdl/sdl_analytics.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_links.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_web.h"
#include "platform/sdl/instance_lock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/widget_layer_view.h"

namespace fw::sdl {

struct BackendOptions {
  std::string packDir;          // the asset pack
  std::string dataDir;          // private storage; "" = SDL_GetPrefPath
  int width = 0, height = 0;    // window size; 0 = where the window was last left, else 1280 x 960
  bool fullscreen = false;
  RendererChoice renderer = RendererChoice::Auto;  // --renderer
  bool scripted = false;        // offscreen video, dummy audio, software renderer, decoder waits
  double fixedStep = 0;         // seconds per frame; 0 = the wall clock
  std::string deviceModel;      // "" = SDL's platform name
  std::string logFile;          // "" = stderr only
  LogLevel logLevel = LogLevel::Info;  // lines below it are dropped
  std::optional<std::uint32_t> seed;  // the random choices' seed; none = the clock (1 in scripted mode)
  std::string sceneFile;        // read on a worker thread while the window opens; "" = by loadScene alone
};

class SdlPlatform {
 public:
  explicit SdlPlatform(const BackendOptions& options);  // throws std::runtime_error
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // --- Start-up -----------------------------------------------------------------------------------
  std::string privateDir() const { return files_->privateDir(); }
  // The user's settings file in private storage: it overrides the pack's and keeps the window's
  // size and position.
  std::string userSettingsFile() const { return privateDir() + "/" + Settings::kFileName; }
  void useSettings(Settings loaded);
  // Throws SceneError. The options' scene file was read on a worker thread from the start: this
  // takes its result.
  void loadScene(const std::string& file);
  // Every font the skin names, then the fallback font; the first that cannot be opened, as a
  // message naming `skinFile`, or "" when all open.
  std::string checkFonts(const Skin& skin, const std::string& skinFile);
  Platform services();

  // --- One frame ----------------------------------------------------------------------------------
  // Advances the clock, takes the window's events, then the frame's geometry (geometry()), through
  // which the pointer's events are mapped.
  void pollEvents();
  // The rest of a frame of `app`: prepareFrame, fw::runFrame, render.
  void runFrame(App& app);
  // Closes the frame's input into `input` and `events`, feeds the widget layer, raises the video
  // events and hands over web completions.
  void prepareFrame(std::vector<GuiEvent>& events);
  // Composes the frame; draws and presents it when it differs from the last one (or `force`).
  void render(bool force = false);
  // Waits for the next frame (framePeriod(), or restingWait() when it rests), returning early on
  // input, on a window event and when a sound ends. Does nothing with a fixed step in scripted mode.
  void waitForNextFrame();
  bool still() const;  // the last frame was not presented again and nothing is under way
  bool idle() const;   // still, and no sound the app follows is playing
  // A sound whose play position the app may follow: any of the host's channels but the music,
  // which is streamed and whose position nothing follows.
  bool soundPlaying() const;
  bool quitRequested() const { return device_->quitRequested() || windowClosed_; }
  // Draws the last frame again and writes it as PNG; false with a reason.
  bool saveScreenshot(const std::string& file, std::string& error);
  long presentedFrames() const { return presents_; }
  double sinceStart() const { return clock_.elapsedReal(); }
  const FrameGeometry& geometry() const { return geometry_; }  // this frame's, taken by pollEvents()
  Vec2 displaySize() const { return geometry_.display; }       // the app's view
  Vec2 pointer() const { return input_.pointer(); }
  void log(const std::string& line) { device_->log(line); }
  InputCollector& input() { return input_; }
  const SceneDescription& sceneDescription() const { return description_; }

 private:
  void handle(const SDL_Event& e);
  // The window's geometry now, handed to the device, the input, the text and the loader.
  void takeGeometry();
  // Reads a scene file into scene_ and widgets_ and adds its hit shapes to world_; `described`
  // runs once the objects are read, before the shapes are made.
  SceneDescription readScene(const std::string& file, const std::function<void()>& described = {});
  // The picture of the home poster ("homeTemp") once the scene is read, or "".
  std::string posterPicture();

  // Services, in order of construction.
  BackendOptions options_;
  std::unique_ptr<InstanceLock> lock_;
  Uint32 raiseEvent_ = 0;  // the SDL event by which the lock's watch asks for the window
  std::unique_ptr<SdlContext> context_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlDevice> device_;
  FrameClock clock_;
  ReadNotingClock appClock_{clock_};  // the app's, which tells the frame loop whether it read the time
  std::unique_ptr<DiskFiles> files_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<SdlLoader> loader_;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<FrameRenderer> renderer_;
  SceneGraph scene_;
  World2D world_;
  WidgetLayer widgets_;
  // The poster's file decoding from the moment the scene is read (before SDL starts), for the
  // loader; destroyed after the read that starts it.
  SdlLoader::EarlyPicture earlyPoster_;
  // The scene file read into scene_, widgets_ and world_'s shapes while the window opens; destroyed
  // before them, so a start-up that fails waits for it first.
  std::future<SceneDescription> sceneRead_;
  InputState inputState_;
  std::unique_ptr<SdlWebClient> web_;
  std::unique_ptr<Tasks> tasks_;
  std::unique_ptr<SeededRandom> random_;
  Settings settings_;
  std::unique_ptr<SdlLinks> links_;
  std::unique_ptr<SdlAnalytics> analytics_;
  std::unique_ptr<History> history_;
  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<SdlVideo> video_;

  SceneDescription description_;
  InputCollector input_;
  FrameGeometry geometry_;
  std::vector<SDL_Event> polledInput_;  // this poll's input events, mapped once geometry_ is taken
  std::unique_ptr<WidgetLayerView> widgetView_;
  std::vector<GuiEvent> events_;
  Frame last_;
  bool forceRender_ = true;
  bool windowClosed_ = false;
  bool lastChanged_ = true;
  int stillFrames_ = 0;
  double frameStart_ = 0;  // wall-clock seconds when the current frame began
  double stillSince_ = 0;  // wall-clock seconds when the screen last moved
  long presents_ = 0;
};

// Seconds between frames: 1/60 while the screen moves; once it has been still for half a second
// (`stillFrames` frames not presented again), 1/30 while a sound the app follows plays (e.g. to
// highlight the word being heard) and 1/10 otherwise. A hidden or minimised window, of which nothing
// is seen, runs at 1/10 whatever plays.
double framePeriod(int stillFrames, bool followedSound, bool hidden);

// Whether the frame loop rests: it waits for the next event (input, a window event, a sound that
// ends) or the next due task instead of the next frame. It does once the screen has been still for
// kRestAfterStill seconds (longer than a picture out of sight keeps its texture, so those have been
// given back), while no sound the app follows plays and the app read no time in the last frame
// (nothing it does then waits on the clock, e.g. a hint after some seconds without a touch).
constexpr double kRestAfterStill = SdlLoader::kUndrawnSeconds + 0.5;
bool rests(double stillSeconds, bool followedSound, bool timeRead);
// The wait of a resting loop: until the next task is due (`untilDue` seconds), never shorter than the
// frame period it replaces, nor longer than two seconds.
double restingWait(double period, double untilDue);

// The fallback font of a pack: the first .ttf or .otf file under <pack>/Fonts by name, or "".
std::string fallbackFont(const std::string& packDir);

}  // namespace fw::sdl
