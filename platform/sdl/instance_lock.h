// One program per data folder, so two copies never write one child's progress in turn. The first
// holds an exclusive flock on "instance.lock" in the folder for as long as it runs; the kernel lets
// go of it when the process ends however it ends, so a crash never locks a child out. A later start
// finds the lock held, touches the file (its time stamp) and gives way; the first watches the file
// with inotify and, on that touch, is told to bring its window to the front.
// Not implemented: a lock shared between machines on a network folder.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace fw::sdl {

inline constexpr const char* kInstanceLockName = "instance.lock";

// Another process holds the data folder's lock; it has been asked to show itself.
struct AnotherInstance : std::exception {
  explicit AnotherInstance(std::string dir) : message("another copy is running on the data folder " + dir +
                                                      "; its window is brought to the front") {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};

class InstanceLock {
 public:
  // Takes the lock of the folder `dir`. Throws AnotherInstance when another process holds it, and
  // std::runtime_error naming the lock file when that cannot be opened.
  explicit InstanceLock(std::string dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  const std::string& dir() const { return dir_; }
  // Calls `asked` on a thread of its own each time a later start asks this one to show itself, until
  // stopWatching() or the lock's end. A folder that cannot be watched is only locked (false).
  bool watch(std::function<void()> asked);
  void stopWatching();

 private:
  std::string dir_;
  int fd_ = -1;       // the lock file, held with flock
  int notify_ = -1;   // inotify, watching the lock file's time stamp
  int stop_ = -1;     // an eventfd that ends the watching thread
  std::thread watcher_;
};

}  // namespace fw::sdl
