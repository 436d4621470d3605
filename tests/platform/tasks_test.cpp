// Deferred tasks: waits, exact stopping at any step, web waits, the repeating timer and when the
// next is due.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/fake/fake_services.h"
#include "platform/tasks.h"

namespace {

// Steps a manual clock and checks which parts of coroutine tasks and timers have run. A task runs
// up to its first wait inside start; after that, frame() moves the clock and runs whatever is due.
// Web requests stay pending until the fake is told to reply, so late replies can be staged
// exactly.
struct TaskFixture {
  fw::SteppedClock clock;
  fw::fake::FakeWeb web;
  fw::Tasks tasks{clock, web};
  void frame(double dt = 0.1) {
    // The clock moves first, so that a wait ending in this frame runs in it and not one frame
    // later.
    clock.advance(dt);
    tasks.runDue();
  }
};

// The coroutine keeps references across its waits, so the task list and the trace must outlive it.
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
  // Nine frames reach about 0.9 s, short of the 1 s wait. The next one adds 0.11 and passes 1 s
  // clearly, whatever the rounding of the summed steps.
  for (int i = 0; i < 9; ++i) f.frame();
  EXPECT_EQ(trace, std::vector<int>{1});
  f.frame(0.11);
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  // A nextFrame wait is not met in the call that began it, so the last step takes another frame.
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
  // The handle comes by reference because start has not returned it when the body begins. The
  // first wait lets the assignment to self happen before stop reads it.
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
  // State comes in as parameters, which the coroutine frame keeps. Captures would stay in the
  // lambda object, which the task does not keep alive.
  auto routine = [](fw::Tasks& t, std::string& out) -> fw::Routine {
    fw::WebReply r = co_await t.webGet("https://example.org/a");
    out = r.error.empty() ? r.body : "error: " + r.error;
  };
  f.tasks.start(routine(f.tasks, got));
  const fw::TaskHandle second = f.tasks.start(routine(f.tasks, got));
  ASSERT_EQ(f.web.requests.size(), 2u);
  f.frame();
  EXPECT_EQ(got, "");
  // Replies are matched by the order of the requests: 0 belongs to the first task, 1 to the
  // second.
  f.web.reply(0, {"", 200, "ok"});
  f.frame();
  EXPECT_EQ(got, "ok");
  f.tasks.stop(second);
  f.web.reply(1, {"timeout", 0, ""});
  f.frame();
  // Had the stopped task resumed, this would read "error: timeout".
  EXPECT_EQ(got, "ok");
}

TEST(Tasks, RepeatingTimerFiresAfterItsDelayThenEveryIntervalUntilStopped) {
  TaskFixture f;
  int calls = 0;
  f.tasks.startRepeating("changeBanner", 10, 10, [&] { ++calls; });
  for (int i = 0; i < 99; ++i) f.frame();  // 9.9 s
  EXPECT_EQ(calls, 0);
  // Reaches about 10.1 s, past the delay of 10 by more than rounding.
  f.frame(0.2);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 100; ++i) f.frame();
  EXPECT_EQ(calls, 2);
  f.tasks.stopRepeating("changeBanner");
  // Twenty seconds, long enough for two more calls if the timer were still running.
  for (int i = 0; i < 200; ++i) f.frame();
  EXPECT_EQ(calls, 2);
}

// What the frame loop waits for on a still screen: the earliest time a task or timer is due.
TEST(Tasks, NextDueIsTheEarliestWaitOfATaskOrTimer) {
  // Infinity less the current time is still infinity, so these rows fit the same comparison as the
  // finite ones.
  const double never = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(TaskFixture&)> start;
    double due;  // seconds from now, or never
  };
  auto waitFor = [](fw::Tasks& t, double s) -> fw::Routine { co_await t.seconds(s); };
  auto nextFrame = [](fw::Tasks& t) -> fw::Routine { co_await t.nextFrame(); };
  auto webGet = [](fw::Tasks& t) -> fw::Routine { co_await t.webGet("https://example.org/"); };
  const Case cases[] = {
      {"nothing", [](TaskFixture&) {}, never},
      {"a task's wait", [&](TaskFixture& f) { f.tasks.start(waitFor(f.tasks, 1.5)); }, 1.5},
      {"the sooner of two", [&](TaskFixture& f) {
         f.tasks.start(waitFor(f.tasks, 3));
         f.tasks.startRepeating("banner", 0.25, 10, [] {});
       }, 0.25},
      {"the next frame", [&](TaskFixture& f) {
         f.tasks.start(waitFor(f.tasks, 3));
         f.tasks.start(nextFrame(f.tasks));
       }, 0},
      {"a web reply not yet come", [&](TaskFixture& f) { f.tasks.start(webGet(f.tasks)); }, never},
      {"a stopped task", [&](TaskFixture& f) { f.tasks.stop(f.tasks.start(waitFor(f.tasks, 1))); }, never},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaskFixture f;
    // Moves the clock off zero to show that nextDue is a clock time and not a remaining wait: at 5
    // s, a wait of 1.5 gives 6.5.
    f.frame(5);
    c.start(f);
    EXPECT_DOUBLE_EQ(f.tasks.nextDue() - f.clock.now(), c.due);
  }
  TaskFixture f;
  f.tasks.start(webGet(f.tasks));
  f.web.reply(0, {"", 200, "ok"});
  EXPECT_DOUBLE_EQ(f.tasks.nextDue(), f.clock.now()) << "a reply that has come is due at once";
}

}  // namespace
