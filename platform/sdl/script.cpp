#include "platform/sdl/script.h"

#include "platform/data_file.h"

#include <cmath>
#include <sstream>

namespace fw::sdl {

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;

bool validName(const std::string& n) {
  if (n.empty() || n.front() == '.') return false;
  for (char c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb.front() == '#') continue;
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
    } else if (verb == "wait") {
      c.kind = ScriptCommand::Wait;
      if (!(words >> c.seconds) || !std::isfinite(c.seconds) || c.seconds < 0)
        throw fail("\"wait\" needs a number of seconds, 0 or more");
    } else if (verb == "shot") {
      c.kind = ScriptCommand::Shot;
      if (!(words >> c.name) || !validName(c.name))
        throw fail("\"shot\" needs a NAME of letters, digits, '-', '_' and '.' (not starting with '.')");
    } else {
      throw fail("unknown command \"" + verb + "\"");
    }
    std::string extra;
    if (words >> extra) throw fail("unexpected \"" + extra + "\" after \"" + verb + "\"");
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ScriptCommand> loadScript(const std::string& file) {
  return parseScript(readRequiredFile<ScriptError>(file, kMaxFileBytes), file);
}

void ScriptPlayer::beginFrame(InputCollector& input, const Affine& fit, double step) {
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (tapUp_) {
    input.handle(mouseEvent(SDL_MOUSEBUTTONUP, tapAt_));
    tapUp_ = false;
    return;
  }
  if (next_ >= commands_.size()) return;
  const ScriptCommand& c = commands_[next_];
  if (c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Quit) return;  // taken after the frame
  ++next_;
  // Design units to the view, then to the window, and in as the mouse's events: the same way a
  // real pointer goes, bars included.
  const Vec2 p = input.mapping().toWindow(fit.apply(c.at));
  switch (c.kind) {
    case ScriptCommand::Down: input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, p)); break;
    case ScriptCommand::Move: input.handle(mouseEvent(SDL_MOUSEMOTION, p)); break;
    case ScriptCommand::Up: input.handle(mouseEvent(SDL_MOUSEBUTTONUP, input.mapping().toWindow(input.pointer()))); break;
    case ScriptCommand::Tap:
      input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, p));
      tapUp_ = true;
      tapAt_ = p;
      break;
    case ScriptCommand::Back: input.backKey(); break;
    case ScriptCommand::Wait: {
      const long frames = step > 0 ? std::lround(c.seconds / step) : 0;
      waitFrames_ = std::max(0L, frames - 1);  // this frame is the first of the wait
      break;
    }
    default: break;
  }
}

ScriptPlayer::After ScriptPlayer::endFrame() {
  After a;
  if (waitFrames_ > 0 || tapUp_) return a;
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    if (c.kind == ScriptCommand::Shot) {
      a.shots.push_back(c.name);
    } else if (c.kind == ScriptCommand::Quit) {
      a.quit = true;
      ++next_;
      break;
    } else {
      break;
    }
    ++next_;
  }
  return a;
}

}  // namespace fw::sdl
