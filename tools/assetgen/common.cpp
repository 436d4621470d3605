/*
 * Wraps files, child processes and threads so that their failures surface as BuildError or as the
 * exception a task threw. A child is started by spawn with a pipe on its stdin, fed by writeAll
 * and reaped by waitFor; run does all three in one call, while Feed spreads them over its
 * lifetime, from constructor through write to finish. runParallel hands out task indexes from one
 * shared counter to its threads and keeps the first exception for the caller.
 */
#include "common.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace ag {

// An empty file gives an empty string: inserting nothing only sets the fail bit of ss, which is
// not looked at.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BuildError(file.string() + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& file, const std::string& data) {
  // A bare file name has an empty parent, which is no folder to create.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  if (!out) throw BuildError(file.string() + ": cannot be written");
}

void copyFile(const fs::path& from, const fs::path& to) {
  if (to.has_parent_path()) fs::create_directories(to.parent_path());
  // The error_code overload keeps copy_file from throwing its own exception, so callers see a
  // BuildError.
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) throw BuildError(from.string() + ": cannot be copied to " + to.string() + ": " + ec.message());
}

namespace {

// Plain handles without a destructor: whoever calls spawn must close the ends and reap the pid.
struct Child {
  int pid = -1;
  int in = -1;   // our end of its stdin
  int out = -1;  // our end of its stdout (or -1)
};

Child spawn(const std::vector<std::string>& argv, bool captureOut) {
  int inPipe[2];
  int outPipe[2] = {-1, -1};
  // Close-on-exec keeps children started by other threads from inheriting these ends; a stray copy
  // of a write end would hold back end-of-file. The dup2 copies on 0 and 1 stay open in the child.
  if (pipe2(inPipe, O_CLOEXEC) != 0) throw BuildError(argv[0] + ": cannot make a pipe");
  if (captureOut && pipe2(outPipe, O_CLOEXEC) != 0) throw BuildError(argv[0] + ": cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  if (captureOut) posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must go from this process, or reading its output would never reach
  // end-of-file.
  close(inPipe[0]);
  if (captureOut) close(outPipe[1]);
  // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
  if (rc != 0) {
    close(inPipe[1]);
    if (captureOut) close(outPipe[0]);
    throw BuildError(argv[0] + ": cannot be started: " + std::strerror(rc));
  }
  return Child{pid, inPipe[1], captureOut ? outPipe[0] : -1};
}

// Loops because write may take only a part: if 65536 of 100000 bytes go, 34464 remain.
void writeAll(int fd, const char* data, std::size_t size, const std::string& name) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw BuildError(name + ": stopped reading its input");
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Gives the exit code, or -1 when a signal ended the child, so callers need only test for
// non-zero.
int waitFor(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string run(const std::vector<std::string>& argv, const std::string& input) {
  // With SIGPIPE ignored, for the whole process, writing to an ended child returns an error
  // instead of killing us.
  signal(SIGPIPE, SIG_IGN);
  Child c = spawn(argv, true);
  // Feed the input from a thread so a program that writes much before reading cannot block us.
  std::thread feeder([&] {
    // An exception leaving the thread would terminate the process. A program may also stop reading
    // early and still succeed, so its exit code decides.
    try {
      writeAll(c.in, input.data(), input.size(), argv[0]);
    } catch (const BuildError&) {
    }
    // Gives the child its end-of-file; one that reads to the end would otherwise never exit.
    close(c.in);
  });
  std::string output;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(c.out, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buf, static_cast<std::size_t>(n));
  }
  close(c.out);
  feeder.join();
  const int code = waitFor(c.pid);
  if (code != 0) throw BuildError(argv[0] + " failed (exit " + std::to_string(code) + ")");
  return output;
}

Feed::Feed(const std::vector<std::string>& argv) : name_(argv.at(0)) {
  signal(SIGPIPE, SIG_IGN);
  Child c = spawn(argv, false);
  pid_ = c.pid;
  fd_ = c.in;
}

// Covers a Feed dropped without finish. The input is closed before the wait so the child can end;
// its exit code is ignored.
Feed::~Feed() {
  if (fd_ >= 0) close(fd_);
  if (pid_ > 0) waitFor(pid_);
}

void Feed::write(const void* data, std::size_t size) { writeAll(fd_, static_cast<const char*>(data), size, name_); }

void Feed::finish() {
  close(fd_);
  // Cleared, like pid_ below, so the destructor does not close or wait again, even after the
  // throw.
  fd_ = -1;
  const int code = waitFor(pid_);
  pid_ = -1;
  if (code != 0) throw BuildError(name_ + " failed (exit " + std::to_string(code) + ")");
}

void runParallel(const std::vector<std::function<void()>>& tasks, unsigned jobs) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto worker = [&] {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (failure) return;
      }
      // The atomic increment gives each index to one worker only.
      const std::size_t i = next++;
      if (i >= tasks.size()) return;
      try {
        tasks[i]();
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> threads;
  // Three tasks with eight jobs start three threads; no tasks start one, which returns at once.
  const unsigned n = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(tasks.size())));
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

unsigned jobCount() {
  // The CPUs this process may run on (taskset), not all the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 2 : n;
}

}  // namespace ag
