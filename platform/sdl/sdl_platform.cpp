#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/sdl/sdl_files.h"
#include "platform/sdl/sdl_scene_view.h"
#include "platform/sqlite/sqlite_history.h"

namespace fw::sdl {

namespace {

constexpr double kFramePeriod = 1.0 / 60;
constexpr double kListeningPeriod = 1.0 / 30;
constexpr double kIdlePeriod = 0.1;
constexpr int kStillFramesBeforeSlowing = 30;
// A resting loop waits for an event or a due task, and runs a frame at least this often anyway.
constexpr double kRestLimit = 2;

}  // namespace

double framePeriod(int stillFrames, bool followedSound, bool hidden) {
  if (hidden) return kIdlePeriod;
  if (stillFrames <= kStillFramesBeforeSlowing) return kFramePeriod;
  return followedSound ? kListeningPeriod : kIdlePeriod;
}

bool rests(double stillSeconds, bool followedSound, bool timeRead) {
  return stillSeconds >= kRestAfterStill && !followedSound && !timeRead;
}

double restingWait(double period, double untilDue) { return std::clamp(untilDue, period, kRestLimit); }

std::string fallbackFont(const std::string& packDir) {
  std::vector<std::string> fonts;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(packDir + "/Fonts", ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF"))
      fonts.push_back(entry.path().string());
  }
  std::sort(fonts.begin(), fonts.end());
  return fonts.empty() ? std::string() : fonts.front();
}

SdlPlatform::SdlPlatform(const BackendOptions& o) : options_(o), clock_(o.fixedStep) {
  // Before anything in the folder is touched: stale temp files are removed only by its one holder.
  lock_ = std::make_unique<InstanceLock>(privateStorageDir(o.dataDir));
  files_ = openPrivateFiles(lock_->dir());
  const std::optional<WindowPlacement> remembered = o.scripted ? std::nullopt : readWindowPlacement(*files_, Settings::kFileName);
  // The scene file is the largest the app reads at start-up; it needs nothing of SDL. The poster is
  // the first frame's largest picture: its file decodes from then on, while SDL starts and the
  // window opens, fitted to the height the window asks for (decoded again if it gets another).
  const float expectedScale = static_cast<float>(chooseWindowPlacement(o.width, o.height, remembered, {}).height) / kDesignSize.y;
  if (!o.sceneFile.empty())
    sceneRead_ = std::async(std::launch::async, [this, file = o.sceneFile, pack = o.packDir, expectedScale] {
      return readScene(file, [&] {  // before the hit shapes are made
        if (const SceneObject* poster = scene_.find("homeTemp"))
          earlyPoster_ = SdlLoader::decodeEarly(pack, poster->picture, expectedScale);
      });
    });
  context_ = std::make_unique<SdlContext>(o.scripted);
  device_ = std::make_unique<SdlDevice>(o.deviceModel, o.logFile, true, o.logLevel);
  auto logLine = [this](const std::string& line) { device_->log(line); };
  history_ = std::make_unique<sqlite::SqliteHistory>(lock_->dir(), logLine);  // opened on its worker
  window_ = std::make_unique<SdlWindow>(WindowOptions{"Fernwhistle", o.width, o.height, o.fullscreen, o.scripted,
                                                      o.scripted, remembered, o.renderer});
  device_->log(window_->rendererChoice());
  if (!o.scripted)
    if (const std::string why = window_->setIcon(o.packDir + "/" + kWindowIconFile); !why.empty()) device_->log(why);
  audio_ = std::make_unique<AudioOutput>(logLine);
  loader_ = std::make_unique<SdlLoader>(window_->renderer(), o.packDir, logLine);
  resources_ = std::make_unique<ResourceStore>(*loader_);
  text_ = std::make_unique<SdlText>(window_->renderer(), o.packDir, fallbackFont(o.packDir), logLine);
  gui_ = std::make_unique<Gui>(*resources_, *text_);
  renderer_ = std::make_unique<FrameRenderer>(window_->renderer(), *text_);
  web_ = std::make_unique<SdlWebClient>();
  tasks_ = std::make_unique<Tasks>(clock_, *web_);
  const auto seed = o.seed       ? *o.seed
                    : o.scripted ? 1u
                                 : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_ = std::make_unique<SeededRandom>(seed);
  widgetView_ = std::make_unique<WidgetLayerView>(widgets_, scene_);
  takeGeometry();
  const std::string poster = posterPicture();  // waits for the scene read, which started earlyPoster_
  if (!earlyPoster_.file.empty()) loader_->prefetch(poster, std::move(earlyPoster_));
  raiseEvent_ = SDL_RegisterEvents(1);
  if (raiseEvent_ != static_cast<Uint32>(-1))
    lock_->watch([type = raiseEvent_] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
}

std::string SdlPlatform::posterPicture() {
  if (sceneRead_.valid()) sceneRead_.wait();
  const SceneObject* poster = scene_.find("homeTemp");
  return poster ? poster->picture : std::string();
}

SdlPlatform::~SdlPlatform() {
  lock_->stopWatching();  // no event pushed once SDL is gone; the lock itself is held to the end
  if (!options_.scripted)
    if (const std::string why = rememberWindowPlacement(*files_, Settings::kFileName, window_->placement());
        !why.empty())
      device_->log(why);
  last_ = {};  // the pictures of the last frame go before their textures' renderer
  video_.reset();
  sound_.reset();
}

void SdlPlatform::useSettings(Settings loaded) {
  settings_ = std::move(loaded);
  auto logLine = [this](const std::string& line) { device_->log(line); };
  links_ = std::make_unique<SdlLinks>(settings_.get("storeSchemes"), logLine);
  AnalyticsConfig config;
  config.endpoint = settings_.get("analyticsEndpoint");
  if (settings_.has("analyticsSiteId")) config.siteId = settings_.get("analyticsSiteId");
  analytics_ = std::make_unique<SdlAnalytics>(*files_, config, logLine);
}

SceneDescription SdlPlatform::readScene(const std::string& file, const std::function<void()>& described) {
  SceneDescription d = loadSceneDescription(file, scene_, widgets_);
  if (described) described();
  world_.pixelsPerUnit = d.pixelsPerUnit;
  world_.addSceneShapes(scene_);
  return d;
}

void SdlPlatform::loadScene(const std::string& file) {
  if (sceneRead_.valid() && file == options_.sceneFile)
    description_ = sceneRead_.get();
  else {
    if (sceneRead_.valid()) sceneRead_.wait();  // the same scene and world are filled in
    description_ = readScene(file);
  }
  // The poster is the first frame's largest picture: its file decodes while the app starts up (a
  // poster already decoding since the window began to open is left to that).
  if (const std::string poster = posterPicture(); !poster.empty()) loader_->prefetch(poster);
  auto click = description_.clips.find("buttonClick");
  const std::string clickPath = click != description_.clips.end() ? click->second : "Sounds/effects/click";
  sound_ = std::make_unique<SdlSound>(*audio_, static_cast<std::size_t>(description_.soundChannels),
                                     resources_->clip(clickPath), [this](const std::string& line) { device_->log(line); });
  SdlVideo::Options v;
  v.streamingDir = options_.packDir + "/StreamingAssets";
  v.renderer = window_->renderer();
  v.waitForDecoder = options_.scripted;
  const bool s16 = audio_->format() == AUDIO_S16SYS, f32 = audio_->format() == AUDIO_F32SYS;
  if (audio_->open() && (s16 || f32)) {
    v.audio = &sound_->videoAudio();
    v.audioFormat = {audio_->frequency(), audio_->channels(), f32};
  }
  video_ = std::make_unique<SdlVideo>(v, [this](const std::string& line) { device_->log(line); });
}

std::string SdlPlatform::checkFonts(const Skin& skin, const std::string& skinFile) {
  for (const Style* style : skin.allStyles()) {
    if (style->font.empty() || text_->canOpen(style->font)) continue;
    return skinFile + ": style \"" + style->name + "\" names the font \"" + style->font +
           "\", which cannot be opened (" + text_->fontFile(style->font) + ")";
  }
  if (text_->fontFile("").empty() || !text_->canOpen(""))
    return options_.packDir + "/Fonts: no font file (.ttf or .otf) for text without a font of its own";
  return "";
}

Platform SdlPlatform::services() {
  return Platform{*gui_,    *resources_, *sound_,  *video_, scene_, world_,      widgets_, inputState_, appClock_,
                  *tasks_,  *random_,    *files_,  *web_,   *links_, *analytics_, *device_, settings_, *history_};
}

void SdlPlatform::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      windowClosed_ = true;
      return;
    case SDL_WINDOWEVENT:
      window_->noteEvent(e.window);
      forceRender_ = true;
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      forceRender_ = true;
      return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) window_->toggleFullscreen();
      return;
    default:
      if (e.type == raiseEvent_ && raiseEvent_ != 0) {
        device_->log("another copy was started on this data folder: this window is brought to the front");
        if (SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_->window());
        SDL_RaiseWindow(window_->window());
        forceRender_ = true;
        return;
      }
      polledInput_.push_back(e);  // mapped once the frame's geometry is taken
  }
}

