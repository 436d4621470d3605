// The tracing letters: for every letter of every activity word, in its case, the first letter
// object whose name begins with it is a traceable letter whose strokes' checkpoints exist.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "app/content/resource_paths.h"
#include "pack/pack_files.h"
#include "platform/scene_description.h"

namespace fwpack {
namespace {

using nlohmann::json;

struct Loaded {
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  fw::SceneDescription desc;
  Loaded() : desc(fw::loadSceneDescription((packDir() / "scene.json").string(), scene, widgets)) {}
  json data(const fw::SceneObject* o) const {
    auto it = desc.data.find(o);
    return it == desc.data.end() ? json::object() : json::parse(it->second);
  }
};

// Checkpoint numbers of the tracing points among the object's children (any depth).
std::set<int> checkpoints(const Loaded& l, const fw::SceneObject* o) {
  std::set<int> out;
  for (const auto* c : o->children) {
    if (c->tag == "TracingPoint") out.insert(l.data(c).at("index").get<int>());
    for (int i : checkpoints(l, c)) out.insert(i);
  }
  return out;
}

TEST(PackTracing, EveryActivityLetterHasATraceableLetterObject) {
  const auto content = fw::loadContent((packDir() / "content.json").string());
  Loaded l;
  const fw::SceneObject* lettersObject = l.scene.find("Letters");
  ASSERT_NE(lettersObject, nullptr);
  const json names = l.data(lettersObject).at("letters");
  const json sheet = json::parse(readBytes(resource("UI/gameplay/dotted", ".json")));

  std::set<char> needed;
  for (const auto& scene : content.scenes)
    for (const auto& sub : scene.subscenes)
      for (char c : sub.activity) needed.insert(c);
  ASSERT_FALSE(needed.empty());
  for (char c : needed) {
    SCOPED_TRACE(std::string("letter ") + c);
    // The first letter object of the list whose name begins with c, case-sensitive.
    const fw::SceneObject* letter = nullptr;
    for (const auto& n : names)
      if (!letter && n.get<std::string>()[0] == c) letter = l.scene.find(n.get<std::string>());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->tag, "Letter");
    ASSERT_EQ(letter->children.size(), 5u);
    const json parts = l.data(letter).at("parts");
    ASSERT_GE(parts.size(), 1u);
    // Both contents (large letters on and off) hold every checkpoint a stroke needs.
    for (const std::size_t child : {0u, 3u}) {
      const std::set<int> points = checkpoints(l, letter->children[child]);
      for (const auto& p : parts) {
        ASSERT_GE(p.at("order").size(), 1u);
        EXPECT_GE(p.at("priority").get<int>(), 1);
        for (const auto& i : p.at("order")) EXPECT_TRUE(points.count(i.get<int>())) << "checkpoint " << i;
      }
    }
    // Its pictures, and one dotted guide per stroke in one run of the sheet.
    EXPECT_GT(pngSize(resource(respath::tracingLetterPicture(c, true), ".png")).width, 0);
    EXPECT_GT(pngSize(resource(respath::tracingLetterPicture(c, false), ".png")).width, 0);
    std::size_t first = sheet.size(), count = 0;
    for (std::size_t i = 0; i < sheet.size(); ++i)
      if (sheet[i].at("name").get<std::string>()[0] == c) {
        if (first == sheet.size()) first = i;
        EXPECT_EQ(i, first + count) << "the guides of a letter follow one another";
        ++count;
      }
    EXPECT_EQ(count, parts.size());
  }
}

}  // namespace
}  // namespace fwpack

// --- The shipped letters traced by a scripted finger -------------------------------------------------

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <tuple>

#include "app/shell/ui.h"
#include "games/tracing/tracing_fixture.h"
#include "tools/assetgen/tracing.h"

namespace fwpack {
namespace {

// The app on the fake backend with the pack's content and scene, the tracing view open as the game
// start opens it. Letter pictures are not decoded here: the letter's own outline is left out and
// the finger between checkpoints runs over the letter's tolerance bands.
struct ShippedTracing {
  fw::fake::FakePlatform fake;
  fw::Skin skin = fw::Skin::parse(fwtest::kMinimalSkin, "test-skin.json");
  fw::StoryContent content = fw::loadContent((packDir() / "content.json").string());
  std::unique_ptr<UI> ui;
  std::unique_ptr<fwtest::Finger> finger;

