/*
 * Performs HTTP GETs one by one on a worker thread that the first get() starts. A job passes from
 * jobs_ to finished_, both guarded by mutex_, and its callback runs on the thread that calls
 * pump().
 */
#include "platform/sdl/sdl_web.h"

namespace fw::sdl {

SdlWebClient::SdlWebClient(HttpLimits limits) : limits_(limits) {}

SdlWebClient::~SdlWebClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SdlWebClient::get(const std::string& url, std::function<void(const WebReply&)> done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({url, std::move(done)});
    ++pending_;
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

std::string SdlWebClient::escape(const std::string& value) const { return urlEscape(value); }

int SdlWebClient::pump() {
  std::deque<Done> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole queue lets callbacks run unlocked, so one may call get() without deadlock.
    ready.swap(finished_);
  }
  for (Done& d : ready) {
    --pending_;
    if (d.done) d.done(d.reply);
  }
  return static_cast<int>(ready.size());
}

void SdlWebClient::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked during the request, so get() and pump() do not wait for the network.
    lock.unlock();
    WebReply reply = httpRequest(job.url, nullptr, limits_, &stop_);
    lock.lock();
    if (stop_) return;
    finished_.push_back({std::move(job.done), std::move(reply)});
  }
}

}  // namespace fw::sdl
