#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_files.h"
#include "platform/sdl/sdl_scene_view.h"

namespace fw::sdl {

namespace {

// Frame periods: 60 Hz while the screen moves; once it has been still for half a second, 30 Hz
// while a sound plays (the app follows the play position, e.g. to highlight the word being heard)
// and 10 Hz when all is silent.
constexpr double kFramePeriod = 1.0 / 60;
constexpr double kListeningPeriod = 1.0 / 30;
constexpr double kIdlePeriod = 0.1;
constexpr int kStillFramesBeforeSlowing = 30;

}  // namespace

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

SdlPlatform::SdlPlatform(const BackendOptions& o) : options(o), clock(o.fixedStep) {
  context = std::make_unique<SdlContext>(o.scripted);
  window = std::make_unique<SdlWindow>("Fernwhistle", o.width, o.height, o.fullscreen, o.scripted);
  device = std::make_unique<SdlDevice>(o.deviceModel, o.logFile);
  auto logLine = [this](const std::string& line) { device->log(line); };
  files = openPrivateFiles(o.dataDir);
  audio = std::make_unique<AudioOutput>(logLine);
  loader = std::make_unique<SdlLoader>(window->renderer(), o.packDir, logLine);
  resources = std::make_unique<ResourceStore>(*loader);
  text = std::make_unique<SdlText>(window->renderer(), o.packDir, fallbackFont(o.packDir), logLine);
  gui = std::make_unique<Gui>(*resources, *text);
  renderer = std::make_unique<FrameRenderer>(window->renderer(), *text);
  web = std::make_unique<SdlWebClient>();
  tasks = std::make_unique<Tasks>(clock, *web);
  const auto seed = o.scripted ? 1u
                               : static_cast<std::uint32_t>(
                                     std::chrono::steady_clock::now().time_since_epoch().count());
  random = std::make_unique<SeededRandom>(seed);
  widgetView_ = std::make_unique<WidgetLayerView>(widgets, scene);
  device->setDisplaySize(window->outputSize());
}

SdlPlatform::~SdlPlatform() {
  last_ = {};  // the pictures of the last frame go before their textures' renderer
  video.reset();
  sound.reset();
}

void SdlPlatform::useSettings(Settings loaded) {
  settings = std::move(loaded);
  auto logLine = [this](const std::string& line) { device->log(line); };
  links = std::make_unique<SdlLinks>(settings.get("storeSchemes"), logLine);
  AnalyticsConfig config;
  config.endpoint = settings.get("analyticsEndpoint");
  if (settings.has("analyticsSiteId")) config.siteId = settings.get("analyticsSiteId");
  analytics = std::make_unique<SdlAnalytics>(*files, config, logLine);
}

void SdlPlatform::loadScene(const std::string& file) {
  description_ = loadSceneDescription(file, scene, widgets);
  world.pixelsPerUnit = description_.pixelsPerUnit;
  world.addSceneShapes(scene);
  auto click = description_.clips.find("buttonClick");
  const std::string clickPath = click != description_.clips.end() ? click->second : "Sounds/effects/click";
  sound = std::make_unique<SdlSound>(*audio, static_cast<std::size_t>(description_.soundChannels),
                                     resources->clip(clickPath), [this](const std::string& line) { device->log(line); });
  SdlVideo::Options v;
  v.streamingDir = options.packDir + "/StreamingAssets";
  v.renderer = window->renderer();
  v.waitForDecoder = options.scripted;
  const bool s16 = audio->format() == AUDIO_S16SYS, f32 = audio->format() == AUDIO_F32SYS;
  if (audio->open() && (s16 || f32)) {
    v.audio = &sound->videoAudio();
    v.audioFormat = {audio->frequency(), audio->channels(), f32};
  }
  video = std::make_unique<SdlVideo>(v, [this](const std::string& line) { device->log(line); });
}

std::string SdlPlatform::checkFonts(const std::string& skinFile) {
  nlohmann::json doc;
  try {
    std::ifstream in(skinFile, std::ios::binary);
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception&) {
    return skinFile + ": cannot be read";
  }
  std::vector<std::pair<std::string, std::string>> named;  // style, font
  if (doc.contains("default") && doc["default"].is_object() && doc["default"].contains("font") &&
      doc["default"]["font"].is_string())
    named.emplace_back("default", doc["default"]["font"].get<std::string>());
  if (doc.contains("styles") && doc["styles"].is_object())
    for (const auto& [name, style] : doc["styles"].items())
      if (style.is_object() && style.contains("font") && style["font"].is_string())
        named.emplace_back(name, style["font"].get<std::string>());
  for (const auto& [style, font] : named) {
    if (font.empty() || text->canOpen(font)) continue;
    return skinFile + ": style \"" + style + "\" names the font \"" + font + "\", which cannot be opened (" +
           text->fontFile(font) + ")";
  }
  if (text->fontFile("").empty() || !text->canOpen(""))
    return options.packDir + "/Fonts: no font file (.ttf or .otf) for text without a font of its own";
  return "";
}

Platform SdlPlatform::services() {
  return Platform{*gui,    *resources, *sound,  *video, scene, world,      widgets, inputState, clock,
                  *tasks,  *random,    *files,  *web,   *links, *analytics, *device, settings};
}

void SdlPlatform::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      windowClosed_ = true;
      return;
    case SDL_WINDOWEVENT:
      forceRender_ = true;
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      forceRender_ = true;
      return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) window->toggleFullscreen();
      return;
    default:
      input_.handle(e, window->pixelScale(), window->outputSize());
  }
}