  explicit ShippedTracing(bool bigLetters = true) {
    fwtest::loadTracingScene(fake, readBytes(packDir() / "scene.json"));
    std::vector<std::string> arrows;  // the direction arrows' sheet, by the names it lists
    for (const auto& cell : json::parse(readBytes(resource("UI/gameplay/strokeArrows", ".json")))) arrows.push_back(cell.at("name"));
    fake.loader.addSheet("UI/gameplay/strokeArrows", arrows);
    ui = std::make_unique<UI>(fake.services(), skin, content);
    ui->awake();
    ui->startUp();
    ui->field["tracing"] = bigLetters;
    for (fw::SceneObject* o : {ui->hand, ui->letters, ui->background}) o->shown = true;
    fake.scene.mainCamera().orthographic = true;
    fake.scene.mainCamera().localPosition = {0, 0, -10};
    ui->currentScreenName = screen::kGameScene;
    ui->level_selection = 2;
    finger = std::make_unique<fwtest::Finger>(fwtest::Finger{fake, *ui, {}, 0.15f});
  }

  WritingHandler& handler() { return ui->tracingComponent(); }
  fw::SceneObject& letter() { return *handler().letters[static_cast<std::size_t>(handler().currentLetterIndex)]; }

  // World position of each checkpoint of the shown content of the letter in play.
  std::map<int, fw::Vec2> checkpoints(bool withDots = true) {
    return fwtest::checkpointPlaces(handler(), letter(), withDots);
  }

  // Draws one stroke through the checkpoints in `order`: a tap for a dot.
  void trace(const std::vector<int>& order) {
    const auto at = checkpoints();
    std::vector<fw::Vec2> path;
    for (int i : order) path.push_back(at.at(i));
    if (path.size() == 1) finger->tap(path[0]);
    else finger->stroke(path);
  }

  // Loads each letter of the tracing set once, from the first activity word that has it, and calls
  // `body` with it; returns how many there were.
  template <class Body>
  std::size_t forEachLetter(Body body) {
    std::set<char> seen;
    for (std::size_t s = 0; s < content.scenes.size(); ++s)
      for (std::size_t n = 0; n < content.scenes[s].subscenes.size(); ++n) {
        const std::string word = content.scenes[s].subscenes[n].activity;
        for (std::size_t k = 0; k < word.size(); ++k) {
          if (!seen.insert(word[k]).second) continue;
          SCOPED_TRACE(std::string("letter ") + word[k]);
          ui->currentGameNo = static_cast<int>(s);
          ui->gamescene_activity_no = static_cast<int>(n);
          ui->gamescene_activity = true;  // the game is on: a press is not a tap on the picture
          ui->compareAndLoadLetter(static_cast<int>(k));
          body(word[k]);
          if (::testing::Test::HasFatalFailure()) return seen.size();
        }
      }
    return seen.size();
  }

