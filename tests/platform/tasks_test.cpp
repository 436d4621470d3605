// Deferred tasks: waits, exact stopping at any step, web waits and the repeating timer.
#include <gtest/gtest.h>

#include "platform/fake/fake_services.h"
#include "platform/tasks.h"

namespace {

struct TaskFixture {
  fw::SteppedClock clock;
  fw::fake::FakeWeb web;
  fw::Tasks tasks{clock, web};
  void frame(double dt = 0.1) {
    clock.advance(dt);
    tasks.runDue();
  }
};

fw::Routine steps(fw::Tasks& t, std::vector<int>& trace) {
  trace.push_back(1);
  co_await t.seconds(1.0);
  trace.push_back(2);
  co_await t.nextFrame();
  trace.push_back(3);
}

TEST(Tasks, RunsToTheFirstWaitAtOnceThenEachStepWhenDue) {
  TaskFixture f;
  std::vector<int> trace;
  const fw::TaskHandle h = f.tasks.start(steps(f.tasks, trace));
  EXPECT_EQ(trace, std::vector<int>{1});
  for (int i = 0; i < 9; ++i) f.frame();
  EXPECT_EQ(trace, std::vector<int>{1});
  f.frame(0.11);
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  f.frame();
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(f.tasks.running(h));
}

TEST(Tasks, StoppedTaskNeverRunsItsNextStep) {
  TaskFixture f;
  std::vector<int> trace;
  const fw::TaskHandle h = f.tasks.start(steps(f.tasks, trace));
  f.tasks.stop(h);
  for (int i = 0; i < 30; ++i) f.frame();
  EXPECT_EQ(trace, std::vector<int>{1});
  f.tasks.stop(h);  // stopping twice, or a finished task, is harmless
  f.tasks.stop(0);
}

TEST(Tasks, TaskCanStopItselfMidStep) {
  TaskFixture f;
  std::vector<int> trace;
  fw::TaskHandle self = 0;
  auto routine = [](fw::Tasks& t, fw::TaskHandle& me, std::vector<int>& tr) -> fw::Routine {
    co_await t.nextFrame();
    t.stop(me);
    tr.push_back(1);  // the rest of this step runs; no later step does
    co_await t.nextFrame();
    tr.push_back(2);
  };
  self = f.tasks.start(routine(f.tasks, self, trace));
  for (int i = 0; i < 5; ++i) f.frame();
  EXPECT_EQ(trace, std::vector<int>{1});
  EXPECT_FALSE(f.tasks.running(self));
}

TEST(Tasks, WebWaitResumesWithTheReplyAndALateReplyToAStoppedTaskIsDropped) {
  TaskFixture f;
  std::string got;
  auto routine = [](fw::Tasks& t, std::string& out) -> fw::Routine {
    fw::WebReply r = co_await t.webGet("https://example.org/a");
    out = r.error.empty() ? r.body : "error: " + r.error;
  };
  f.tasks.start(routine(f.tasks, got));
  const fw::TaskHandle second = f.tasks.start(routine(f.tasks, got));
  ASSERT_EQ(f.web.requests.size(), 2u);
  f.frame();
  EXPECT_EQ(got, "");
  f.web.reply(0, {"", 200, "ok"});
  f.frame();
  EXPECT_EQ(got, "ok");
  f.tasks.stop(second);
  f.web.reply(1, {"timeout", 0, ""});
  f.frame();
  EXPECT_EQ(got, "ok");
}

TEST(Tasks, RepeatingTimerFiresAfterItsDelayThenEveryIntervalUntilStopped) {
  TaskFixture f;
  int calls = 0;
  f.tasks.startRepeating("changeBanner", 10, 10, [&] { ++calls; });
  for (int i = 0; i < 99; ++i) f.frame();  // 9.9 s
  EXPECT_EQ(calls, 0);
  f.frame(0.2);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 100; ++i) f.frame();
  EXPECT_EQ(calls, 2);
  f.tasks.stopRepeating("changeBanner");
  for (int i = 0; i < 200; ++i) f.frame();
  EXPECT_EQ(calls, 2);
}

}  // namespace
