// Preloaded into the program by the kill test: every fsync waits a while before it syncs, so a
// save's temp file stays on disk for tens of milliseconds and a random kill often lands inside a
// save, as it would on slow storage. FW_SLOW_SYNC_MS sets the wait (40 ms unless set).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  static const long ms = [] {
    const char* v = std::getenv("FW_SLOW_SYNC_MS");
    return v ? std::strtol(v, nullptr, 10) : 40L;
  }();
  if (ms > 0) ::usleep(static_cast<useconds_t>(ms * 1000));
  return real(fd);
}