  void startWord(std::size_t scene, std::size_t sub) {
    for (fw::SceneObject* o : {ui->hand, ui->letters, ui->background}) o->shown = true;  // the end of a game hid them
    fake.scene.mainCamera().orthographic = true;
    ui->currentGameNo = static_cast<int>(scene);
    ui->gamescene_activity_no = static_cast<int>(sub);
    ui->DICEword = content.scenes[scene].subscenes[sub].activity;
    ui->gamescene_activity = true;
    ui->tracingLetterCount = 0;
    ui->dictionary["Answer_found_blue_" + std::to_string(sub)] = 0;
    for (std::size_t k = 0; k < 4; ++k) ui->answerbox_array[k] = {200.0f + 175.0f * static_cast<float>(k), 1268, 0};
    ui->compareAndLoadLetter(0);
  }
};

std::vector<TracingPart> byPriority(std::vector<TracingPart> parts) {
  std::stable_sort(parts.begin(), parts.end(), [](const TracingPart& a, const TracingPart& b) { return a.priority < b.priority; });
  return parts;
}

TEST(PackTracing, AFingerFollowingTheCheckpointsTracesEveryActivityWordToTheEndOfItsGame) {
  for (const bool big : {true, false}) {
    SCOPED_TRACE(big ? "big letters" : "small letters");
    ShippedTracing t(big);
    for (std::size_t s = 0; s < t.content.scenes.size(); ++s)
      for (std::size_t n = 0; n < t.content.scenes[s].subscenes.size(); ++n) {
        const std::string word = t.content.scenes[s].subscenes[n].activity;
        SCOPED_TRACE(word);
        t.startWord(s, n);
        for (std::size_t k = 0; k < word.size(); ++k) {
          SCOPED_TRACE(std::string("letter ") + word[k]);
          ASSERT_EQ(t.ui->tracingLetterCount, static_cast<int>(k));
          ASSERT_TRUE(t.letter().shown);
          ASSERT_EQ(t.letter().name[0], word[k]);
          const std::vector<TracingPart> parts = byPriority(t.handler().partsOf(&t.letter()));
          for (std::size_t p = 0; p < parts.size(); ++p) {
            t.trace(parts[p].order);
            ASSERT_EQ(t.handler().dottedLineCount, static_cast<int>(p) + 1) << "stroke " << p + 1 << " accepted";
          }
          ASSERT_TRUE(t.handler().letterDone);
          ASSERT_TRUE(t.ui->tween) << "the tile is on its way";
          ASSERT_EQ(t.ui->dictionary["Answer_found_blue_" + std::to_string(n)], static_cast<int>(k) + 1);
          // The tile flies into its box; in level 2 its landing brings the next letter.
          for (int frame = 0; frame < 600 && t.ui->tween; ++frame) t.fake.steps(*t.ui, 1);
          ASSERT_FALSE(t.ui->tween) << "the tile has landed";
        }
        EXPECT_EQ(t.ui->dictionary["Answer_found_blue_" + std::to_string(n)], static_cast<int>(word.size()));
        // The word is complete: the read-back runs and hands over to the end of the game.
        for (int frame = 0; frame < 1200 && t.ui->gamescene_activity; ++frame) t.fake.steps(*t.ui, 1);
        EXPECT_FALSE(t.ui->gamescene_activity) << "the game ended";
        EXPECT_FALSE(t.ui->letters->shown) << "the tracing view closed";
      }
  }
}

// The canvas in the tracing world: 2048 x 1536 design units, 100 to a world unit, around the origin.
constexpr float kCanvasHalfW = 10.24f, kCanvasHalfH = 7.68f, kUnitsPerWorld = 100;

struct Box {
  float left, bottom, right, top;  // world units
  bool inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};
constexpr Box kCanvas{-kCanvasHalfW, -kCanvasHalfH, kCanvasHalfW, kCanvasHalfH};

Box around(fw::Vec3 centre, float w, float h) { return {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2}; }

// Rows of a picture holding any pixel that is not clear.
int inkRows(const GreyPicture& rgba) {
  int first = rgba.height, last = -1;
  for (int y = 0; y < rgba.height; ++y)
    for (int x = 0; x < rgba.width; ++x)
      if (rgba.pixels[(static_cast<std::size_t>(y) * rgba.width + x) * 4 + 3] > 40) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  return last < first ? 0 : last - first + 1;
}

// Every letter of the tracing set, as the child sees it: big (its strokes stand at least 40 % of
// the canvas's height), inside the canvas with its guide, each stroke but a dot with a direction
// arrow drawn on its guide where the app lays its pulsing copy, and, for both sizes, the hand that
// rests on each stroke's start wholly inside the canvas.
TEST(PackTracing, EveryLetterIsBigShowsEachStrokesWayAndTheHandStartsInsideTheCanvas) {
  const json sheet = json::parse(readBytes(resource("UI/gameplay/dotted", ".json")));
  const json arrows = json::parse(readBytes(resource("UI/gameplay/strokeArrows", ".json")));
  const GreyPicture guides = readRgba(resource("UI/gameplay/dotted", ".png"));
  ASSERT_GT(guides.width, 0);
  auto cellOf = [](const json& index, const std::string& name) {
    for (const auto& c : index)
      if (c.at("name") == name) return c;
    return json();
  };
  // Orange pixels of the direction arrow within `r` pixels of (x, y) of the guide sheet.
  auto arrowPixels = [&](int x, int y, int r) {
    int n = 0;
    for (int py = std::max(0, y - r); py < std::min(guides.height, y + r); ++py)
      for (int px = std::max(0, x - r); px < std::min(guides.width, x + r); ++px) {
        const unsigned char* p = &guides.pixels[(static_cast<std::size_t>(py) * guides.width + px) * 4];
        n += p[3] > 200 && std::abs(p[0] - 0xF0) < 30 && std::abs(p[1] - 0x8A) < 30 && std::abs(p[2] - 0x24) < 30;
      }
    return n;
  };
  for (const bool big : {true, false}) {
    SCOPED_TRACE(big ? "big letters" : "small letters");
    ShippedTracing t(big);
    const fw::SceneObject& hand = *t.ui->hand;
    const PngSize handPng = pngSize(resource(hand.picture, ".png"));
    const float handW = static_cast<float>(handPng.width) / 62.5f * hand.localScale.x,
                handH = static_cast<float>(handPng.height) / 62.5f * hand.localScale.y;
    const std::size_t letters = t.forEachLetter([&](char c) {
      fw::SceneObject& letter = t.letter();
      ASSERT_EQ(letter.name[0], c);
      const fw::Vec3 at = fw::worldPlacement(&letter).position;
      if (big) {
        const GreyPicture picture = readRgba(resource(respath::tracingLetterPicture(c, true), ".png"));
        const float perUnit = letter.pixelsPerUnit;
        EXPECT_GE(static_cast<float>(inkRows(picture)) / perUnit * kUnitsPerWorld, 0.40f * 1536) << "the letter's height";
        EXPECT_TRUE(around(at, static_cast<float>(picture.width) / perUnit, static_cast<float>(picture.height) / perUnit).inside(kCanvas));
      }
      const fw::SceneObject& guide = *letter.children[1];
      const json parts = json::parse(letter.data).at("parts");
      for (std::size_t p = 0; p < parts.size(); ++p) {
        SCOPED_TRACE("stroke " + std::to_string(p + 1));
        const std::string name = std::string(1, c) + std::to_string(p + 1);
        const json cell = cellOf(sheet, name);
        ASSERT_FALSE(cell.is_null());
        const int w = cell.at("w"), h = cell.at("h");
        EXPECT_TRUE(around(at, static_cast<float>(w) / guide.pixelsPerUnit, static_cast<float>(h) / guide.pixelsPerUnit).inside(kCanvas));
        const std::vector<int> order = parts[p].at("order");
        if (order.size() > 1) {
          ASSERT_TRUE(parts[p].contains("arrow")) << "a stroke without a direction";
          EXPECT_FALSE(cellOf(arrows, name).is_null()) << "its arrow to pulse";
          const float ax = parts[p]["arrow"].at("x"), ay = parts[p]["arrow"].at("y");
          const int px = cell.at("x").get<int>() + static_cast<int>(std::lround(w / 2.0 + ax * guide.pixelsPerUnit));
          const int py = cell.at("y").get<int>() + static_cast<int>(std::lround(h / 2.0 - ay * guide.pixelsPerUnit));
          EXPECT_GT(arrowPixels(px, py, 12), 60) << "the arrow drawn on the guide at " << px << ", " << py;
          ASSERT_TRUE(t.handler().directionArrow() && t.handler().directionArrow()->shown);
        }
        EXPECT_TRUE(around(hand.localPosition, handW, handH).inside(kCanvas))
            << "the hand at " << hand.localPosition.x << ", " << hand.localPosition.y;
        const auto places = t.checkpoints();
        for (int i : order) ASSERT_TRUE(places.count(i)) << "checkpoint " << i;
        t.ui->LetterDoneLocal = true;  // no tile flies: the next letter is loaded here
        t.trace(order);
      }
      ASSERT_TRUE(t.handler().letterDone);
    });
    EXPECT_GT(letters, 10u);
  }
}

TEST(PackTracing, AScribbleNeverPasses) {
  ShippedTracing t;
  std::mt19937 random(7);
  const std::size_t letters = t.forEachLetter([&](char) {
    const std::vector<TracingPart>& parts = t.handler().partsOf(&t.letter());
    const auto at = t.checkpoints(false);
    std::vector<int> numbers;
    for (const auto& entry : at) numbers.push_back(entry.first);
    // Back and forth through every checkpoint in a shuffled order that no stroke has.
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::shuffle(numbers.begin(), numbers.end(), random);
      bool isAStroke = false;
      for (const TracingPart& p : parts) isAStroke = isAStroke || p.order == numbers;
      if (isAStroke) continue;
      std::vector<fw::Vec2> path;
      for (int i : numbers) path.push_back(at.at(i));
      path.push_back(at.at(numbers.front()));
      t.finger->stroke(path);
    }
    // A zigzag from the first checkpoint across the whole letter.
    const fw::Vec2 first = at.at(parts.front().order.front());
    std::vector<fw::Vec2> zigzag{first};
    for (int i = 0; i < 8; ++i) zigzag.push_back({i % 2 ? -4.5f : 4.5f, first.y - 0.8f * static_cast<float>(i)});
    t.finger->stroke(zigzag);
    for (const TracingPart& p : parts) EXPECT_FALSE(p.succeded);
    EXPECT_TRUE(t.handler().drawnLines().empty());
  });
  EXPECT_GT(letters, 10u);
}

}  // namespace
}  // namespace fwpack

