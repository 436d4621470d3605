// The monkey: random taps, drags, swipes, back keys and waits on the fake backend, from a fixed seed,
// on an app with the shipped story, every screen's pictures and the pack's tracing letters. It spends
// its simulated time level by level: while it is outside the level of the moment it is steered back
// in by taps on what the app drew (the scene menu's level button, the level, a scene), so most events
// land in that level's scene and games; in a game it now and then drags the right tile onto its box,
// so games end, subscenes follow and progress is saved; now and then it taps the activity word and
// leaves the scene by one of its ways out before the game is set up. After every event the screen
// is one of the known screens, nothing of a game is drawn, due or shown off the scene screen,
// the progress arrays hold values the file can store, the games' tile and box states are in range,
// and the progress file on storage is 80 valid lines. A failure names the seed and the last events.
// FW_MONKEY_SEED picks another seed, FW_MONKEY_SECONDS the simulated time in each level (the short
// run by default; `make monkey` runs an hour in each); FW_MONKEY_TRACE prints every event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "app/shell/screen_names.h"
#include "games/tracing/tracing_fixture.h"
#include "platform/files.h"
#include "shell/screen_fixture.h"
#include "support/game_fixture.h"

namespace {

constexpr std::uint32_t kDefaultSeed = 20261223;
constexpr double kDefaultSecondsPerLevel = 450;
constexpr std::size_t kEventsShown = 25;

// The skins of the home screen and the story scene in one.
std::string monkeySkin() {
  nlohmann::json skin = nlohmann::json::parse(fwtest::kSceneSkin);
  skin["styles"].update(nlohmann::json::parse(fwtest::kScreenSkin)["styles"]);
  return skin.dump();
}

std::string packFile(const std::string& name) {
  std::ifstream in(std::string(FW_PACK_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The app on the fake backend with the shipped story, the pictures and sounds of every screen and
// game, and the pack's scene description for the tracing letters (their pictures are not decoded).
struct MonkeyApp {
  MonkeyApp() {
    fwtest::addHomeAssets(fake);
    fwtest::addSceneAssets(fake, content);
    fwtest::addGameAssets(fake);
    fwtest::loadTracingScene(fake, packFile("scene.json"));
    fake.scene.mainCamera().orthographic = true;
    fake.scene.mainCamera().localPosition = {0, 0, -10};
    ui.awake();
    ui.startUp();
    step();
  }
  void step(int frames = 1) { fake.steps(ui, frames); }

  fw::fake::FakePlatform fake;
  fw::Skin skin = fw::Skin::parse(monkeySkin(), "monkey-skin.json");
  fw::StoryContent content = fwtest::shippedContent();
  UI ui{fake.services(), skin, content};
};

double envNumber(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtod(v, nullptr) : fallback;
}

int placedLetters(MonkeyApp& f) { return f.ui.dictionary[scenekey::answerFoundKey(f.ui.gamescene_activity_no)]; }

// What is wrong with the app now, or "" when every invariant holds.
// `placedBefore`: the letters the game's count held when it opened (the back key keeps a count of 3
// or more, and the game opens again on empty boxes).
std::string brokenInvariant(MonkeyApp& f, int placedBefore) {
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
  // In a letter-tile game each letter placed since it opened fills one box.
  if (f.ui.currentScreenName == screen::kGameScene && f.ui.level_selection == 1 && f.ui.gamescene_activity) {
    int filled = 0;
    for (std::size_t k = 0; k < std::min<std::size_t>(f.ui.blueboxText.size(), f.ui.answerbox_array.size()); ++k)
      filled += f.ui.answerbox_array[k][2] == 1;
    const int placed = placedLetters(f) - placedBefore;
    if (filled != placed)
      return std::to_string(placed) + " letters placed since the game opened, " + std::to_string(filled) + " boxes filled";
  }
  // What is drawn belongs to the screen that is current: off the scene screen no game is open, none
  // is due, no tracing object is shown and no tile, box, word tile or letter column is drawn.
  if (name != screen::kGameScene) {
    if (f.ui.gamescene_activity) return "a game is open on \"" + name + "\"";
    if (f.fake.tasks.running(f.ui.activityTask)) return "a game's set-up is due on \"" + name + "\"";
    for (const fw::SceneObject* o : {f.ui.hand, f.ui.letters})
      if (o && o->shown) return "the tracing object \"" + o->name + "\" is shown on \"" + name + "\"";
    for (const fw::DrawCmd& c : f.fake.drawn())
      if (c.kind == fw::DrawKind::Text && (c.path == "objectHolder_box_blue" || c.path == "grey_box" ||
                                           c.path == "textHolder_bigBlueBox" || c.path == "DICE_blue"))
        return "\"" + c.text + "\" of a game (" + c.path + ") is drawn on \"" + name + "\"";
  }
  const auto lines = f.fake.files.readAllLines(fwtest::kProgressFile);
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
  Monkey(MonkeyApp& f, std::uint32_t seed) : f_(f), rng_(seed) {}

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
  int placedBefore() const { return placedBefore_; }
  bool chance(int in, int of) { return pick(1, of) <= in; }
  std::string hint() { return helpWithGame(); }

  // Level L's scene is on screen (its games open from there).
  bool inLevel(int L) const { return f_.ui.currentScreenName == screen::kGameScene && f_.ui.level_selection == L; }

  // One tap towards level L on what the app drew: a scene on the level's scene screen, the level in
  // the level popup or on the level screen, the menu's level button, the menu tab, the home screen's
  // play button; the back key (towards the level screen) when none of them is drawn or the same
  // tap has not helped twice, as when a popup or a game holds the input; on the home screen the end
  // of its clip instead.
  std::string steer(int L) {
    const std::string level = std::to_string(L);
    std::vector<std::string> paths;
    if (f_.ui.currentScreenName == screen::kLevelScrollChooser && f_.ui.level_selection == L)
      paths.push_back(respath::menuThumbnail(pick(0, 9)));
    else if (f_.ui.currentScreenName != screen::kLevelScrollChooser)
      for (const std::string& p : {"UI/gameselect/level" + level, "UI/level/l" + level + "_n", std::string("test/levelBTN"),
                                   std::string("UI/menu/tab"), std::string("test/playBTN")})
        paths.push_back(p);
    if (steeredAgain_ >= 2) paths.clear();
    std::string done;
    if (f_.ui.currentScreenName == screen::kHome && !drawnAt("test/playBTN")) {
      f_.fake.video.prepare();  // the play button shows once the home clip is over
      f_.fake.video.end();
      frames(30);
      done = "the home clip ends, ";
    }
    for (const std::string& path : paths)
      if (const std::optional<fw::Vec2> p = drawnAt(path)) {
        f_.fake.pointerDownAt(*p);
        frames(1);
        f_.fake.pointerUpAt(*p);
        frames(30);  // the next page slides in
        steeredAgain_ = path == lastSteer_ ? steeredAgain_ + 1 : 0;
        lastSteer_ = path;
        return "steer: " + done + "tap " + path + " " + at(*p);
      }
    steeredAgain_ = 0;
    lastSteer_.clear();
    if (!done.empty()) return "steer: " + done.substr(0, done.size() - 2);
    f_.fake.back();
    frames(30);
    return "steer: back";
  }

  // The activity word tapped, then, before its game is set up (0.7 s), a way out of the scene: the
  // home button, the back key, the back arrow, a scene of the menu or the level button with a level.
  // Nothing when the word is not drawn.
  std::string tapThenLeave() {
    std::optional<fw::Vec2> word;
    for (const fw::DrawCmd& c : f_.fake.drawn())
      if (c.kind == fw::DrawKind::Text && c.path == "objectHolder_scene" && !c.text.empty())
        word = fw::fake::FakePlatform::centreOnDisplay(c);
    if (!word) return tap();
    f_.fake.pointerDownAt(*word);
    frames(1);
    f_.fake.pointerUpAt(*word);
    const int wait = pick(1, 36);
    frames(wait);
    std::string what = "word tapped, " + std::to_string(wait) + " frames, then ";
    auto press = [&](const std::string& path) {
      if (const std::optional<fw::Vec2> p = drawnAt(path)) {
        f_.fake.pointerDownAt(*p);
        frames(1);
        f_.fake.pointerUpAt(*p);
        frames(1);
        what += path + ", ";
        return true;
      }
      what += path + " (not drawn), ";
      return false;
    };
    switch (pick(0, 4)) {
      case 0: press("test/homeBTN"); break;
      case 1:
        f_.fake.back();
        frames(1);
        what += "back, ";
        break;
      case 2: press("test/leftArrowGrey"); break;
      case 3:
        if (press("UI/menu/tab")) {
          frames(36);
          press(respath::menuThumbnail(pick(0, 9)));
        }
        break;
      default:
        if (press("test/levelBTN")) press("UI/gameselect/level" + std::to_string(pick(1, 4)));
        break;
    }
    frames(60);
    return what + "a second";
  }

  std::optional<fw::Vec2> drawnAt(const std::string& path) const {
    for (const fw::DrawCmd& c : f_.fake.drawn())
      if (c.kind == fw::DrawKind::Image && c.path == path) return fw::fake::FakePlatform::centreOnDisplay(c);
    return std::nullopt;
  }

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
    if (kind < 80) return helpWithGame();
    return wait();
  }

  // A child who knows the answer: the first empty box of a tile game (or the blank of the sentence
  // game) gets the loose tile drawn with its letter (or word), dragged corner onto corner, so games
  // come to their end and the progress is saved. A tap when no game is drawn.
  std::string helpWithGame() {
    std::vector<const fw::DrawCmd*> boxes, tiles;
    for (const fw::DrawCmd& c : f_.fake.drawn())
      if (c.kind == fw::DrawKind::Text) {
        if (c.path == "grey_box") boxes.push_back(&c);
        if (c.path == "objectHolder_box_blue" || c.path == "textHolder_bigBlueBox") tiles.push_back(&c);
      }
    auto inBox = [&](const fw::DrawCmd* t) {
      const fw::Vec2 m{t->rect.x + t->rect.w / 2, t->rect.y + t->rect.h / 2};
      return std::any_of(boxes.begin(), boxes.end(), [&](const fw::DrawCmd* b) { return b->rect.contains(m); });
    };
    for (const fw::DrawCmd* box : boxes) {
      if (std::any_of(tiles.begin(), tiles.end(), [&](const fw::DrawCmd* t) { return t->rect.contains({box->rect.x + box->rect.w / 2, box->rect.y + box->rect.h / 2}); }))
        continue;  // filled
      for (const fw::DrawCmd* t : tiles)
        if (t->text == box->text && !inBox(t)) {
          const fw::Vec2 grab{t->rect.x + t->rect.w / 2, t->rect.y + t->rect.h / 2};
          const fw::Vec2 drop = grab + fw::Vec2{box->rect.x - t->rect.x, box->rect.y - t->rect.y};
          dragDisplay(f_.fake.designToDisplay(grab), f_.fake.designToDisplay(drop), 8);
          frames(90);  // the tile flies into its box
          return "hint: \"" + t->text + "\" dragged " + at(grab) + " to " + at(drop);
        }
      break;
    }
    return tap();
  }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  fw::Vec2 anywhere() { return {static_cast<float>(pick(-100, 2148)), static_cast<float>(pick(-50, 1586))}; }

  // Most taps land on a picture or a text the app drew, the others anywhere on the canvas and its
  // edges.
  fw::Vec2 target() {
    std::vector<fw::Vec2> drawn;
    for (const fw::DrawCmd& c : f_.fake.drawn())
      if (c.kind == fw::DrawKind::Image || c.kind == fw::DrawKind::Text) drawn.push_back(fw::fake::FakePlatform::centreOnDisplay(c));
    if (!drawn.empty() && pick(0, 3) != 0) return drawn[static_cast<std::size_t>(pick(0, static_cast<int>(drawn.size()) - 1))];
    return f_.fake.designToDisplay(anywhere());
  }
  static std::string at(fw::Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
  }
  // Frame by frame, to see the count of placed letters as each game opens.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const bool wasInGame = f_.ui.gamescene_activity;
      f_.step();
      if (!wasInGame && f_.ui.gamescene_activity) placedBefore_ = placedLetters(f_);
    }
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
  void dragDisplay(fw::Vec2 from, fw::Vec2 to, int steps) {
    f_.fake.pointerDownAt(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      f_.fake.pointerMoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frames(1);
    }
    f_.fake.pointerUpAt(to);
    frames(1);
  }
  // A drag moves slowly in small steps; a swipe crosses far in a few frames.
  std::string drag(bool swipe) {
    const fw::Vec2 from = target();
    const fw::Vec2 to = swipe ? fw::Vec2{from.x + static_cast<float>(pick(-1500, 1500)), from.y + static_cast<float>(pick(-200, 200))}
                              : target();
    dragDisplay(from, to, swipe ? pick(2, 5) : pick(5, 40));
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

  MonkeyApp& f_;
  std::mt19937 rng_;
  long frames_ = 0;
  int placedBefore_ = 0;   // the count of placed letters when the game on screen opened
  std::string lastSteer_;  // the picture the last steering tap pressed
  int steeredAgain_ = 0;   // how many steering taps in a row pressed it
};

TEST(Monkey, RandomEventsKeepTheInvariants) {
  const auto seed = static_cast<std::uint32_t>(envNumber("FW_MONKEY_SEED", kDefaultSeed));
  const double perLevel = envNumber("FW_MONKEY_SECONDS", kDefaultSecondsPerLevel);
  std::cout << "monkey: seed " << seed << ", " << perLevel << " s simulated in each of the " << progress::kLevels
            << " levels" << std::endl;

  const bool trace = std::getenv("FW_MONKEY_TRACE") != nullptr;
  MonkeyApp f;
  Monkey monkey(f, seed);
  std::deque<std::string> last;
  std::map<std::string, long> screens;  // events that ended on each screen
  long events = 0, quits = 0, leaves = 0;
  for (int L = 1; L <= progress::kLevels; ++L) {
    long inLevel = 0, inGame = 0, steered = 0, levelEvents = 0;
    const double from = monkey.seconds();
    while (monkey.seconds() < perLevel * L) {
      // Outside the level the monkey is mostly steered back; now and then it wanders on. In a game
      // it knows the answer now and then, so games end, subscenes follow and progress is saved.
      const bool steer = !monkey.inLevel(L) && monkey.chance(3, 4);
      const bool help = !steer && f.ui.gamescene_activity && monkey.chance(1, 3);
      // In the level's scene, before its game, now and then the word is tapped and the scene left.
      const bool leave = !steer && !help && monkey.inLevel(L) && !f.ui.gamescene_activity && monkey.chance(1, 6);
      last.push_back(steer ? monkey.steer(L) : help ? monkey.hint() : leave ? monkey.tapThenLeave() : monkey.event());
      leaves += leave;
      if (trace) std::cout << "level " << L << ": " << last.back() << " -> " << f.ui.currentScreenName << "\n";
      if (last.size() > kEventsShown) last.pop_front();
      ++events;
      ++levelEvents;
      steered += steer;
      // Back on the home screen quits; the app carries on as a new start would find it.
      if (f.fake.device.quitRequested) {
        f.fake.device.quitRequested = false;
        ++quits;
      }
      ++screens[f.ui.currentScreenName];
      if (monkey.inLevel(L)) {
        ++inLevel;
        inGame += f.ui.gamescene_activity;
      }
      const std::string broken = brokenInvariant(f, monkey.placedBefore());
      if (!broken.empty()) {
        std::ostringstream shown;
        for (const std::string& e : last) shown << "  " << e << "\n";
        FAIL() << "monkey seed " << seed << ", level " << L << ", event " << events << " at " << monkey.seconds()
               << " s: " << broken << "\nthe last events:\n"
               << shown.str();
      }
    }
    std::cout << "monkey: level " << L << ": " << levelEvents << " events in " << monkey.seconds() - from
              << " s simulated, " << inLevel << " ending in the level's scene (" << inGame << " in its game), "
              << steered << " steering taps" << std::endl;  // shown as each level ends, in the long run too
    EXPECT_GT(inLevel, levelEvents / 2) << "level " << L << ": most events land in the level";
    EXPECT_GT(inGame, 0) << "level " << L << ": its game was opened";
  }
  long saves = 0;
  for (const std::string& step : f.fake.files.saveSteps) saves += step.rfind("rename " + fwtest::kProgressFile, 0) == 0;
  std::cout << "monkey: " << events << " events, " << monkey.seconds() << " s simulated, " << saves << " saves, "
            << quits << " quits asked for, " << leaves << " scenes left right after the word's tap; events ending on";
  for (const auto& [name, n] : screens) std::cout << " " << name << " " << n;
  std::cout << "\n";
}

}  // namespace
