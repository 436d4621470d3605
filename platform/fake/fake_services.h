// Fake web client, link opener, analytics, device and files. Implements: web requests recorded and
// answered by the test; links and events recorded; display size, model, wall clock and documents
// folder as settings; log lines
// kept at every level, with their levels; files in a temporary folder with failures that can be
// injected. Not implemented: networking.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/links.h"
#include "platform/web.h"

namespace fw::fake {

class FakeWeb : public WebClient {
 public:
  struct Request {
    std::string url;
    std::function<void(const WebReply&)> done;
    bool answered = false;
  };
  void get(const std::string& url, std::function<void(const WebReply&)> done) override {
    requests.push_back({url, std::move(done), false});
  }
  // The same encoding the real client's library makes.
  std::string escape(const std::string& value) const override {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }
  // Answers request i (in order of arrival), on the main thread as the real client does.
  void reply(std::size_t i, const WebReply& r) {
    Request& q = requests.at(i);
    if (q.answered) return;
    q.answered = true;
    q.done(r);
  }
  std::vector<Request> requests;
};

class FakeLinks : public LinkOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class FakeAnalytics : public Analytics {
 public:
  struct Event {
    std::string name, parameter;
    int value;
  };
  void logEvent(const std::string& name, const std::string& parameter, int value) override {
    events.push_back({name, parameter, value});
  }
  bool sharing() const override { return shared; }
  void setSharing(bool on) override { shared = on; }
  std::vector<Event> events;
  bool shared = false;
};

class FakeDevice : public Device {
 public:
  Vec2 displaySize() const override { return size; }
  std::string model() const override { return modelName; }
  void keepAwake(bool on) override { awake = on; }
  void quit() override { quitRequested = true; }
  void collectMemory() override { ++collections; }
  std::int64_t wallSeconds() const override { return wall; }
  int utcOffsetSeconds(std::int64_t) const override { return utcOffset; }
  std::string documentsDir() const override { return documents; }
  using Device::log;
  void log(LogLevel level, const std::string& line) override {
    lines.push_back(line);
    levels.push_back(level);
  }

  Vec2 size = kDesignSize;
  std::string modelName = "Fake Phone";
  bool awake = false, quitRequested = false;
  int collections = 0;
  std::int64_t wall = 1798761600;  // 2027-01-01 00:00 UTC
  int utcOffset = 0;
  std::string documents;           // none unless the test gives one
  std::vector<std::string> lines;  // every line, debug ones too
  std::vector<LogLevel> levels;    // the level of each line
};

// Files in a temporary folder, removed with the object. Reads, writes (wholly or part way) and
// renames can be made to fail; the steps of every save are recorded.
class FakeFiles : public DiskFiles {
 public:
  FakeFiles();
  ~FakeFiles() override;
  FileLines readLines(const std::string& name, std::size_t maxBytes) const override {
    if (!readError.empty()) return {FileLines::Outcome::Failed, {}, false, readError};
    return DiskFiles::readLines(name, maxBytes);
  }
  bool failWrites = false, failRenames = false;
  int linesBeforeWriteFails = -1;  // 0 or more: a write stores only that many lines, then fails
  std::string readError;           // not empty: every read fails with it
  // "create F", "write F" (once per line), "sync F", "rename F", "sync folder", in order.
  std::vector<std::string> saveSteps;

 protected:
  int beforeStep(SaveStep step, const std::string& file) override;

 private:
  int linesWritten_ = 0;
};

}  // namespace fw::fake