namespace fwpack {
namespace {

bool nearTheStartDot(const fw::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return ag::nearStartDotGreen(byte(c.r), byte(c.g), byte(c.b));
}

// The shipped line colours, and the colour each traced stroke takes from them over many deals,
// stay clear of the start dot's green: a green line would hide the dot under the finger's trail.
TEST(PackTracing, ATracedLineNeverTakesTheStartDotsGreen) {
  ShippedTracing t;
  const auto& colours = t.handler().lineTemplate.colors;
  ASSERT_GE(colours.size(), 2u);
  for (const fw::Color& c : colours) EXPECT_FALSE(nearTheStartDot(c)) << c.r << "," << c.g << "," << c.b;
  t.startWord(0, 0);
  const std::vector<TracingPart> parts = byPriority(t.handler().partsOf(&t.letter()));
  ASSERT_FALSE(parts.empty());
  // Every line shares the template's material; each new stroke gives it one of the colours.
  std::set<std::tuple<float, float, float>> seen;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    t.fake.random = fw::SeededRandom(seed);
    t.trace(parts[0].order);
    ASSERT_EQ(t.handler().dottedLineCount, 1) << "seed " << seed;
    const fw::Color c = t.handler().lineTemplate.material->color;
    EXPECT_FALSE(nearTheStartDot(c)) << "seed " << seed;
    seen.insert({c.r, c.g, c.b});
    t.startWord(0, 0);
  }
  EXPECT_GE(seen.size(), 2u) << "the strokes took their colours at random";
}

}  // namespace
}  // namespace fwpack

