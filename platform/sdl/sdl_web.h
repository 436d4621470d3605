// The web client on libcurl. Implements: HTTP GET on a worker thread, one request at a time in the
// order asked, with HTTPS certificate and host checks, a connect limit of 10 s and a total limit of
// 30 s (both adjustable for tests); the completion is handed to the main thread by pump(), which the
// frame loop calls once per frame before the deferred tasks run. A status of 400 or more completes
// with the error "HTTP <status>"; a redirect is never followed (the sign-up's key would go wherever
// it points) and completes with the error "HTTP <status>: a redirect, not followed"; a reply longer
// than 1 MiB is aborted. Request addresses are never
// logged (they may carry a key); query values are escaped by libcurl. libcurl is loaded by the
// worker thread when the first request is made, or by the first escape (the sign-up's address).
// Not implemented: other methods, request bodies, cookies.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sdl/http_request.h"
#include "platform/web.h"

namespace fw::sdl {

class SdlWebClient : public WebClient {
 public:
  explicit SdlWebClient(HttpLimits limits = {});
  ~SdlWebClient() override;  // cancels what is in flight; its completion is never called
  SdlWebClient(const SdlWebClient&) = delete;
  SdlWebClient& operator=(const SdlWebClient&) = delete;

  void get(const std::string& url, std::function<void(const WebReply&)> done) override;
  std::string escape(const std::string& value) const override;  // urlEscape

  // Runs the completions that have arrived; main thread only. Returns how many ran.
  int pump();
  // Requests asked for whose completion has not run yet.
  int pending() const { return pending_.load(); }

 private:
  struct Job {
    std::string url;
    std::function<void(const WebReply&)> done;
  };
  struct Done {
    std::function<void(const WebReply&)> done;
    WebReply reply;
  };
  void work();

  HttpLimits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Done> finished_;
  std::atomic<bool> stop_{false};
  std::atomic<int> pending_{0};
  std::thread worker_;
};

}  // namespace fw::sdl
