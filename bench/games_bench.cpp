// App logic per frame of the busiest game: level 3 on a four-letter word, a locked column's tile in
// flight while the finger drags over another column, on the fake backend. The clock stands still,
// so the flight and the drag run through the same state every frame.
#include <benchmark/benchmark.h>

#include "app/progress/progress_keys.h"
#include "support/app_fixture.h"
#include "support/draw_find.h"
#include "support/game_assets.h"
#include "support/scene_assets.h"

namespace {

void BM_FrameOfLevelThreeWithAFlightDuringADrag(benchmark::State& state) {
  fwtest::AppFixture f(fwtest::kSceneSkin);
  fwtest::addSceneAssets(f.fake, f.content);
  fwtest::addGameAssets(f.fake);
  f.start();
  f.step();
  for (int l = 1; l <= 2; ++l) {
    f.ui.scene_completion[progress::statusKey(l)].fill(1);
    f.ui.levelCompletion[progress::completedKey(l)] = true;
  }
  f.ui.scene_completion[progress::statusKey(3)] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  f.ui.LevelsubsceneCompletedStatus[progress::resumeKey(3)][5] = 2;  // scene 5: "Mum rubs the dog."
  f.ui.hitPlay();
  f.fake.runFor(f.ui, 1.6);
  if (const fw::DrawCmd* word = fwtest::drawnText(f.fake.drawn(), "rubs", "objectHolder_scene")) {
    const fw::Vec2 p = fwtest::centreOf(*word);
    f.fake.pointerDownAt(p);
    f.step();
    f.fake.pointerUpAt(p);
    f.step();
  }
  f.fake.runFor(f.ui, 1.5);
  if (!f.ui.gamescene_activity || f.ui.DICEword.size() != 4) {
    state.SkipWithError("the level-3 game of \"rubs\" did not start");
    return;
  }
  f.ui.diceLockAnimation(0, 1, 220);  // column 0's tile flies to its box
  fw::Vec2 finger = f.fake.designToDisplay({800, 700});  // over column 1
  f.fake.pointerDownAt(finger);
  f.step();
  float dy = 3;
  std::size_t frames = 0;
  for (auto _ : state) {
    finger.y += dy;
    dy = -dy;
    f.fake.pointerMoveTo(finger);
    f.fake.step(f.ui, 0);
    if (++frames % 4096 == 0) {
      f.fake.device.lines.clear();
      f.fake.sound.log.clear();
    }
  }
  state.counters["draw_cmds"] = static_cast<double>(f.fake.drawn().size());
  state.counters["flight"] = f.ui.tween ? 1 : 0;
  state.counters["active_column"] = f.ui.DICEColumnActive;
}
BENCHMARK(BM_FrameOfLevelThreeWithAFlightDuringADrag)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