// --- A child who traces from the pixels ----------------------------------------------------------

namespace fwpack {
namespace {

// What a child reads off a stroke's guide picture, in its pixels: the green start dot, the dots of
// the way (and the arrow head at its end), the orange direction arrow if there is one, and whether a ring round the start dot says
// the stroke ends back on it. Pixel sizes are those of the guide sheet, 562.5 to an em.
struct GuideSeen {
  fw::Vec2 start;
  std::vector<fw::Vec2> dots;
  std::optional<fw::Vec2> arrow;
  bool endsOnStart = false;
};

bool near(const unsigned char* p, std::uint32_t rgb, int within) {
  return p[3] > 160 && std::abs(p[0] - static_cast<int>(rgb >> 16)) < within &&
         std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) < within && std::abs(p[2] - static_cast<int>(rgb & 0xFF)) < within;
}

GuideSeen look(const GreyPicture& sheet, int x0, int y0, int w, int h) {
  auto px = [&](int x, int y) { return &sheet.pixels[(static_cast<std::size_t>(y0 + y) * sheet.width + x0 + x) * 4]; };
  GuideSeen seen;
  fw::Vec2 green{}, orange{};
  int greens = 0, oranges = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (near(px(x, y), ag::kStartDotGreen, 40)) green = green + fw::Vec2{float(x), float(y)}, ++greens;
      if (near(px(x, y), 0xF08A24, 40)) orange = orange + fw::Vec2{float(x), float(y)}, ++oranges;
    }
  seen.start = greens ? green * (1.0f / float(greens)) : fw::Vec2{};
  if (oranges > 20) seen.arrow = orange * (1.0f / float(oranges));
  // The ink: the dots of the way and the arrow head at its end.
  std::vector<char> done(static_cast<std::size_t>(w) * h, 0);
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      if (done[static_cast<std::size_t>(sy) * w + sx] || !near(px(sx, sy), 0x4A5670, 45)) continue;
      std::vector<std::pair<int, int>> stack{{sx, sy}};
      done[static_cast<std::size_t>(sy) * w + sx] = 1;
      fw::Vec2 sum{};
      int area = 0;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        sum = sum + fw::Vec2{float(x), float(y)};
        ++area;
        for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || done[static_cast<std::size_t>(ny) * w + nx] || !near(px(nx, ny), 0x4A5670, 45)) continue;
          done[static_cast<std::size_t>(ny) * w + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
      // Dots, and the end's arrow head; not a ring round the start.
      const fw::Vec2 c = sum * (1.0f / float(area));
      if (std::hypot(c.x - seen.start.x, c.y - seen.start.y) > 12) seen.dots.push_back(c);
    }
  // A ring: ink nearly all the way round the start dot, a little outside it.
  int round = 0;
  for (int k = 0; k < 36; ++k) {
    const int x = static_cast<int>(std::lround(seen.start.x + 40 * std::cos(k * M_PI / 18))),
              y = static_cast<int>(std::lround(seen.start.y + 40 * std::sin(k * M_PI / 18)));
    bool ink = false;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        ink = ink || (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h && near(px(x + dx, y + dy), 0x4A5670, 45));
    round += ink;
  }
  seen.endsOnStart = round >= 30;
  return seen;
}

