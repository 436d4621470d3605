// Shared plumbing of the pack builder: errors, files, child processes and a small parallel runner.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ag {

namespace fs = std::filesystem;

class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the builder reads and writes.
struct Paths {
  fs::path assets;  // sources (assets/)
  fs::path icons;   // node_modules/@iconify-json
  fs::path out;     // the pack
  fs::path work;    // scratch files (voice batches, intermediate WAVs)
  fs::path font;    // Andika Regular
  fs::path fontBold;
};

std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, const std::string& data);  // creates parent folders
void copyFile(const fs::path& from, const fs::path& to);

// Runs a program with arguments (no shell). Feeds `input` to its standard input and returns its
// standard output. Throws BuildError naming the program when it cannot start or exits non-zero.
std::string run(const std::vector<std::string>& argv, const std::string& input = {});

// A running child process that is fed through its standard input (video frames to ffmpeg).
class Feed {
 public:
  explicit Feed(const std::vector<std::string>& argv);
  ~Feed();
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;
  void write(const void* data, std::size_t size);
  void finish();  // closes the input and waits; throws when the program failed

 private:
  std::string name_;
  int fd_ = -1;
  int pid_ = -1;
};

// Runs every task on up to `jobs` threads; the first failure is rethrown after all have stopped.
void runParallel(const std::vector<std::function<void()>>& tasks, unsigned jobs);

// Number of worker threads the builder uses.
unsigned jobCount();

}  // namespace ag