void SdlPlatform::pollEvents() {
  clock.advance();
  device->setDisplaySize(window->outputSize());
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void SdlPlatform::prepareFrame(std::vector<GuiEvent>& events) {
  const Vec2 display = window->outputSize();
  device->setDisplaySize(display);
  input_.endFrame(display.y, inputState, events);
  const Affine toDesign = canvasFit(display).inverse();
  for (const GuiEvent& e : events) {
    const Vec2 p = toDesign.apply(e.pointer);
    if (e.type == EventType::MouseDown) widgetView_->pointerDown(p);
    if (e.type == EventType::MouseDrag) widgetView_->pointerMove(p);
    if (e.type == EventType::MouseUp) widgetView_->pointerUp(p);
  }
  if (sound) sound->update();
  if (video) video->update(clock.now());
  web->pump();
}

void SdlPlatform::render(bool force) {
  const Vec2 display = window->outputSize();
  Frame f;
  SceneView{scene, description_, world, *resources}.compose(display, video ? video->picture() : Picture{},
                                                            video ? video->serial() : 0,
                                                            video && video->isPlaying(), f);
  widgetView_->compose(*resources, canvasFit(display), f.widgets);
  const bool changed = force || forceRender_ || !(f.behind == last_.behind && f.lines == last_.lines && f.front == last_.front &&
                                                  f.widgets == last_.widgets && gui->drawList() == last_.gui);
  if (!changed) {
    lastChanged_ = false;
    return;
  }
  f.gui = gui->drawList();
  renderer->draw(f);
  SDL_RenderPresent(window->renderer());
  if (++presents_ == 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "first frame presented after %.3f s", clock.elapsedReal());
    device->log(buf);
  }
  forceRender_ = false;
  lastChanged_ = true;
  last_ = std::move(f);
}

bool SdlPlatform::still() const {
  return !lastChanged_ && !input_.held() && web->pending() == 0 && !(video && video->active());
}

bool SdlPlatform::soundPlaying() const {
  if (sound)
    for (std::size_t i = 0; i < sound->channelCount(); ++i)
      if (sound->channel(i).isPlaying()) return true;
  return false;
}

bool SdlPlatform::idle() const { return still() && !soundPlaying(); }

void SdlPlatform::waitForNextFrame() {
  if (options.scripted && clock.fixed()) return;
  stillFrames_ = still() ? stillFrames_ + 1 : 0;
  double period = kFramePeriod;
  if (stillFrames_ > kStillFramesBeforeSlowing) period = soundPlaying() ? kListeningPeriod : kIdlePeriod;
  const double remaining = frameStart_ + period - clock.elapsedReal();
  if (remaining > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining * 1000));
  frameStart_ = clock.elapsedReal();
}

bool SdlPlatform::saveScreenshot(const std::string& file, std::string& error) {
  renderer->draw(last_);
  const bool ok = window->savePng(file, error);
  SDL_RenderPresent(window->renderer());
  return ok;
}

}  // namespace fw::sdl
