// The monkey: random taps, drags, swipes, back keys and waits on the fake backend, from a fixed seed.
// After every event the screen is one of the known screens, the progress arrays hold values the
// file can store, the games' tile and box states are in range, and the progress file on storage is
// 80 valid lines. A failure names the seed and
// the last events. FW_MONKEY_SEED picks another seed, FW_MONKEY_SECONDS the simulated time (the
// short run by default; `make monkey` runs four hours).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/progress/progress_keys.h"
#include "app/shell/screen_names.h"
#include "shell/screen_fixture.h"

namespace {

constexpr std::uint32_t kDefaultSeed = 20261223;
constexpr double kDefaultSeconds = 1800;
constexpr std::size_t kEventsShown = 25;

double envNumber(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtod(v, nullptr) : fallback;
}

// What is wrong with the app now, or "" when every invariant holds.
std::string brokenInvariant(fwtest::ScreenFixture& f) {
  const std::string& name = f.ui.currentScreenName;
  if (name != screen::kHome && name != screen::kOptions && name != screen::kAbout && name != screen::kLevelSelect &&
      name != screen::kLevelScrollChooser && name != screen::kGameScene)
    return "unknown screen \"" + name + "\"";
  for (int level = 1; level <= progress::kLevels; ++level)
    for (int scene = 0; scene < 10; ++scene) {
      const int status = f.ui.scene_completion.at(progress::statusKey(level))[scene];
      const int resume = f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(level))[scene];
      if (status < 0 || status > 1 || resume < 1 || resume > 3)
        return "level " + std::to_string(level) + " scene " + std::to_string(scene) + ": status " +
               std::to_string(status) + ", resume " + std::to_string(resume);
    }
  // The word games: a tile being dragged or flying is one of the tiles, a box is empty or filled.
  if (f.ui.draggable_obj < -1 || f.ui.draggable_obj >= static_cast<int>(f.ui.dummybox_array.size()))
    return "tile " + std::to_string(f.ui.draggable_obj) + " is dragged";
  if (f.ui.greyBoxnum < 0 || f.ui.greyBoxnum >= static_cast<int>(f.ui.answerbox_array.size()))
    return "box " + std::to_string(f.ui.greyBoxnum) + " is the target";
  for (std::size_t k = 0; k < f.ui.answerbox_array.size(); ++k) {
    const float state = f.ui.answerbox_array[k][2];
    if (state != 0 && state != 1) return "box " + std::to_string(k) + " has state " + std::to_string(state);
  }
  const auto lines = f.fake.files.readAllLines("myDB.txt");
  if (!lines) return "myDB.txt cannot be read";
  if (lines->size() != 80) return "myDB.txt has " + std::to_string(lines->size()) + " lines";
  for (std::size_t n = 0; n < lines->size(); ++n) {
    const std::string& l = (*lines)[n];
    const bool valid = n < 40 ? (l == "0" || l == "1") : (l == "1" || l == "2" || l == "3");
    if (!valid) return "myDB.txt line " + std::to_string(n + 1) + " is \"" + l + "\"";
  }
  return "";
}

class Monkey {
 public:
  Monkey(fwtest::ScreenFixture& f, std::uint32_t seed) : f_(f), rng_(seed) {}

  // One random event; returns what it was. Now and then the storage fails part way through the
  // saves of an event, which must keep the previous file.
  std::string event() {
    const bool faulty = pick(0, 19) == 0;
    f_.fake.files.linesBeforeWriteFails = faulty ? pick(0, 79) : -1;
    std::string what = randomEvent();
    f_.fake.files.linesBeforeWriteFails = -1;
    return faulty ? what + " (saves fail)" : what;
  }
  double seconds() const { return static_cast<double>(frames_) / 60.0; }

 private:
  std::string randomEvent() {
    const int kind = pick(0, 99);
    if (kind < 50) return tap();
    if (kind < 62) return drag(false);
    if (kind < 70) return drag(true);
    if (kind < 75) {
      f_.fake.back();
      f_.step();
      return "back";
    }
    return wait();
  }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  fw::Vec2 anywhere() { return {static_cast<float>(pick(-100, 2148)), static_cast<float>(pick(-50, 1586))}; }

