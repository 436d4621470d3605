/*
 * Holds an exclusive flock on a file in the data folder and uses that file's time stamp as a
 * signal between processes. A constructor that finds the lock taken touches the file and throws;
 * in the holder, the thread started by watch wakes on the touch and runs the callback.
 * stopWatching ends that thread through an eventfd.
 */
#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace fw::sdl {

InstanceLock::InstanceLock(std::string dir) : dir_(std::move(dir)) {
  const std::string file = dir_ + "/" + kInstanceLockName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) throw std::runtime_error(file + ": cannot be opened (" + std::strerror(errno) + ")");
  int taken = 0;
  while ((taken = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (taken == 0) return;
  // Saved first, since futimens and close may overwrite errno.
  const int code = errno;
  if (code == EWOULDBLOCK) ::futimens(fd_, nullptr);  // the holder's watch sees the touch
  ::close(fd_);
  if (code == EWOULDBLOCK) throw AnotherInstance(dir_);
  throw std::runtime_error(file + ": cannot be locked (" + std::strerror(code) + ")");
}

InstanceLock::~InstanceLock() {
  stopWatching();
  ::close(fd_);
}

bool InstanceLock::watch(std::function<void()> asked) {
  stopWatching();
  notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const std::string file = dir_ + "/" + kInstanceLockName;
  if (notify_ < 0 || stop_ < 0 || ::inotify_add_watch(notify_, file.c_str(), IN_ATTRIB) < 0) {
    stopWatching();
    return false;
  }
  // Captures copies of the descriptors, so the thread touches no members. The callback must not
  // call stopWatching, which would join its own thread.
  watcher_ = std::thread([notify = notify_, stop = stop_, asked = std::move(asked)] {
    pollfd fds[2] = {{notify, POLLIN, 0}, {stop, POLLIN, 0}};
    while (true) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents) return;
      alignas(inotify_event) char events[4096];
      // Drains the queue, so several touches waiting together lead to one call.
      bool touched = false;
      while (::read(notify, events, sizeof events) > 0) touched = true;
      if (touched) asked();
    }
  });
  return true;
}

void InstanceLock::stopWatching() {
  if (watcher_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(stop_, &one, sizeof one);
    // Joined before the descriptors are closed, as the thread still polls them.
    watcher_.join();
  }
  if (notify_ >= 0) ::close(notify_);
  if (stop_ >= 0) ::close(stop_);
  notify_ = stop_ = -1;
}

}  // namespace fw::sdl
