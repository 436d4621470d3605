// Fixture builders for the desktop backend's tests: a temporary folder, a small asset pack written
// by the test itself, pictures and sounds made on the spot, running the real program, and a tiny
// HTTP server on 127.0.0.1.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/content_file.h"

namespace fwtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void writeFile(const std::string& file, const std::string& text);  // makes the folders on the way
std::string readFile(const std::string& file);

// A w x h PNG whose pixel (x, y) (origin top left) is colour(x, y) as 0xRRGGBBAA.
void writePng(const std::string& file, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour);
// A 16-bit mono WAV of a sine tone.
void writeWav(const std::string& file, double seconds, int frequency = 44100);

// An SDL surface loaded from a PNG, as RGBA32; pixel reads.
struct Image {
  explicit Image(const std::string& file);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  bool ok() const { return surface != nullptr; }
  int width() const;
  int height() const;
  std::uint32_t at(int x, int y) const;  // 0xRRGGBBAA
  SDL_Surface* surface = nullptr;
};
std::uint32_t rgbaAt(SDL_Surface* rgba32, int x, int y);

// The files of a pack the program starts with; each may be replaced before write().
struct TestPack {
  std::string skin, content, scene, settings;
  bool font = true;
  TestPack();
  void write(const std::string& dir) const;  // plus the poster picture (left half red, right half blue)
  // The valid story content of tests/support (every content rule holds), or the first scenes and
  // subscenes of `content`.
  static std::string contentJson(int scenes = 10, int subscenes = 3);
  static std::string contentJson(const fw::StoryContent& content, int scenes = 10, int subscenes = 3);
};

struct RunResult {
  int exitCode = -1;   // -1: killed by a signal, or by the time limit
  bool timedOut = false;
  long peakKiB = 0;    // the program's peak resident memory
  std::string output;  // stdout and stderr together
};
struct RunOptions {
  std::map<std::string, std::string> env;  // set in the program's environment ("" sets it empty)
  double timeLimit = 60;                   // seconds; then the program is killed
  std::string cwd;                         // the program's working folder ("": the test's)
};
// Runs the program with the arguments.
RunResult runProgram(const std::vector<std::string>& args, const RunOptions& options = {});

// A one-thread HTTP/1.1 server on 127.0.0.1 and a free port. Each request is answered by the
// handler for its path: a status and body, stall (read the request and never answer), or endless
// (a reply without a length whose body streams until the client hangs up).
class LocalHttpServer {
 public:
  struct Request {
    std::string method, path, body;
  };
  struct Response {
    int status = 200;
    std::string body;
    bool stall = false;
    bool endless = false;
    std::string location = {};  // a Location header (a redirect's target), when not empty
  };
  using Handler = std::function<Response(const Request&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<Request> requests() const;
  std::size_t streamedBytes() const { return streamed_; }  // of endless replies

 private:
  void serve();
  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> streamed_{0};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<int> stalled_;
  std::thread thread_;
};

// Polls `done` every millisecond until it holds or `seconds` pass; returns whether it held.
bool waitFor(const std::function<bool()>& done, double seconds);

}  // namespace fwtest