// The way from the start dot along the dots (and over the arrow), each step to the nearest dot ahead.
// `first` picks the first step among the dots next to the start; `close` goes back onto the start.
std::vector<fw::Vec2> wayAlong(const GuideSeen& g, std::size_t first, bool close, std::size_t* choices) {
  std::vector<fw::Vec2> nodes = g.dots;
  if (g.arrow) nodes.push_back(*g.arrow);
  const float reach = 75;
  auto d = [](fw::Vec2 a, fw::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  std::vector<std::size_t> next;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (d(nodes[i], g.start) < reach) next.push_back(i);
  // The first steps, going round clockwise from straight up; with an arrow, the one towards it first.
  auto angle = [&](std::size_t i) { return std::atan2(nodes[i].x - g.start.x, -(nodes[i].y - g.start.y)); };
  std::sort(next.begin(), next.end(), [&](std::size_t a, std::size_t b) { return angle(a) < angle(b); });
  if (g.arrow)
    std::stable_sort(next.begin(), next.end(), [&](std::size_t a, std::size_t b) { return d(nodes[a], *g.arrow) < d(nodes[b], *g.arrow); });
  *choices = next.size();
  std::vector<fw::Vec2> way{g.start};
  if (first >= next.size()) return way;
  std::vector<char> used(nodes.size(), 0);
  std::size_t at = next[first];
  for (;;) {
    used[at] = 1;
    const fw::Vec2 from = way.back(), here = nodes[at];
    way.push_back(here);
    // Nearest unused node ahead (not turning back), and every node it passes is used up.
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (used[i] || d(nodes[i], here) > reach) continue;
      const float dot = (here.x - from.x) * (nodes[i].x - here.x) + (here.y - from.y) * (nodes[i].y - here.y);
      if (dot < 0) continue;
      if (!best || d(nodes[i], here) < d(nodes[*best], here)) best = i;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (!used[i] && d(nodes[i], here) < 20) used[i] = 1;
    if (!best) break;
    at = *best;
  }
  if (close) way.push_back(g.start);
  return way;
}

// Traces each stroke of `letter` from what its guide shows, trying again (the other first step,
// then closing the loop) until the stroke counts; the tries each stroke took.
std::vector<int> traceFromThePixels(ShippedTracing& t, const GreyPicture& sheet, const json& index) {
  std::vector<int> tries;
  WritingHandler& h = t.handler();
  fw::SceneObject& letter = t.letter();
  const fw::SceneObject& guide = *letter.children[1];
  const fw::Vec3 centre = fw::worldPlacement(&guide).position;
  const std::vector<TracingPart> parts = h.partsOf(&letter);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    json cell;
    for (const auto& c : index)
      if (c.at("name") == letter.name.substr(0, 1) + std::to_string(p + 1)) cell = c;
    if (cell.is_null()) return tries;
    const int w = cell.at("w"), hh = cell.at("h");
    const GuideSeen g = look(sheet, cell.at("x"), cell.at("y"), w, hh);
    auto world = [&](fw::Vec2 px) {
      return fw::Vec2{centre.x + (px.x - float(w) / 2) / guide.pixelsPerUnit, centre.y - (px.y - float(hh) / 2) / guide.pixelsPerUnit};
    };
    const int before = h.dottedLineCount;
    int n = 0;
    std::size_t choices = 1;
    for (const bool close : g.endsOnStart ? std::vector<bool>{true} : std::vector<bool>{false, true})
      for (std::size_t first = 0; first < choices && h.dottedLineCount == before; ++first) {
        std::vector<fw::Vec2> way;
        for (fw::Vec2 q : wayAlong(g, first, close, &choices)) way.push_back(world(q));
        ++n;
        if (way.size() == 1) t.finger->tap(way[0]);
        else t.finger->stroke(way);
        for (int frame = 0; frame < 120 && h.showingTheWay(); ++frame) t.fake.steps(*t.ui, 1);
      }
    tries.push_back(h.dottedLineCount > before ? n : -n);
    if (h.dottedLineCount == before) return tries;
  }
  return tries;
}

