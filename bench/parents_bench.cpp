// App logic per frame of a child's page in the parents' corner (fake backend), with a fortnight of
// play and all its figures on screen: the figures are worked out when the page opens, so a frame
// only draws.
#include <benchmark/benchmark.h>

#include "parents/child_page_fixture.h"

namespace {

void childPage(benchmark::State& state) {
  fwtest::ChildPageFixture f;
  f.open();
  for (auto _ : state) f.fake.step(f.ui);
}
BENCHMARK(childPage);

// Opening the page: the progress file read, the history loaded and the figures worked out.
void childPageOpening(benchmark::State& state) {
  fwtest::ChildPageFixture f;
  for (auto _ : state) f.ui.openChildPage("p1");
}
BENCHMARK(childPageOpening);

}  // namespace
