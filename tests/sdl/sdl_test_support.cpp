/*
 * Gives the SDL tests their inputs and their view of the results. Packs, PNGs and WAVs go to disk
 * through writeFile and writePng, and Image reads pictures back as the same 0xRRGGBBAA values that
 * writePng takes. runProgram starts the program as a child process and gathers its output, exit
 * code and peak memory under a time limit. LocalHttpServer answers from its own thread, sharing
 * the request list with the test under a mutex and the stop flag and byte count as atomics.
 * waitFor lets a test wait for such work going on in the background.
 */
#include "sdl_test_support.h"

#include <SDL_image.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "../support/content_fixture.h"
#include "app/content/resource_paths.h"

namespace fwtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // The process id keeps test processes running at the same time apart, and the counter keeps the
  // folders within one process apart.
  static std::atomic<int> counter{0};
  path_ = (fs::temp_directory_path() /
           ("fernwhistle-sdl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
              .string();
  // A process that ended without its destructors may have left a folder under a process id that is
  // now used again, so the folder is emptied first.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // The overload with an error code does not throw on a failed removal, which a destructor must
  // not do.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void writeFile(const std::string& file, const std::string& text) {
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads the four bytes in memory order, so the surface must be RGBA32; the result is then the same
// on little and big endian machines. Bytes ff 00 00 ff give 0xff0000ff, opaque red. The
// coordinates are not checked.
std::uint32_t rgbaAt(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void writePng(const std::string& file, int w, int h, const std::function<std::uint32_t(int, int)>& colour) {
  fs::create_directories(fs::path(file).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colour(x, y);
      // Rows are stepped by pitch, since SDL may pad a row beyond w * 4 bytes.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(c >> 24);
      p[1] = static_cast<std::uint8_t>(c >> 16);
      p[2] = static_cast<std::uint8_t>(c >> 8);
      p[3] = static_cast<std::uint8_t>(c);
    }
  if (IMG_SavePNG(s, file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
  SDL_FreeSurface(s);
}

void writeWav(const std::string& file, double seconds, int frequency) {
  // Half a second at 44100 Hz gives 22050 frames, thus 44100 bytes of data at two bytes a frame.
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * frequency));
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / frequency));
    // WAV samples are stored low byte first, so they are split by hand rather than copied from
    // memory.
    data += static_cast<char>(v & 0xff);
    data += static_cast<char>((v >> 8) & 0xff);
  }
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  // The 36 counts the header bytes after the RIFF size field: 4 for WAVE, 24 for the format chunk
  // and 8 for the data chunk's own header. With 44100 bytes of data the field holds 44136. The
  // format values are PCM, one channel, the rate, bytes per second, 2 bytes a frame and 16 bits a
  // sample.
  const std::string wav = "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                          u32(static_cast<std::uint32_t>(frequency)) + u32(static_cast<std::uint32_t>(frequency) * 2) +
                          u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
  writeFile(file, wav);
}

Image::Image(const std::string& file) {
  if (SDL_Surface* raw = IMG_Load(file.c_str())) {
    // rgbaAt needs four bytes a pixel, whatever format the file was loaded in. When loading fails,
    // surface stays null, ok() is false and the sizes are 0.
    surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
  }
}
Image::~Image() { SDL_FreeSurface(surface); }
int Image::width() const { return surface ? surface->w : 0; }
int Image::height() const { return surface ? surface->h : 0; }
// Needs a loaded picture and a point inside it, so check ok() and the size first.
std::uint32_t Image::at(int x, int y) const { return rgbaAt(surface, x, y); }

