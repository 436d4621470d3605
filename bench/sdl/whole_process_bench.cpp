// Whole-process figures of the desktop program, measured against baselines in the same run:
//   start-up to the first presented frame (median of --runs), with a 1920 x 1080 window on the
//     display (an Xvfb display the bench starts when there is none) and in scripted mode, against a
//     minimal SDL2 program that opens the same window and presents one frame;
//   CPU and memory while the home clip plays in a 1920 x 1080 window, with the renderer the program
//     chooses (--renderer auto: SDL's software renderer where OpenGL is Mesa's llvmpipe, as on Xvfb),
//     with OpenGL kept (--renderer accelerated) and with SDL's software renderer, against ffplay
//     playing the same clip in a window of the same size; CPU over --still seconds on a still
//     screen, steady and peak memory, and the minimal program's;
//   video decoding of a 1024 x 768 H.264 clip against the ffmpeg program decoding it to null;
//   the drawing time of a busy frame with the software renderer.
// The sound device is SDL's dummy driver throughout, so a machine without one measures the same.
//
//   fernwhistle_sdl_bench [--pack DIR] [--runs N] [--still SECONDS] [--only startup|still|video|draw]
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/video_decoder.h"
#include "sdl_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
// Uses the steady clock, so a change of the wall clock during a run cannot distort a measured
// time.
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A pid of -1 means no process. When out is not -1 it is the read end of a pipe, which finish
// closes.
struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's stdout, when piped
};

