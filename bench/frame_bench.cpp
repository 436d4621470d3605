// App logic per frame on the fake backend: the shell's frame step and GUI passes with a busy screen
// of 60 pictures, 40 buttons and a ten-word layout row, plus the two lookups every pass repeats.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/app_fixture.h"

namespace {

// The shell plus a busy screen drawn in every GUI pass.
class BusyScreen : public fw::App {
 public:
  // Each path goes both to the fake loader and into paths_, so the names drawn in guiPass are
  // names the loader was given, and no path string is built inside the timed frames.
  explicit BusyScreen(fwtest::AppFixture& f) : f_(f) {
    for (int i = 0; i < 60; ++i) {
      paths_.push_back("UI/bench/picture" + std::to_string(i));
      f.fake.loader.addPicture(paths_.back(), 256, 256);
    }
  }
  void awake() override { f_.ui.awake(); }
  void startUp() override { f_.ui.startUp(); }
  void frameStep() override { f_.ui.frameStep(); }
  void pointerDown() override { f_.ui.pointerDown(); }
  // The shell's own pass runs first, so the busy screen's commands come after the shell's in the
  // same pass.
  void guiPass() override {
    UI& ui = f_.ui;
    fw::Gui& gui = f_.fake.gui;
    ui.guiPass();
    // Ten pictures to a row on a 200-unit grid: i = 37 is column 7, row 3, so x = 1400 and y =
    // 600.
    for (int i = 0; i < 60; ++i)
      gui.drawPicture({static_cast<float>(i % 10) * 200, static_cast<float>(i / 10) * 200, 180, 180}, paths_[i]);
    for (int i = 0; i < 40; ++i) {
      // Eight buttons to a row, starting below the picture grid, which ends at 1180: i = 13 is
      // column 5, row 1, so x = 1250 and y = 1260.
      const fw::Rect r{static_cast<float>(i % 8) * 250, 1200 + static_cast<float>(i / 8) * 60, 240, 50};
      // Half the buttons take the toolkit's path and half the shell's goodButton, 20 of each.
      if (i % 2) {
        gui.button(r, "", ui.skin->style("objectHolder"));
      } else {
        ui.goodButton(r, "word", ui.skin->style("objectHolder_text"));
      }
    }
    static const char* words[] = {"The", "big", "red", "dog", "ran", "up", "the", "hill", "to", "Sam."};
    fw::Style& text = ui.skin->style("objectHolder_text");
    gui.beginArea({0, 1363, 2048, 194});
    gui.beginHorizontal();
    gui.flexibleSpace();
    for (const char* w : words) {
      gui.space(60);
      gui.layoutButton(w, text);
    }
    gui.flexibleSpace();
    gui.endHorizontal();
    gui.endArea();
  }

 private:
  fwtest::AppFixture& f_;
  std::vector<std::string> paths_;
};

// The background of objectHolder names picture0, which the BusyScreen constructor registers.
constexpr const char* kSkin = R"({"default": {}, "styles": {
  "objectHolder": {"normal": {"background": "UI/bench/picture0"}},
  "objectHolder_text": {"fontSize": 130, "normal": {"textColor": [255, 255, 255, 255]}},
  "objectHolder_scene": {}}})";

// Start-up and three steps run before the timed loop, which keeps first-use work out of the
// figure. The counter is read after the loop, so it describes the last frame.
void BM_FrameOfBusyScreen(benchmark::State& state) {
  fwtest::AppFixture f(kSkin);
  BusyScreen app(f);
  app.awake();
  app.startUp();
  f.fake.steps(app, 3);
  for (auto _ : state) f.fake.step(app);
  state.counters["draw_cmds"] = static_cast<double>(f.fake.drawn().size());
}
BENCHMARK(BM_FrameOfBusyScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: the same frame loop with an app that draws nothing.
void BM_FrameOfEmptyApp(benchmark::State& state) {
  fwtest::AppFixture f(kSkin);
  f.start();
  f.step(3);
  for (auto _ : state) f.step();
}
BENCHMARK(BM_FrameOfEmptyApp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StyleLookup(benchmark::State& state) {
  fw::Skin skin = fw::Skin::parse(kSkin, "bench-skin.json");
  // Handing the address to DoNotOptimize keeps the compiler from dropping a lookup whose result is
  // otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(&skin.style("objectHolder_text"));
}
BENCHMARK(BM_StyleLookup)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CachedPictureRequest(benchmark::State& state) {
  fw::fake::FakeLoader loader;
  loader.addPicture("UI/gameplay/blank", 64, 64);
  fw::ResourceStore store(loader);
  // This first request does the loading, so the loop times repeated requests for a picture the
  // store has already been asked for.
  store.picture("UI/gameplay/blank");
  for (auto _ : state) benchmark::DoNotOptimize(store.picture("UI/gameplay/blank").get());
}
BENCHMARK(BM_CachedPictureRequest)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