void SdlPlatform::takeGeometry() {
  geometry_ = FrameGeometry(window_->mapping());
  device_->setDisplaySize(geometry_.display);
  input_.setMapping(geometry_.mapping);
  text_->setPixelsPerUnit(geometry_.scale);
  loader_->setDisplayScale(geometry_.scale);
}

void SdlPlatform::pollEvents() {
  clock_.advance();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // The frame's geometry once the window's events have resized it; the pointer's events are mapped
  // through it, so the app reads their positions in the view it is drawn in.
  takeGeometry();
  for (const SDL_Event& polled : polledInput_) input_.handle(polled);
  polledInput_.clear();
}

void SdlPlatform::runFrame(App& app) {
  prepareFrame(events_);
  fw::runFrame(app, *gui_, *tasks_, events_, pointer(), displaySize());
  render();
}

void SdlPlatform::prepareFrame(std::vector<GuiEvent>& events) {
  input_.endFrame(geometry_.display.y, inputState_, events);
  for (const GuiEvent& e : events) {
    const Vec2 p = geometry_.toDesign.apply(e.pointer);
    if (e.type == EventType::MouseDown) widgetView_->pointerDown(p);
    if (e.type == EventType::MouseDrag) widgetView_->pointerMove(p);
    if (e.type == EventType::MouseUp) widgetView_->pointerUp(p);
  }
  if (sound_) sound_->update();
  if (video_) {
    // The clip is drawn over the surface's rectangle: its first picture is made at that size too.
    DrawCmd surface;
    surface.rect = description_.surfaceRect;
    surface.transform = geometry_.fit;
    const SDL_Point drawn = drawnPixels(surface);
    video_->setDrawnSize(drawn.x, drawn.y);
    video_->update(clock_.now());
  }
  web_->pump();
}

