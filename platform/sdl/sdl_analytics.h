// The usage-analytics client. Implements: each event (name and integer value) appended to a queue
// file in private storage, "analytics-queue.txt" (one "name<TAB>value" line per event, at most
// 1000 events and 128 KiB, the oldest dropped first; an event name longer than 256 bytes is dropped
// with a log line), which survives restarts; when the setting
// "analyticsEndpoint" names a Matomo-compatible tracking endpoint, a worker thread sends the queue in
// batches (Matomo bulk tracking: one POST of {"requests": ["?idsite=..&rec=1&e_c=app&e_a=NAME&e_v=V",
// ...]}, idsite from "analyticsSiteId") and removes a batch only once the endpoint accepted it (HTTP
// 2xx); failures are retried later, backing off from 30 s to 15 minutes. A redirect is followed only
// to the endpoint's own scheme, host and port (the batch posted again there). No endpoint: no network
// traffic at all. Nothing personal is in an event: the app sends fixed names and the value 1.
// Nothing is queued or sent until a grown-up chooses to share (setSharing(true)); the choice is kept
// in "analytics-sharing.txt" ("on" or "off"; anything else is off), written on the worker. Choosing
// not to share drops the events queued and not yet sent; a queue left from a run without the choice
// is dropped at start.
// Not implemented: visitor identity.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics.h"
#include "platform/files.h"
#include "platform/sdl/http_request.h"

namespace fw::sdl {

struct AnalyticsConfig {
  std::string endpoint;  // "" = keep events locally only
  std::string siteId = "1";
  HttpLimits limits;
  std::size_t maxEvents = 1000;
  std::size_t maxEventBytes = 256;        // an event's name
  std::size_t maxQueueBytes = 128 << 10;  // the queue file
  std::size_t batchSize = 50;
  double firstRetrySeconds = 30;
  double maxRetrySeconds = 900;
};

class SdlAnalytics : public Analytics {
 public:
  static constexpr const char* kQueueFile = "analytics-queue.txt";
  static constexpr const char* kSharingFile = "analytics-sharing.txt";
  using Log = std::function<void(const std::string&)>;

  // Reads the choice on sharing and, when it is to share, the queue left by the previous run.
  // `files` must outlive the client.
  SdlAnalytics(Files& files, AnalyticsConfig config, Log log);
  ~SdlAnalytics() override;  // saves the queue; a batch in flight is abandoned (and sent next run)
  SdlAnalytics(const SdlAnalytics&) = delete;
  SdlAnalytics& operator=(const SdlAnalytics&) = delete;

  void logEvent(const std::string& name, const std::string& parameter, int value) override;
  bool sharing() const override { return sharing_; }
  void setSharing(bool on) override;

  std::size_t queued() const;
  // Blocks until the queue file and the choice's file hold what is in memory (tests and shutdown).
  void flush();

 private:
  struct Event {
    std::uint64_t id;
    std::string name;
    int value;
  };
  void work();
  void load();
  void push(Event e);  // with mutex_ held: appends, then drops the oldest beyond the limits
  void save();  // with mutex_ held
  void saveChoice();  // with mutex_ held
  std::string batchBody(const std::deque<Event>& batch) const;

  Files& files_;
  AnalyticsConfig config_;
  std::atomic<bool> sharing_{false};
  bool choiceDirty_ = false;  // the choice's file is yet to be written
  Log log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Event> queue_;
  std::size_t queueBytes_ = 0;  // of the queue's lines in the file
  std::uint64_t nextId_ = 1;
  bool dirty_ = false;
  std::chrono::steady_clock::time_point nextTry_;
  double backoff_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace fw::sdl
