/*
 * Turns script text into commands, plays them as input over successive frames, and writes a drawn
 * frame as JSON. Every line goes through parseScriptLine, whether a whole text is parsed at once
 * or the player pulls lines from a stream. In each frame beginFrame comes first and uses up at
 * most one input command; endFrame then collects the shots, dumps and quit that follow it. Both
 * advance the same next_, and a running wait or an unreleased tap holds both back. frameDump keeps
 * no state and works only from what it is passed.
 */
#include "platform/sdl/script.h"

#include "platform/data_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/world2d.h"

namespace fw::sdl {

namespace {

// Limits scripts loaded by loadScript to 1 MiB; a script read from a stream has no such limit.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// A slash is refused anywhere and a dot in front, so neither "a/b" nor ".." passes. The cast
// matters because isalnum is undefined for negative char values.
bool validName(const std::string& n) {
  if (n.empty() || n.front() == '.') return false;
  for (char c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

struct NamedKey {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  Uint32 type;  // escape acts on release, as the back key does
};
constexpr NamedKey kKeys[] = {
    {"tab", SDLK_TAB, KMOD_NONE, SDL_KEYDOWN},     {"shift-tab", SDLK_TAB, KMOD_LSHIFT, SDL_KEYDOWN},
    {"left", SDLK_LEFT, KMOD_NONE, SDL_KEYDOWN},   {"right", SDLK_RIGHT, KMOD_NONE, SDL_KEYDOWN},
    {"up", SDLK_UP, KMOD_NONE, SDL_KEYDOWN},       {"down", SDLK_DOWN, KMOD_NONE, SDL_KEYDOWN},
    {"enter", SDLK_RETURN, KMOD_NONE, SDL_KEYDOWN}, {"space", SDLK_SPACE, KMOD_NONE, SDL_KEYDOWN},
    {"escape", SDLK_ESCAPE, KMOD_NONE, SDL_KEYUP},
};

}  // namespace

std::optional<SDL_Event> scriptKeyEvent(const std::string& name) {
  for (const NamedKey& k : kKeys) {
    if (name != k.name) continue;
    SDL_Event e{};
    e.type = k.type;
    e.key.keysym.sym = k.sym;
    e.key.keysym.mod = k.mod;
    return e;
  }
  return std::nullopt;
}

std::optional<ScriptCommand> parseScriptLine(const std::string& text, int number, const std::string& file) {
  std::string line = text;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  std::string verb;
  if (!(words >> verb) || verb.front() == '#') return std::nullopt;
  auto fail = [&](const std::string& what) -> ScriptError {
    return ScriptError(file + ":" + std::to_string(number) + ": " + what);
  };
  ScriptCommand c;
  c.line = number;
  if (verb == "down" || verb == "move" || verb == "tap") {
    c.kind = verb == "down" ? ScriptCommand::Down : verb == "move" ? ScriptCommand::Move : ScriptCommand::Tap;
    if (!(words >> c.at.x >> c.at.y)) throw fail("\"" + verb + "\" needs X and Y in design units");
  } else if (verb == "up" || verb == "back" || verb == "quit") {
    c.kind = verb == "up" ? ScriptCommand::Up : verb == "back" ? ScriptCommand::Back : ScriptCommand::Quit;
  } else if (verb == "key") {
    c.kind = ScriptCommand::Key;
    if (!(words >> c.name) || !scriptKeyEvent(c.name))
      throw fail("\"key\" needs a key: tab, shift-tab, left, right, up, down, enter, space or escape");
  } else if (verb == "wait" || verb == "sleep") {
    c.kind = verb == "wait" ? ScriptCommand::Wait : ScriptCommand::Sleep;
    // beginFrame divides the seconds into a whole number of frames, which needs a finite value. A
    // sleep blocks the calling thread, and it alone has an upper limit.
    if (!(words >> c.seconds) || !std::isfinite(c.seconds) || c.seconds < 0 || (verb == "sleep" && c.seconds > 60))
      throw fail(verb == "wait" ? "\"wait\" needs a number of seconds, 0 or more"
                                : "\"sleep\" needs a number of seconds, 0 to 60");
  } else if (verb == "shot" || verb == "dump") {
    c.kind = verb == "shot" ? ScriptCommand::Shot : ScriptCommand::Dump;
    if (!(words >> c.name) || !validName(c.name))
      throw fail("\"" + verb + "\" needs a NAME of letters, digits, '-', '_' and '.' (not starting with '.')");
  } else {
    throw fail("unknown command \"" + verb + "\"");
  }
  // A comment is recognised only at the start of a line: "up # done" fails here with "#" as the
  // unexpected word.
  std::string extra;
  if (words >> extra) throw fail("unexpected \"" + extra + "\" after \"" + verb + "\"");
  return c;
}

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // The number goes up for blank lines and comments too, so an error names the line as an editor
  // counts it.
  while (std::getline(in, line))
    if (auto c = parseScriptLine(line, ++number, file)) out.push_back(std::move(*c));
  return out;
}

std::vector<ScriptCommand> loadScript(const std::string& file) {
  return parseScript(readRequiredFile<ScriptError>(file, kMaxFileBytes), file);
}

void ScriptPlayer::beginFrame(InputCollector& input, const FrameGeometry& frame, double step) {
  // This frame belongs to a wait begun earlier, so no command is read until the count is used up.
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (tapUp_) {
    // The release goes to the window position saved at the press, so a change of geometry between
    // the two frames does not turn the tap into a drag.
    input.handle(mouseEvent(SDL_MOUSEBUTTONUP, tapAt_));
    tapUp_ = false;
    return;
  }
  if (!more()) return;
  // Taken only after more(), which may append to commands_ and so move its elements.
  const ScriptCommand& c = commands_[next_];
  if (c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Dump || c.kind == ScriptCommand::Quit)
    return;  // taken after the frame
  ++next_;
  // Design units to the view, then to the window, and in as the mouse's events: the same way a
  // real pointer goes, bars included.
  const Vec2 p = frame.mapping.toWindow(frame.fit.apply(c.at));
  switch (c.kind) {
    case ScriptCommand::Down: input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, p)); break;
    case ScriptCommand::Move: input.handle(mouseEvent(SDL_MOUSEMOTION, p)); break;
    // "up" has no coordinates of its own. The collector's pointer needs only the step to the
    // window, not the fit from design units.
    case ScriptCommand::Up: input.handle(mouseEvent(SDL_MOUSEBUTTONUP, frame.mapping.toWindow(input.pointer()))); break;
    case ScriptCommand::Tap:
      input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, p));
      tapUp_ = true;
      tapAt_ = p;
      break;
    case ScriptCommand::Back: input.backKey(); break;
    case ScriptCommand::Sleep:  // the wall clock only: the app's worker threads go on, its frames do not
      std::this_thread::sleep_for(std::chrono::duration<double>(c.seconds));
      break;
    // parseScriptLine accepted the name through this same lookup, so a parsed command always finds
    // its event here.
    case ScriptCommand::Key: input.handle(*scriptKeyEvent(c.name)); break;
    case ScriptCommand::Wait: {
      // With a step of 1/60, "wait 0.5" makes 30 frames: this one and 29 counted in waitFrames_.
      // "wait 0" still takes up this frame.
      const long frames = step > 0 ? std::lround(c.seconds / step) : 0;
      waitFrames_ = std::max(0L, frames - 1);  // this frame is the first of the wait
      break;
    }
    default: break;
  }
}

