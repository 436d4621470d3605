// App logic per frame on the grown-ups screens (fake backend): the About page with its scroll view,
// links and the 34-key keyboard, and the parent gate over the home screen.
#include <benchmark/benchmark.h>

#include "support/app_fixture.h"

namespace {

void aboutWithKeyboard(benchmark::State& state) {
  fwtest::AppFixture f;
  f.start();
  f.ui.currentScreenName = screen::kAbout;
  f.ui.AboutscrollPosition.y = 2600;
  f.ui.keyboard_enable = true;
  f.step();
  for (auto _ : state) f.fake.step(f.ui);
}
BENCHMARK(aboutWithKeyboard);

void parentGateOverHome(benchmark::State& state) {
  fwtest::AppFixture f;
  f.start();
  f.ui.parentgate_no = 2;
  f.ui.parentgate_quest();
  f.step();
  for (auto _ : state) f.fake.step(f.ui);
}
BENCHMARK(parentGateOverHome);

}  // namespace
