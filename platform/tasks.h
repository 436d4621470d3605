// Deferred tasks: routines that run in steps on the main thread, written as C++20 coroutines:
//
//   fw::Routine UI::delayPlayAnimation() { co_await platform.tasks.seconds(1.7); platform.video.play(); }
//   delayAnim = platform.tasks.start(delayPlayAnimation());
//
// A task runs at once up to its first wait. Between frames the frame loop calls runDue(), which
// resumes every task whose wait is over: a number of seconds on the clock, the next frame, or a web
// reply. stop(handle) is exact and safe at any step, even from inside the task itself: the task
// never runs another step. A named repeating timer serves periodic calls.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/web.h"

namespace fw {

class Tasks;

class Routine {
 public:
  struct promise_type {
    Tasks* tasks = nullptr;
    std::uint64_t id = 0;
    enum class Wait { None, Time, Frame, Web } wait = Wait::None;
    double until = 0;
    std::int64_t frame = 0;
    bool replied = false;
    WebReply reply;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// 0 is "no task".
using TaskHandle = std::uint64_t;

class Tasks {
 public:
  Tasks(Clock& clock, WebClient& web) : clock_(clock), web_(web) {}
  ~Tasks();
  Tasks(const Tasks&) = delete;
  Tasks& operator=(const Tasks&) = delete;

  TaskHandle start(Routine routine);
  void stop(TaskHandle handle);
  bool running(TaskHandle handle) const { return tasks_.count(handle) != 0; }
  std::size_t count() const { return tasks_.size(); }

  // Resumes the tasks whose wait is over and fires due timers. Called once per frame.
  void runDue();
  // The clock time at which runDue() next has something to do: now for a task waiting for the next
  // frame or whose web reply has come, infinity when nothing waits but for a web reply.
  double nextDue() const;

  // The named repeating timer: fn first after `delay` seconds, then every `interval` seconds.
  void startRepeating(const std::string& name, double delay, double interval, std::function<void()> fn);
  void stopRepeating(const std::string& name) { timers_.erase(name); }
  bool repeating(const std::string& name) const { return timers_.count(name) != 0; }

  // Awaitables, used as `co_await tasks.seconds(1.7)`.
  struct SecondsAwait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
  };
  struct FrameAwait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
  };
  struct WebAwait {
    std::string url;
    Routine::Handle handle;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    WebReply await_resume() const { return handle.promise().reply; }
  };
  SecondsAwait seconds(double s) const { return {s}; }
  FrameAwait nextFrame() const { return {}; }
  WebAwait webGet(std::string url) const { return {std::move(url), {}}; }

 private:
  friend struct SecondsAwait;
  friend struct FrameAwait;
  friend struct WebAwait;
  bool due(const Routine::promise_type& p) const;
  void resume(std::uint64_t id);

  struct Timer {
    double next;
    double interval;
    std::function<void()> fn;
  };

  Clock& clock_;
  WebClient& web_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, Routine::Handle> tasks_;
  std::uint64_t runningId_ = 0;
  bool stopRunning_ = false;
  std::map<std::string, Timer> timers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards late web replies
};

// The tasks of one owner (a scene session, a game): each is started through the group, and leaving
// the owner stops them all at once, whatever step each is at. A task that ended by itself is
// simply no longer running.
class TaskGroup {
 public:
  explicit TaskGroup(Tasks& tasks) : tasks_(tasks) {}
  ~TaskGroup() { stopAll(); }
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;

  TaskHandle start(Routine routine);
  void stopAll();
  bool anyRunning() const;

 private:
  Tasks& tasks_;
  std::vector<TaskHandle> handles_;
};

}  // namespace fw