ScriptPlayer::After ScriptPlayer::endFrame() {
  After a;
  // A shot after a wait or tap belongs to its last frame. For a wait of three frames waitFrames_
  // is 2, 1 and 0 here, so the shot is taken in the third; for a tap it is taken in the frame of
  // the release.
  if (waitFrames_ > 0 || tapUp_) return a;
  // Only what has been read: a stream is not waited on before this frame's files are written.
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    if (c.kind == ScriptCommand::Shot) {
      a.shots.push_back(c.name);
    } else if (c.kind == ScriptCommand::Dump) {
      a.dumps.push_back(c.name);
    } else if (c.kind == ScriptCommand::Quit) {
      a.quit = true;
      // Steps past the quit and stops, so shots written after it are not part of this result.
      ++next_;
      break;
    } else {
      break;
    }
    ++next_;
  }
  return a;
}

// Skips blank lines and comments until a command is found or the source ends. On a stream this can
// block, and finished() calls it too, so asking whether the script is over may wait for the next
// line.
bool ScriptPlayer::more() {
  std::string line;
  while (next_ >= commands_.size() && source_ && std::getline(*source_, line))
    if (auto c = parseScriptLine(line, ++lines_, file_)) commands_.push_back(std::move(*c));
  return next_ < commands_.size();
}

