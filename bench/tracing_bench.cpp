// Letter tracing on the fake backend with the shipped scene (build/pack/scene.json): the hit test of
// one pointer position, one whole frame of the app while a stroke is being drawn, and the smoothing
// of the longest stroke of the shipped letters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/games/tracing/smooth_curve.h"
#include "games/tracing/tracing_fixture.h"

namespace {

std::string packScene() {
  const char* dir = std::getenv("FW_PACK_DIR");
  const std::filesystem::path file = std::filesystem::path(dir ? dir : FW_SOURCE_DIR "/build/pack") / "scene.json";
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A letter-sized picture opaque on a thick ring, standing in for a letter picture's alpha.
fw::Picture letterPicture() {
  auto p = std::make_shared<fw::PictureData>();
  p->width = 734;
  p->height = 972;
  p->alpha.resize(static_cast<std::size_t>(p->width * p->height));
  for (int y = 0; y < p->height; ++y)
    for (int x = 0; x < p->width; ++x) {
      const float d = std::hypot(static_cast<float>(x - 367), static_cast<float>(y - 530));
      p->alpha[static_cast<std::size_t>(y * p->width + x)] = d > 150 && d < 320 ? 255 : 0;
    }
  return p;
}

// The app with the shipped tracing scene, the view open and the first activity word's first letter
// loaded.
struct Shipped {
  fwtest::AppFixture app;
  fwtest::Finger finger{app.fake, app.ui, {}, 0.15f};
  bool ok = false;

  Shipped() {
    const std::string scene = packScene();
    if (scene.empty()) return;
    fwtest::loadTracingScene(app.fake, scene);
    app.start();
    for (fw::SceneObject* o : {app.ui.hand, app.ui.letters, app.ui.background}) o->shown = true;
    app.fake.scene.mainCamera().orthographic = true;
    app.fake.scene.mainCamera().localPosition = {0, 0, -10};
    app.ui.currentScreenName = "gamescene";
    app.ui.gamescene_points[0][0][0] = "a";
    app.ui.compareAndLoadLetter(0);
    WritingHandler& h = app.ui.tracingComponent();
    app.fake.world.setPictureShape(*h.letters[static_cast<std::size_t>(h.currentLetterIndex)], letterPicture());
    ok = true;
  }
  WritingHandler& handler() { return app.ui.tracingComponent(); }
  std::map<int, fw::Vec2> checkpoints() {
    return fwtest::checkpointPlaces(handler(), *handler().letters[static_cast<std::size_t>(handler().currentLetterIndex)]);
  }
};

void BM_TracingHitTest(benchmark::State& state) {
  Shipped s;
  if (!s.ok) return state.SkipWithError("no pack scene: build the pack first");
  const auto at = s.checkpoints();
  const fw::Vec2 body = at.begin()->second + fw::Vec2{0.7f, 0};  // beside a checkpoint, on the letter
  state.counters["shapes"] = static_cast<double>(s.app.fake.world.shapes().size());
  for (auto _ : state) benchmark::DoNotOptimize(s.app.fake.world.hitTest(body));
}
BENCHMARK(BM_TracingHitTest);

void BM_TracingFrameWhileStroking(benchmark::State& state) {
  Shipped s;
  if (!s.ok) return state.SkipWithError("no pack scene: build the pack first");
  const std::vector<int> order = s.handler().partsOf(s.handler().letters[static_cast<std::size_t>(s.handler().currentLetterIndex)]).front().order;
  const auto at = s.checkpoints();
  std::vector<fw::Vec2> path;
  for (int i : order) path.push_back(at.at(i));
  s.finger.press(path.front());
  std::size_t next = 1;
  float t = 0;
  for (auto _ : state) {
    // One frame: the finger moves a tenth of the way to the next checkpoint.
    t += 0.1f;
    const fw::Vec2 p = path[next - 1] + (path[next] - path[next - 1]) * t;
    s.app.fake.pointerMoveTo(s.finger.toDisplay(p));
    s.app.fake.step(s.app.ui);
    if (t >= 1) {
      t = 0;
      if (++next == path.size()) {
        state.PauseTiming();
        s.handler().RefreshLines();
        s.app.fake.pointerUpAt(s.finger.toDisplay(p));
        s.app.fake.step(s.app.ui);
        s.handler().RefreshProcess();
        s.finger.press(path.front());
        next = 1;
        state.ResumeTiming();
      }
    }
  }
}
BENCHMARK(BM_TracingFrameWhileStroking);

// The longest stroke of the shipped letters, through its checkpoints with a vertex every 0.1 world
// units (the closest the component adds them), smoothed as an accepted stroke is.
void BM_TracingSmoothLongestStroke(benchmark::State& state) {
  Shipped s;
  if (!s.ok) return state.SkipWithError("no pack scene: build the pack first");
  std::vector<fw::Vec3> longest;
  for (std::size_t i = 0; i < s.handler().letters.size(); ++i) {
    s.handler().letters[i]->shown = true;
    s.handler().currentLetterIndex = static_cast<int>(i);
    const auto at = s.checkpoints();
    for (const TracingPart& part : s.handler().partsOf(s.handler().letters[i])) {
      std::vector<fw::Vec3> v;
      for (std::size_t k = 0; k + 1 < part.order.size(); ++k) {
        const fw::Vec2 a = at.at(part.order[k]), b = at.at(part.order[k + 1]);
        const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.1f));
        for (int j = 0; j < n; ++j) {
          const fw::Vec2 p = a + (b - a) * (static_cast<float>(j) / static_cast<float>(n));
          v.push_back({p.x, p.y, -5});
        }
      }
      if (v.size() > longest.size()) longest = v;
    }
    s.handler().letters[i]->shown = false;
  }
  state.counters["vertices"] = static_cast<double>(longest.size());
  for (auto _ : state) benchmark::DoNotOptimize(SmoothCurve::MakeSmoothCurve(longest, 10));
}
BENCHMARK(BM_TracingSmoothLongestStroke)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The letter's hit shape rebuilt from a letter-sized picture's alpha, as each letter load does.
void BM_TracingLetterOutline(benchmark::State& state) {
  fw::SceneGraph scene;
  fw::World2D world;
  fw::SceneObject& letter = scene.add("a_letter");
  const fw::Picture picture = letterPicture();
  for (auto _ : state) {
    world.setPictureShape(letter, picture);
    benchmark::DoNotOptimize(world.shapes().size());
  }
}
BENCHMARK(BM_TracingLetterOutline)->Unit(benchmark::kMillisecond);

}  // namespace