void SdlPlatform::render(bool force) {
  Frame f;
  f.view = geometry_.mapping.view();
  SceneView{scene_, description_, world_, *resources_}.compose(geometry_.display, video_ ? video_->picture() : Picture{},
                                                               video_ ? video_->serial() : 0,
                                                               video_ && video_->isPlaying(), f);
  widgetView_->compose(*resources_, geometry_.fit, f.widgets);
  // Large pictures out of sight give their textures back; those in sight get theirs again first.
  const double now = clock_.elapsedReal();
  for (const DrawList* list : std::initializer_list<const DrawList*>{&f.behind, &f.front, &f.widgets, &gui_->drawList()})
    for (const DrawCmd& c : *list)
      if (c.picture) loader_->drawing(*c.picture, now);
  loader_->releaseUndrawn(now);
  const bool changed = force || forceRender_ ||
                       !(f.behind == last_.behind && f.lines == last_.lines && f.front == last_.front &&
                         f.widgets == last_.widgets && gui_->drawList() == last_.gui);
  if (!changed) {
    lastChanged_ = false;
    return;
  }
  f.gui = gui_->drawList();
  renderer_->draw(f);
  SDL_RenderPresent(window_->renderer());
  // Pictures drawn larger than their textures (the window grew) get larger ones for the next frame.
  bool grown = false;
  for (const FrameRenderer::Undersized& u : renderer_->undersized()) {
    if (!(video_ && u.picture == video_->picture()))  // the clip's size is given in prepareFrame()
      grown = loader_->grow(*u.picture, u.width, u.height) || grown;
  }
  if (++presents_ == 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "first frame presented after %.3f s", clock_.elapsedReal());
    device_->log(buf);
  }
  forceRender_ = grown;
  lastChanged_ = true;
  last_ = std::move(f);
}

bool SdlPlatform::still() const {
  return !lastChanged_ && !input_.held() && web_->pending() == 0 && !(video_ && video_->active());
}

bool SdlPlatform::soundPlaying() const {
  if (sound_)
    for (std::size_t i = 0; i < sound_->channelCount(); ++i)
      if (const SdlChannel& c = sound_->sdlChannel(i); !c.streamed() && c.isPlaying()) return true;
  return false;
}

bool SdlPlatform::idle() const { return still() && !soundPlaying(); }

void SdlPlatform::waitForNextFrame() {
  if (options_.scripted && clock_.fixed()) return;
  const bool isStill = still(), timeRead = appClock_.timeRead();
  stillFrames_ = isStill ? stillFrames_ + 1 : 0;
  if (!isStill) stillSince_ = frameStart_;
  const bool hidden =
      !options_.scripted && (SDL_GetWindowFlags(window_->window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  const bool followed = soundPlaying();
  double period = framePeriod(stillFrames_, stillFrames_ > kStillFramesBeforeSlowing && followed, hidden);
  // A fixed-step clock only moves with frames, so a task's time comes only by running them.
  const bool resting = !clock_.fixed() && rests(clock_.elapsedReal() - stillSince_, followed, timeRead);
  if (resting) period = restingWait(period, tasks_->nextDue() - frameStart_);
  const double remaining = frameStart_ + period - clock_.elapsedReal();
  // A resting loop wakes no sooner than the task is due, or it would wait a whole period more (the
  // event wait counts whole milliseconds, so one more).
  const int ms = static_cast<int>(resting ? std::ceil(remaining * 1000) + 1 : remaining * 1000);
  if (remaining > 0.001) SDL_WaitEventTimeout(nullptr, ms);
  frameStart_ = clock_.elapsedReal();
}

bool SdlPlatform::saveScreenshot(const std::string& file, std::string& error) {
  renderer_->draw(last_);
  const bool ok = window_->savePng(file, error);
  SDL_RenderPresent(window_->renderer());
  return ok;
}

}  // namespace fw::sdl