namespace {

// The bounding box of a rectangle's corners, from display pixels back to design units.
nlohmann::json designBox(const Rect& r, const Affine& transform, const Affine& toDesign) {
  const Affine m = toDesign * transform;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners are mapped because a rotated rectangle is not bounded by the images of two
  // opposite ones. The start values are so extreme that the first corner replaces them.
  for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    const Vec2 q = m.apply(p);
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::string frameDump(const DrawList& drawn, const std::vector<ControlArea>& controls, std::optional<std::size_t> focused,
                      const FrameGeometry& frame, SceneGraph& scene, const SceneDescription& description) {
  const Affine& toDesign = frame.toDesign;
  const Vec2 display = frame.display;
  nlohmann::json items = nlohmann::json::array();
  for (const DrawCmd& c : drawn) {
    nlohmann::json item{{"kind", c.kind == DrawKind::Text ? "text" : "image"},
                        {"path", c.path},
                        {"text", c.text},
                        {"rect", designBox(c.rect, c.transform, toDesign)}};
    // A negative clip width means no clip and the key is left out; a width of 0 is a real clip and
    // is written.
    if (c.clip.w >= 0) item["clip"] = designBox(c.clip, c.transform, toDesign);
    items.push_back(std::move(item));
  }
  nlohmann::json areas = nlohmann::json::array();
  for (const ControlArea& c : controls) {
    nlohmann::json a{{"rect", designBox(c.rect, c.transform, toDesign)}, {"after", c.drawnBefore}};
    if (c.clip.w >= 0) a["clip"] = designBox(c.clip, c.transform, toDesign);
    areas.push_back(std::move(a));
  }
  nlohmann::json points = nlohmann::json::array();
  const Camera& camera = scene.mainCamera();
  // The projection below holds only for an orthographic camera; otherwise "points" stays an empty
  // array.
  if (camera.orthographic && display.y > 0) {
    // orthographicSize is half the visible height in world units: a display 1536 high with size 5
    // gives 153.6 pixels a unit.
    const float perUnit = display.y / (2.0f * camera.orthographicSize);
    for (const SceneObject& o : scene.objects()) {
      if (o.tag != "TracingPoint" || !shownInWorld(&o)) continue;
      // Climbs to the nearest ancestor tagged "Letter"; a point without one is still listed, with
      // an empty letter name.
      const SceneObject* letter = o.parent;
      while (letter && letter->tag != "Letter") letter = letter->parent;
      const auto data = description.data.find(&o);
      const ObjectData d(data == description.data.end() ? std::string() : data->second);
      const Vec3 w = worldPlacement(&o).position;
      // World y grows upwards and display y downwards, hence the minus. On a 2048 x 1536 display
      // at 153.6 pixels a unit, a point one unit right of and above the camera lies at (1177.6,
      // 614.4) before toDesign.
      const Vec2 at = toDesign.apply({display.x * 0.5f + (w.x - camera.localPosition.x) * perUnit,
                                      display.y * 0.5f - (w.y - camera.localPosition.y) * perUnit});
      points.push_back({{"letter", letter ? letter->name : std::string()},
                        {"index", d.integer("index")},
                        {"dot", d.flag("single_touch")},
                        {"at", {at.x, at.y}}});
    }
  }
  // Indexes the "controls" array, which keeps the order of the argument; -1 stands for no focus.
  const long focus = focused ? static_cast<long>(*focused) : -1L;
  return nlohmann::json{{"items", items}, {"controls", areas}, {"focus", focus}, {"points", points}}.dump(1);
}

}  // namespace fw::sdl