// "a" and "o", whose first strokes are loops, are traced right the first time by a child who goes
// only by the guide's pixels: the arrow gives the way round, the ring the end on the start dot.
TEST(PackTracing, AChildReadingTheGuidesTracesTheLoopsOfAAndOFirstTime) {
  const json index = json::parse(readBytes(resource("UI/gameplay/dotted", ".json")));
  const GreyPicture sheet = readRgba(resource("UI/gameplay/dotted", ".png"));
  ASSERT_GT(sheet.width, 0);
  ShippedTracing t;
  std::map<char, std::vector<int>> tried;
  std::map<char, std::size_t> strokes;
  t.forEachLetter([&](char c) {
    t.ui->LetterDoneLocal = true;  // no tile flies: the next letter is loaded here
    strokes[c] = t.handler().partsOf(&t.letter()).size();
    tried[c] = traceFromThePixels(t, sheet, index);
  });
  std::string all;
  for (const auto& [c, tries] : tried) all += std::string(" ") + c + ::testing::PrintToString(tries);
  RecordProperty("tries", all);
  std::cout << "tries a stroke (negative: never counted):" << all << "\n";
  for (const char c : {'a', 'o'}) {
    SCOPED_TRACE(std::string("letter ") + c);
    ASSERT_TRUE(tried.count(c));
    for (const int n : tried[c]) EXPECT_EQ(n, 1);
    EXPECT_EQ(tried[c].size(), strokes[c]) << "every stroke traced";
  }
}

}  // namespace
}  // namespace fwpack
