/*
 * Runs coroutines in steps for a frame loop. A step ends at a co_await, whose await_suspend notes
 * in the promise what the task waits for; runDue() polls those notes and lets resume() run the
 * next step. The task map owns the coroutine frames, while callers, groups and web callbacks hold
 * ids, so an old handle or a late reply is looked up and finds nothing once its task is gone.
 */
#include "platform/tasks.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace fw {

Tasks::~Tasks() {
  *alive_ = false;
  for (auto& [id, h] : tasks_) h.destroy();
}

// The frame passes from the Routine to the task map. The promise gets its owner and id before the
// first step because await_suspend reads them. An empty Routine gives 0, an id no task has since
// they count from 1.
TaskHandle Tasks::start(Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  const std::uint64_t id = nextId_++;
  h.promise().tasks = this;
  h.promise().id = id;
  tasks_.emplace(id, h);
  resume(id);
  return id;  // a handle to a task that already finished is valid and simply not running
}

void Tasks::stop(TaskHandle handle) {
  auto it = tasks_.find(handle);
  if (it == tasks_.end()) return;
  if (handle == runningId_) {
    stopRunning_ = true;  // destroyed once the current step suspends
    return;
  }
  it->second.destroy();
  tasks_.erase(it);
}

bool Tasks::due(const Routine::promise_type& p) const {
  switch (p.wait) {
    case Routine::promise_type::Wait::Time: return clock_.now() >= p.until;
    case Routine::promise_type::Wait::Frame: return clock_.frameCount() > p.frame;
    case Routine::promise_type::Wait::Web: return p.replied;
    default: return true;
  }
}

void Tasks::resume(std::uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  Routine::Handle h = it->second;
  h.promise().wait = Routine::promise_type::Wait::None;
  // Steps nest: when task 1 starts task 2 inside its own step, the running id goes 1, 2, 1, and a
  // stop already asked of task 1 must survive the inner step.
  const std::uint64_t outer = runningId_;
  const bool outerStop = stopRunning_;
  runningId_ = id;
  stopRunning_ = false;
  h.resume();
  const bool stopNow = stopRunning_ || h.done();
  runningId_ = outer;
  stopRunning_ = outerStop;
  if (stopNow) {
    auto again = tasks_.find(id);
    if (again != tasks_.end()) {
      again->second.destroy();
      tasks_.erase(again);
    }
  }
}

void Tasks::runDue() {
  // A step may start or stop tasks and so change the map, hence the copied ids. A task started
  // during this pass gets its second step in a later one.
  std::vector<std::uint64_t> ids;
  ids.reserve(tasks_.size());
  for (const auto& [id, h] : tasks_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = tasks_.find(id);
    if (it != tasks_.end() && due(it->second.promise())) resume(id);
  }
  const double now = clock_.now();
  std::vector<std::string> dueTimers;
  for (const auto& [name, t] : timers_)
    if (now >= t.next) dueTimers.push_back(name);
  for (const std::string& name : dueTimers) {
    auto it = timers_.find(name);
    if (it == timers_.end()) continue;
    // Set before the call, so a restart made inside fn is not overwritten. Missed periods are
    // skipped: with interval 1 and next 5, a pass at 8.5 calls once and sets 9.5.
    it->second.next = now + it->second.interval;
    auto fn = it->second.fn;  // the call may stop or restart this timer
    fn();
  }
}

double Tasks::nextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& [id, h] : tasks_) {
    const Routine::promise_type& p = h.promise();
    if (p.wait == Routine::promise_type::Wait::Time) next = std::min(next, p.until);
    else if (p.wait != Routine::promise_type::Wait::Web || p.replied) next = std::min(next, clock_.now());
  }
  for (const auto& [name, t] : timers_) next = std::min(next, t.next);
  return next;
}

void Tasks::startRepeating(const std::string& name, double delay, double interval, std::function<void()> fn) {
  timers_[name] = Timer{clock_.now() + delay, interval, std::move(fn)};
}

void Tasks::SecondsAwait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Time;
  p.until = p.tasks->clock_.now() + seconds;
}

void Tasks::FrameAwait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.frame = p.tasks->clock_.frameCount();
}

void Tasks::WebAwait::await_suspend(Routine::Handle h) {
  handle = h;
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Web;
  // Cleared before the request goes out; otherwise a task's second fetch would find the first
  // one's flag and resume at once with the old reply.
  p.replied = false;
  Tasks* tasks = p.tasks;
  const std::uint64_t id = p.id;
  std::weak_ptr<bool> alive = tasks->alive_;
  tasks->web_.get(url, [tasks, id, alive](const WebReply& reply) {
    if (alive.expired()) return;
    auto it = tasks->tasks_.find(id);
    if (it == tasks->tasks_.end()) return;  // stopped while waiting
    it->second.promise().reply = reply;
    it->second.promise().replied = true;
  });
}

TaskHandle TaskGroup::start(Routine routine) {
  std::erase_if(handles_, [this](TaskHandle h) { return !tasks_.running(h); });
  const TaskHandle h = tasks_.start(std::move(routine));
  // A task that finished within its first step leaves nothing to stop.
  if (tasks_.running(h)) handles_.push_back(h);
  return h;
}

void TaskGroup::stopAll() {
  // The list is emptied before the first stop, so destructors run by a destroyed frame cannot
  // disturb the loop if they reach this group.
  for (TaskHandle h : std::exchange(handles_, {})) tasks_.stop(h);
}

bool TaskGroup::anyRunning() const {
  return std::any_of(handles_.begin(), handles_.end(), [this](TaskHandle h) { return tasks_.running(h); });
}

}  // namespace fw