  // Most taps land on a picture the app drew, the others anywhere on the canvas and its edges.
  fw::Vec2 target() {
    std::vector<fw::Vec2> drawn;
    for (const fw::DrawCmd& c : f_.fake.drawn())
      if (c.kind == fw::DrawKind::Image) drawn.push_back(fw::fake::FakePlatform::centreOnDisplay(c));
    if (!drawn.empty() && pick(0, 3) != 0) return drawn[static_cast<std::size_t>(pick(0, static_cast<int>(drawn.size()) - 1))];
    return f_.fake.designToDisplay(anywhere());
  }
  static std::string at(fw::Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
  }
  void frames(int n) {
    f_.step(n);
    frames_ += n;
  }

  std::string tap() {
    const fw::Vec2 p = target();
    f_.fake.pointerDownAt(p);
    frames(1);
    f_.fake.pointerUpAt(p);
    frames(1);
    return "tap " + at(p);
  }
  // A drag moves slowly in small steps; a swipe crosses far in a few frames.
  std::string drag(bool swipe) {
    const fw::Vec2 from = target();
    const fw::Vec2 to = swipe ? fw::Vec2{from.x + static_cast<float>(pick(-1500, 1500)), from.y + static_cast<float>(pick(-200, 200))}
                              : target();
    const int steps = swipe ? pick(2, 5) : pick(5, 40);
    f_.fake.pointerDownAt(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      f_.fake.pointerMoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frames(1);
    }
    f_.fake.pointerUpAt(to);
    frames(1);
    return std::string(swipe ? "swipe " : "drag ") + at(from) + " to " + at(to);
  }
  // A pause; a clip asked for starts meanwhile and may come to its end.
  std::string wait() {
    const int n = pick(1, 600);
    frames(n);
    std::string what = "wait " + std::to_string(n) + " frames";
    if (f_.fake.video.prepare()) what += ", the clip starts";
    if (f_.fake.video.isPlaying() && pick(0, 1) == 0) {
      f_.fake.video.end();
      what += ", the clip ends";
    }
    frames(1);
    return what;
  }

  fwtest::ScreenFixture& f_;
  std::mt19937 rng_;
  long frames_ = 0;
};

TEST(Monkey, RandomEventsKeepTheInvariants) {
  const auto seed = static_cast<std::uint32_t>(envNumber("FW_MONKEY_SEED", kDefaultSeed));
  const double seconds = envNumber("FW_MONKEY_SECONDS", kDefaultSeconds);
  std::cout << "monkey: seed " << seed << ", " << seconds << " s simulated\n";

  fwtest::ScreenFixture f;
  Monkey monkey(f, seed);
  std::deque<std::string> last;
  std::map<std::string, long> screens;  // events that ended on each screen
  long events = 0, quits = 0;
  while (monkey.seconds() < seconds) {
    last.push_back(monkey.event());
    if (last.size() > kEventsShown) last.pop_front();
    ++events;
    // Back on the home screen quits; the app carries on as a new start would find it.
    if (f.fake.device.quitRequested) {
      f.fake.device.quitRequested = false;
      ++quits;
    }
    ++screens[f.ui.currentScreenName];
    const std::string broken = brokenInvariant(f);
    if (!broken.empty()) {
      std::ostringstream events_;
      for (const std::string& e : last) events_ << "  " << e << "\n";
      FAIL() << "monkey seed " << seed << ", event " << events << " at " << monkey.seconds() << " s: " << broken
             << "\nthe last events:\n"
             << events_.str();
    }
  }
  long saves = 0;
  for (const std::string& step : f.fake.files.saveSteps) saves += step.rfind("rename myDB.txt", 0) == 0;
  std::cout << "monkey: " << events << " events, " << monkey.seconds() << " s simulated, " << saves << " saves, "
            << quits << " quits asked for; events ending on";
  for (const auto& [name, n] : screens) std::cout << " " << name << " " << n;
  std::cout << "\n";
}

}  // namespace