std::string TestPack::contentJson(const fw::StoryContent& content, int scenes, int subscenes) {
  nlohmann::json doc = {{"scenes", nlohmann::json::array()}};
  for (int s = 0; s < scenes; ++s) {
    // The counts index straight into the content, so it must hold at least that many scenes and
    // subscenes.
    const fw::SceneContent& scene = content.scenes[static_cast<std::size_t>(s)];
    nlohmann::json subs = nlohmann::json::array();
    for (int n = 0; n < subscenes; ++n) {
      const fw::SubsceneContent& sub = scene.subscenes[static_cast<std::size_t>(n)];
      subs.push_back({{"sentence", sub.sentence}, {"activity", sub.activity}, {"timing", sub.timing}});
    }
    doc["scenes"].push_back({{"title", scene.title}, {"threshold", scene.threshold}, {"subscenes", subs}});
  }
  return doc.dump(1);
}

std::string TestPack::contentJson(int scenes, int subscenes) { return contentJson(validContent(), scenes, subscenes); }

TestPack::TestPack() {
  skin = R"({"default": {}, "styles": {"caption": {"font": "Fonts/Andika-Regular.ttf", "fontSize": 60}}})";
  content = contentJson();
  settings = "{}";
  // The picture named here is one of the two posters that write() makes.
  scene = R"({
    "objects": [
      {"name": "VideoManager", "localPosition": [0, -1000, 9.99]},
      {"name": "homeTemp", "picture": "UI/home/homeReverse"},
      {"name": "Hand"}, {"name": "Letters"}, {"name": "Background"}, {"name": "General"},
      {"name": "buttonClick", "clip": "Sounds/effects/click"}
    ]
  })";
}

void TestPack::write(const std::string& dir) const {
  writeFile(dir + "/skin.json", skin);
  writeFile(dir + "/content.json", content);
  writeFile(dir + "/scene.json", scene);
  writeFile(dir + "/settings.json", settings);
  if (font) {
    fs::create_directories(dir + "/Fonts");
    // Overwriting lets a pack be written again into the same folder.
    fs::copy_file("/usr/share/fonts/truetype/andika/Andika-Regular.ttf", dir + "/Fonts/Andika-Regular.ttf",
                  fs::copy_options::overwrite_existing);
  }
  // Every subscene's activity object outline, for the content written (a content a test breaks on
  // purpose stops the program before the outlines are read).
  try {
    // The outline paths come from the scene titles, so the content text is parsed back first. File
    // numbers start at 1 and the list at 0: outline 1 holds the activity of subscenes[0].
    const fw::StoryContent c = fw::parseContent(content, "content.json");
    for (const fw::SceneContent& s : c.scenes)
      for (int n = 1; n <= 3; ++n)
        writeFile(dir + "/Resources/" + respath::activityOutline(s.title, n) + respath::kOutlineExtension,
                  nlohmann::json{{"word", s.subscenes[static_cast<std::size_t>(n - 1)].activity},
                                 {"parts", {{900, 600, 400, 500}}}}
                      .dump());
  } catch (const fw::ContentError&) {
  }
  // The home poster: shown while the home clip plays, and (as homePlay) once it has ended; the
  // test pack has no clip, so the clip ends at once.
  for (const char* poster : {"homeReverse", "homePlay"})
    writePng(dir + "/Resources/UI/home/" + poster + ".png", 64, 48,
             [](int x, int) { return x < 32 ? 0xff0000ffu : 0x0000ffffu; });
}

