// App logic per frame of the story scene in its busiest state: the scene menu open over the
// laid-out eight-word sentence while the highlight runs, on the fake backend. The clock stands
// still between frames, so every frame draws and tests the same state.
#include <benchmark/benchmark.h>

#include "support/app_fixture.h"
#include "support/scene_assets.h"

namespace {

void BM_FrameOfSceneWithMenuOverTheReading(benchmark::State& state) {
  fwtest::AppFixture f(fwtest::kSceneSkin);
  fwtest::addSceneAssets(f.fake, f.content);
  f.start();
  f.step();
  f.ui.scene_completion["Level1_status"] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  f.ui.hitPlay();  // scene 4: "Bud the bug sat on a red rug."
  f.fake.runFor(f.ui, 1.6);
  f.ui.endOfGame();
  f.fake.runFor(f.ui, 2.6);  // the return, the fade-out and the delayed clip start
  f.fake.video.prepare();
  f.fake.video.frame();
  f.fake.runFor(f.ui, 1.0);  // the third word is being heard
  f.ui.scene_menu = true;
  f.ui.scene_menu_slidedown_y = 0;
  f.step();
  for (auto _ : state) f.fake.step(f.ui, 0);
  state.counters["draw_cmds"] = static_cast<double>(f.fake.drawn().size());
  state.counters["highlight"] = f.ui.startPhraseReading ? 1 : 0;
}
BENCHMARK(BM_FrameOfSceneWithMenuOverTheReading)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