// Forks and executes args[0], which must be a path because execv does not search PATH. The
// NAME=value strings of env are set in the child, leaving the bench's own environment alone.
// Stderr goes to /dev/null, and so does stdout unless it is piped. A failed pipe or fork gives pid
// -1, and a failed execv shows up as exit code 127.
Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, bool pipeOut) {
  int fds[2] = {-1, -1};
  if (pipeOut && ::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // putenv keeps the pointer instead of copying the string; the child's copy of env stays alive
    // until execv replaces the process.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(pipeOut ? fds[1] : null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // With the parent's write end closed, the child's side holds the pipe open, so reads report end
  // of file once the child has gone.
  if (pipeOut) ::close(fds[1]);
  return {pid, pipeOut ? fds[0] : -1};
}

// Ends the child with SIGTERM, or with terminate false waits for it to exit by itself; either way
// it is killed after three seconds. Returns the exit code, or -1 when there was no child or a
// signal ended it. The check of the pid matters, since kill(-1) would signal every process the
// user may signal.
int finish(Child& c, bool terminate = true) {
  if (c.pid <= 0) return -1;
  if (terminate) ::kill(c.pid, SIGTERM);
  int status = 0;
  const auto start = Clock::now();
  // Polling instead of a blocking wait makes the three-second limit possible. The 2 ms sleep is
  // also the resolution of the scripted start-to-exit times.
  while (::waitpid(c.pid, &status, WNOHANG) == 0) {
    if (since(start) > 3) ::kill(c.pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (c.out >= 0) ::close(c.out);
  c.pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The key is matched at the start of a line and should include its colon. atol skips the padding
// and stops at the unit, so "VmRSS:    51200 kB" gives 51200. A missing file or key gives 0, so
// the value has to be read while the process still exists.
long statusKb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return 0;
}

// User and system CPU seconds from a /proc stat file (a process's or one of its threads').
double cpuSecondsOf(const std::string& statFile) {
  std::ifstream in(statFile);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field is the process name in parentheses and may itself hold spaces or brackets, so
  // splitting starts two characters after the last ')'. The first word read is then field 3, which
  // is why the count begins at 3 and utime and stime arrive as 14 and 15.
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  // The fields count clock ticks: 250 user and 50 system ticks at 100 per second make 3.0 seconds.
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double cpuSeconds(pid_t pid) { return cpuSecondsOf("/proc/" + std::to_string(pid) + "/stat"); }

// CPU seconds of the process's threads whose names start with `prefix`, as the scheduler counts them
// (nanoseconds, where the stat files count in ticks of 10 ms, too coarse for an idle process).
double threadSeconds(pid_t pid, const std::string& prefix) {
  double total = 0;
  std::error_code ec;
  // With the error code given, a task directory that cannot be opened yields an empty range and a
  // total of 0. Threads that have ended are no longer listed, so their time drops out of the sum.
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    double ns = 0;
    // An empty prefix matches every name. The first number in schedstat is the time spent running,
    // in nanoseconds, hence the division by 1e9.
    if (name.rfind(prefix, 0) == 0 && std::ifstream(task.path() / "schedstat") >> ns) total += ns / 1e9;
  }
  return total;
}

// Seconds on a CPU of all the process's threads.
double scheduledSeconds(pid_t pid) { return threadSeconds(pid, ""); }

// CPU seconds of the process's sound thread, which SDL names "SDLAudioP<n>" for playback.
double soundThreadSeconds(pid_t pid) { return threadSeconds(pid, "SDLAudioP"); }

// Reads the whole file again on each try, so a log the child has not created yet just counts as
// not found. The 500 microsecond sleep bounds how finely the start-up time is resolved.
bool waitForText(const std::string& file, const char* text, double seconds) {
  const auto start = Clock::now();
  while (since(start) < seconds) {
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

// The pipe is made non-blocking so that a silent child cannot hold the loop past its deadline.
// Output is collected across reads because the text may arrive in pieces, such as "pres" and then
// "ented".
bool waitForPipe(int fd, const char* text, double seconds) {
  std::string got;
  const auto start = Clock::now();
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  while (since(start) < seconds) {
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    if (got.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// Sorts its own copy, so the caller's order stays. For an even count it takes the upper of the two
// middle values: with 10 runs that is index 5, the sixth smallest. No samples give 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// An Xvfb display for the window runs, when the bench has no display of its own.
struct Display {
  // Stays at pid -1 when an existing display is used, which makes the finish in the destructor do
  // nothing.
  Child server;
  std::string name;
  Display() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      name = d;
      return;
    }
    // With -displayfd, Xvfb picks a free display number itself and writes it to the given
    // descriptor, which it inherits through fork and exec. This avoids guessing a number that may
    // be in use.
    int fds[2];
    if (::pipe(fds) != 0) return;
    server = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                   {}, false);
    ::close(fds[1]);
    char buf[32] = {};
    std::string number;
    const auto start = Clock::now();
    // The number is complete at its newline; a read of 0 means the server closed the pipe without
    // getting that far. Whatever was read becomes the name, "99" turning into ":99", and with
    // nothing read the name stays empty, which makes main skip the window runs.
    while (since(start) < 5 && number.find('\n') == std::string::npos) {
      const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (!number.empty()) name = ":" + number;
  }
  ~Display() { finish(server); }
};

struct Row {
  std::string what, value, baseline;
};
std::vector<Row> rows;
void report(const std::string& what, const std::string& value, const std::string& baseline = "") {
  rows.push_back({what, value, baseline});
  std::printf("  %-58s %-22s %s\n", what.c_str(), value.c_str(), baseline.c_str());
  std::fflush(stdout);
}
// Takes a single double, so the report lines with several figures are joined from several calls.
// The buffer cuts a result off at 63 characters.
std::string fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

// Milliseconds to draw and present one busy frame, averaged over 100 frames.
double busyFrame(bool software, const std::string& pack, const std::string& dir) {
  // The objects are declared in order of dependence: the window after the SDL context, and the
  // text, renderer and loader after the window whose renderer they use. Destruction runs in the
  // opposite order.
  fw::sdl::SdlContext context(software);
  fw::sdl::WindowOptions options;
  options.title = "bench";
  options.width = 1920;
  options.height = 1080;
  options.exactSize = true;
  options.softwareOnly = software;
  fw::sdl::SdlWindow window(options);
  fw::sdl::SdlText text(window.renderer(), pack, fw::sdl::fallbackFont(pack), nullptr);
  fw::sdl::FrameRenderer renderer(window.renderer(), text);
  // Testing bit 4 of x ^ y gives a checkerboard of 16-pixel squares in two colours, whose lowest
  // bytes are ff and b0.
  fwtest::writePng(dir + "/busy/Resources/tile.png", 128, 128, [](int x, int y) { return ((x ^ y) & 16) ? 0xff8800ffu : 0x2266ccb0u; });
  fwtest::writePng(dir + "/busy/Resources/back.png", 1024, 768, [](int x, int y) { return 0x000000ffu | static_cast<std::uint32_t>((x + y) & 0xff) << 16; });
  fw::sdl::SdlLoader tiles(window.renderer(), dir + "/busy", nullptr);
  fw::sdl::Frame frame;
  // The same fit as UI::AutoResize: a canvas 1536 high shrinks by 1080 / 1536 = 0.703, so its 2048
  // width becomes 1440 and 240 pixels remain on each side. The backdrop from -340 to 2388 then
  // spans about 1 to 1919 on the display.
  const fw::Affine fit = fw::Affine::translate({(1920 - 1440) / 2.0f, 0}) * fw::Affine::scale({1080 / 1536.0f, 1080 / 1536.0f});
  fw::DrawCmd back;
  back.picture = tiles.loadPicture("back");
  back.rect = {-340, 0, 2728, 1536};
  back.transform = fit;
  frame.gui.push_back(back);
  const fw::Picture tile = tiles.loadPicture("tile");
  for (int i = 0; i < 100; ++i) {
    fw::DrawCmd c;
    c.picture = tile;
    // The multipliers scatter the tiles the same way in each run, so results stay comparable: i =
    // 20 lands at x = 1940 % 1900 = 40 and y = 1060.
    c.rect = {static_cast<float>((i * 97) % 1900), static_cast<float>((i * 53) % 1400), 160, 160};
    c.transform = i % 10 == 0 ? fit * fw::Affine::rotate(static_cast<float>(i)) : fit;
    c.color = {1, 1, 1, i % 3 == 0 ? 0.6f : 1.0f};
    frame.gui.push_back(c);
  }
  for (int i = 0; i < 40; ++i) {
    fw::DrawCmd c;
    c.kind = fw::DrawKind::Text;
    // The size depends on i % 4 and the text on i % 8, so there are eight pairs of text and size,
    // each drawn five times: i = 13 is "Pip ran to Sam 5" at size 70.
    c.text = "Pip ran to Sam " + std::to_string(i % 8);
    c.fontSize = 60 + (i % 4) * 10;
    c.rect = {static_cast<float>((i * 131) % 1600), static_cast<float>((i * 71) % 1400), 500, 120};
    c.transform = fit;
    frame.gui.push_back(c);
  }
  for (int i = 0; i < 10; ++i) renderer.draw(frame);  // warm the glyph cache
  // The clock starts after the warm-up frames and covers both drawing and presenting; a total of
  // 0.5 s for the 100 frames is reported as 5 ms.
  const auto t = Clock::now();
  const int n = 100;
  for (int i = 0; i < n; ++i) {
    renderer.draw(frame);
    SDL_RenderPresent(window.renderer());
  }
  const double ms = since(t) / n * 1000;
  frame = {};
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pack;
  int runs = 10;
  double still = 20;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--pack") pack = argv[i + 1];
    else if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--still") still = std::max(1.0, std::atof(argv[i + 1]));
    else if (a == "--only") only = argv[i + 1];
  }
  auto part = [&](const char* name) { return only.empty() || only == name; };
  fwtest::TempDir dir;
  if (pack.empty() && std::filesystem::exists(std::string(FW_BUILD_DIR) + "/pack/scene.json")) pack = std::string(FW_BUILD_DIR) + "/pack";
  const bool testPack = pack.empty();
  if (testPack) {
    pack = dir / "pack";
    fwtest::TestPack().write(pack);
  }
  std::printf("fernwhistle whole-process figures (pack: %s)\n", testPack ? "the small test pack" : pack.c_str());
  const std::string log = dir / "log.txt", data = dir / "data";
  const std::vector<std::string> app = {FW_PROGRAM, "--assets", pack, "--data-dir", data, "--window", "1920x1080", "--log", log};

  Display display;
  if (!part("startup") && !part("still") && !part("draw")) display.name.clear();
  const std::string disp = "DISPLAY=" + display.name;
  struct Renderer {
    std::string name;
    std::vector<std::string> env, args;
  };
  const std::vector<Renderer> renderers = {
      {"auto renderer", {disp, "SDL_AUDIODRIVER=dummy"}, {}},
      {"OpenGL kept", {disp, "SDL_AUDIODRIVER=dummy"}, {"--renderer", "accelerated"}},
      {"software renderer", {disp, "SDL_AUDIODRIVER=dummy"}, {"--renderer", "software"}},
  };
  auto withArgs = [&](const Renderer& r) {
    std::vector<std::string> a = app;
    a.insert(a.end(), r.args.begin(), r.args.end());
    return a;
  };

  if (part("startup")) std::printf("\nstart-up to the first presented frame, 1920 x 1080, median of %d\n", runs);
  if (part("startup") && display.name.empty()) std::printf("  (no display and no Xvfb: window runs skipped)\n");
  for (const auto& renderer : renderers) {
    const auto& [name, env, args] = renderer;
    if (display.name.empty() || !part("startup")) break;
    std::vector<double> ours, floor;
    long oursKb = 0, floorKb = 0;
    for (int r = 0; r < runs; ++r) {
      std::filesystem::remove(log);
      auto t = Clock::now();
      Child c = spawn(withArgs(renderer), env, false);
      if (waitForText(log, "first frame presented", 10)) ours.push_back(since(t));
      oursKb = std::max(oursKb, statusKb(c.pid, "VmHWM:"));
      finish(c);
      t = Clock::now();
      Child m = spawn({FW_MINIMAL_SDL, "1920", "1080"}, env, true);
      if (waitForPipe(m.out, "presented", 10)) floor.push_back(since(t));
      floorKb = std::max(floorKb, statusKb(m.pid, "VmHWM:"));
      finish(m);
    }
    report("fernwhistle, window, " + name, fmt("%.3f s", median(ours)),
           "minimal SDL2: " + fmt("%.3f s", median(floor)) + fmt(" (x%.2f", median(ours) / std::max(1e-9, median(floor))) +
               fmt(", %+.3f s)", median(ours) - median(floor)));
  }
  if (part("startup")) {
    std::vector<double> total;
    fwtest::writeFile(dir / "quit.txt", "quit\n");
    std::vector<std::string> scripted = app;
    scripted.insert(scripted.end(), {"--script", dir / "quit.txt"});
    for (int r = 0; r < runs; ++r) {
      const auto t = Clock::now();
      Child c = spawn(scripted, {}, false);
      finish(c, false);
      total.push_back(since(t));
    }
    report("fernwhistle, scripted (offscreen), start to exit", fmt("%.3f s", median(total)));
  }

  if (!display.name.empty() && part("still")) {
    std::printf("\nstill screen for %.0f s: CPU of one core, memory\n", still);
    for (const auto& renderer : renderers) {
      const auto& [name, env, args] = renderer;
      std::filesystem::remove(log);
      Child c = spawn(withArgs(renderer), env, false);
      waitForText(log, "first frame presented", 10);
      std::string chosen;
      {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
          if (line.rfind("renderer: ", 0) == 0) chosen = line;
      }
      // The home clip (four seconds) plays first: CPU and memory over its first three seconds, and
      // the share of the thread that decodes it (the rest is mostly the main thread's scaling).
      const double clipStart = cpuSeconds(c.pid), decoderStart = threadSeconds(c.pid, "video decoder");
      std::vector<double> clipRss;
      for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        clipRss.push_back(static_cast<double>(statusKb(c.pid, "VmRSS:")));
      }
      const double clipCpu = (cpuSeconds(c.pid) - clipStart) / 3 * 100;
      const double decoderCpu = (threadSeconds(c.pid, "video decoder") - decoderStart) / 3 * 100;
      // Still means the home clip has ended and nothing moves: a second with under 2 % of a core.
      const auto settling = Clock::now();
      double quiet = cpuSeconds(c.pid);
      while (since(settling) < 30) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double now = cpuSeconds(c.pid);
        if (now - quiet < 0.02) break;
        quiet = now;
      }
      const double settled = since(settling);
      const double before = scheduledSeconds(c.pid), soundBefore = soundThreadSeconds(c.pid);
      std::this_thread::sleep_for(std::chrono::duration<double>(still));
      const double cpu = (scheduledSeconds(c.pid) - before) / still * 100;
      const double soundCpu = (soundThreadSeconds(c.pid) - soundBefore) / still * 100;
      const long rss = statusKb(c.pid, "VmRSS:"), peak = statusKb(c.pid, "VmHWM:");
      finish(c);
      Child m = spawn({FW_MINIMAL_SDL, "1920", "1080"}, env, true);
      waitForPipe(m.out, "presented", 10);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const long floorRss = statusKb(m.pid, "VmRSS:");
      finish(m);
      std::printf("  %s: %s\n", name.c_str(), chosen.c_str());
      report("CPU while the home clip plays, " + name, fmt("%.1f %% of one core", clipCpu),
             fmt("(the decoder thread %.1f %%)", decoderCpu));
      report("memory while the home clip plays (median / most), " + name,
             fmt("%.1f", median(clipRss) / 1024) + fmt(" / %.1f MB", *std::max_element(clipRss.begin(), clipRss.end()) / 1024),
             "minimal SDL2: " + fmt("%.1f MB", static_cast<double>(floorRss) / 1024));
      // The floor of a still screen with music: the minimal program with a sound device playing.
      Child q = spawn({FW_MINIMAL_SDL, "1920", "1080", "sound"}, env, true);
      waitForPipe(q.out, "presented", 10);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const double floorBefore = scheduledSeconds(q.pid);
      std::this_thread::sleep_for(std::chrono::duration<double>(still));
      const double floorCpu = (scheduledSeconds(q.pid) - floorBefore) / still * 100;
      finish(q);
      report("CPU, " + name, fmt("%.2f %% of one core", cpu),
             fmt("minimal SDL2 with a sound device playing: %.2f %%", floorCpu) +
                 fmt(" (still %.0f s after the first frame;", settled) + fmt(" the sound thread %.2f %%)", soundCpu));
      report("memory steady / peak, " + name, fmt("%.1f", static_cast<double>(rss) / 1024) + fmt(" / %.1f MB", static_cast<double>(peak) / 1024),
             "minimal SDL2: " + fmt("%.1f MB", static_cast<double>(floorRss) / 1024) +
                 fmt(" (steady %+.1f MB,", static_cast<double>(rss - floorRss) / 1024) +
                 fmt(" peak x%.2f of steady)", static_cast<double>(peak) / std::max(1.0, static_cast<double>(rss))));
    }
  }

  // ffplay on the same clip in a window of the same size, over the same three seconds.
  const std::string homeClip = pack + "/StreamingAssets/Home/Anim_02.mp4";
  if (!display.name.empty() && part("still") && std::filesystem::exists("/usr/bin/ffplay") &&
      std::filesystem::exists(homeClip)) {
    Child f = spawn({"/usr/bin/ffplay", "-v", "quiet", "-autoexit", "-x", "1920", "-y", "1080", homeClip},
                    {disp, "SDL_AUDIODRIVER=dummy"}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its window open, its first frames shown
    const double start = cpuSeconds(f.pid);
    std::vector<double> rss;
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      rss.push_back(static_cast<double>(statusKb(f.pid, "VmRSS:")));
    }
    const double cpu = (cpuSeconds(f.pid) - start) / 3 * 100;
    finish(f);
    report("CPU while the home clip plays, ffplay", fmt("%.1f %% of one core", cpu), "(the same clip, a 1920 x 1080 window)");
    report("memory while the home clip plays (median / most), ffplay",
           fmt("%.1f", median(rss) / 1024) + fmt(" / %.1f MB", *std::max_element(rss.begin(), rss.end()) / 1024));
  }

  const std::string clip = dir / "clip1024.mp4";
  if (part("video")) std::printf("\nvideo decoding, 1024 x 768 H.264, 10 s at 30 fps\n");
  if (part("video") && std::system(("ffmpeg -v error -y -f lavfi -i testsrc2=size=1024x768:rate=30:duration=10 -c:v libx264 "
                   "-pix_fmt yuv420p '" + clip + "'").c_str()) == 0) {
    std::vector<double> theirs, ours, oursCpu;
    int frames = 0;
    for (int r = 0; r < 3; ++r) {
      auto t = Clock::now();
      if (std::system(("ffmpeg -v error -i '" + clip + "' -f null -").c_str()) == 0) theirs.push_back(since(t));
      rusage u0{}, u1{};
      ::getrusage(RUSAGE_SELF, &u0);
      t = Clock::now();
      fw::sdl::VideoDecoder d;
      std::string error;
      frames = 0;
      if (d.open(clip, nullptr, nullptr, error)) {
        fw::sdl::VideoFrame f;
        std::vector<std::uint8_t> audio;
        double at = 0;
        while (d.next(f, audio, at) == fw::sdl::VideoDecoder::Item::Video) ++frames;
      }
      ours.push_back(since(t));
      ::getrusage(RUSAGE_SELF, &u1);
      auto secs = [](const timeval& v) { return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) / 1e6; };
      oursCpu.push_back(secs(u1.ru_utime) - secs(u0.ru_utime) + secs(u1.ru_stime) - secs(u0.ru_stime));
    }
    report("decoding speed, ours (frames)", fmt("%.0f frames/s", frames / median(ours)),
           "ffmpeg -f null: " + fmt("%.0f frames/s", 300 / median(theirs)) +
               fmt(" (ratio %.2f)", median(theirs) / median(ours)));
    report("CPU seconds per second of video, ours", fmt("%.3f", median(oursCpu) / 10), "(below 1: faster than real time on one core)");

    // Playing it in real time: what the decoder thread, its frame queue and FFmpeg's buffers add.
    const long before = statusKb(::getpid(), "VmRSS:");
    fw::sdl::SdlVideo::Options o;
    o.streamingDir = dir.path();
    fw::sdl::SdlVideo video(o, nullptr);
    video.setUrl("clip1024.mp4");
    video.play();
    long steady = 0;
    const auto t = Clock::now();
    while (since(t) < 3) {
      video.update(since(t));
      if (since(t) > 2) steady = std::max(steady, statusKb(::getpid(), "VmRSS:"));
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    video.stop();
    report("memory added while a 1024 x 768 clip plays", fmt("%.1f MB", static_cast<double>(steady - before) / 1024),
           "(in the bench process, FFmpeg already loaded)");
  }

  if (part("draw")) {
    std::printf("\ndrawing a busy frame at 1920 x 1080: a full-screen picture, 100 pictures (10 turned, a third\n"
                "translucent), 40 texts\n");
    if (!display.name.empty()) {
      ::setenv("DISPLAY", display.name.c_str(), 1);
      report("default renderer, on the display", fmt("%.2f ms per frame", busyFrame(false, pack, dir.path())));
    }
    report("software renderer, offscreen", fmt("%.2f ms per frame", busyFrame(true, pack, dir.path())));
  }
  return 0;
}