RunResult runProgram(const std::vector<std::string>& args, const RunOptions& options) {
  // Everything the child needs is made before fork: it only redirects its output and executes.
  std::vector<std::string> argText = {FW_PROGRAM};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Inherited variables that the options also set are dropped, so the child does not see two
    // entries for one name. For "PATH=/usr/bin" the name compared is "PATH".
    if (!options.env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
  }
  for (const auto& [name, value] : options.env) envText.push_back(name + "=" + value);
  // These pointers lead into the strings of argText and envText, which must not change from here
  // until the child has executed.
  std::vector<char*> argv, envp;
  for (std::string& a : argText) argv.push_back(a.data());
  for (std::string& e : envText) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  RunResult r;
  int out[2];
  // Without a pipe nothing is started, and the result keeps its default exit code of -1.
  if (::pipe(out) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    ::close(out[1]);
    // 127 stands for a child that could not change folder or execute. _exit skips the exit
    // handlers and buffered output copied from the test process.
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeLimit);
  char buf[4096];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      r.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which alone decides that
    // time is up.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    // The end of output comes only when every copy of the pipe's write end is closed, which is why
    // the parent closes its own before this loop.
    if (n <= 0) break;
    r.output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // wait4 reaps the child and reports the usage for it, so earlier runs do not count towards the
  // peak.
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  r.exitCode = !r.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peakKiB = usage.ru_maxrss;
  return r;
}

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // a free port
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0)
    throw std::runtime_error("the test server cannot listen");
  // The system chose the port at bind, so it is read back here for url().
  socklen_t len = sizeof addr;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, once the socket and port are set. Clients connecting before the first accept
  // wait in the listen queue.
  thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // The flag must be set before the join, or serve() would not return. The stalled connections are
  // closed after it, when the server thread no longer touches the list.
  stop_ = true;
  thread_.join();
  for (int fd : stalled_) ::close(fd);
  ::close(listen_);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LocalHttpServer::serve() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    // The short timeout brings an idle server back to the stop flag about every 20 ms.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listen_, nullptr, nullptr);
    if (fd < 0) continue;
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos, contentLength = 0;
    while (true) {
      pollfd q{fd, POLLIN, 0};
      // A client silent for two seconds is not waited for further; what has arrived is handled as
      // the request.
      if (::poll(&q, 1, 2000) <= 0) break;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      data.append(buf, static_cast<std::size_t>(n));
      // The search covers all data so far, because the blank line may be split between two reads.
      if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
        const std::size_t cl = data.find("Content-Length: ");
        if (cl != std::string::npos && cl < headerEnd) contentLength = std::stoul(data.substr(cl + 16));
      }
      // The 4 is the length of the blank line's "\r\n\r\n". With the header ending at 100 and a
      // body of 20 bytes, reading stops at 124.
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
    }
    Request req;
    std::istringstream line(data.substr(0, data.find("\r\n")));
    line >> req.method >> req.path;
    if (headerEnd != std::string::npos) req.body = data.substr(headerEnd + 4);
    {
      // Recorded before the reply, so a client that has its answer finds its request in
      // requests(). The lock is released before the handler runs, so the handler may call
      // requests() itself.
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(req);
    }
    const Response res = handler_(req);
    if (res.stall) {
      // Left open so that the client goes on waiting; the destructor closes it.
      stalled_.push_back(fd);
      continue;
    }
    if (res.endless) {
      const std::string head = "HTTP/1.1 200 Test\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
      const std::string chunk(64 << 10, 'x');
      // MSG_NOSIGNAL turns a client's hang-up into a failed send, which ends the stream, instead
      // of a SIGPIPE that would end the test process.
      bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      while (open && !stop_) {
        pollfd w{fd, POLLOUT, 0};
        if (::poll(&w, 1, 20) <= 0) continue;
        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        open = n > 0;
        // Counts bytes the system accepted for sending, which may be more than the client has
        // read.
        if (open) streamed_ += static_cast<std::size_t>(n);
      }
      ::close(fd);
      continue;
    }
    const std::string out = "HTTP/1.1 " + std::to_string(res.status) + " Test\r\nContent-Length: " +
                            std::to_string(res.body.size()) + "\r\nConnection: close\r\n" +
                            (res.location.empty() ? "" : "Location: " + res.location + "\r\n") + "\r\n" + res.body;
    [[maybe_unused]] const ssize_t written = ::write(fd, out.data(), out.size());
    ::close(fd);
  }
}

bool waitFor(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One last look after the deadline catches a condition met during the final sleep, and checks
  // once even when seconds is 0.
  return done();
}

}  // namespace fwtest
