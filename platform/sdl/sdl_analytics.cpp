/*
 * Keeps a bounded queue of named events, mirrors it in a file and posts it in batches from a
 * worker thread. Other threads change the queue or the sharing choice under mutex_, mark it with
 * dirty_ or choiceDirty_ and wake the worker, which saves before it sends. An event leaves the
 * queue when a 2xx reply accepts it, when newer ones need its room, or when sharing is turned off.
 */
#include "platform/sdl/sdl_analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace fw::sdl {

namespace {

// Tabs and line ends separate fields and events in the queue file. Each is replaced by one space,
// so the length logEvent checked still holds.
std::string clean(const std::string& name) {
  std::string out;
  for (char c : name) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

// The size of an event's line in the queue file: name, tab, value, newline.
std::size_t lineBytes(const std::string& name, int value) { return name.size() + std::to_string(value).size() + 2; }

}  // namespace

SdlAnalytics::SdlAnalytics(Files& files, AnalyticsConfig config, Log log)
    : files_(files), config_(std::move(config)), log_(std::move(log)), backoff_(config_.firstRetrySeconds) {
  config_.limits.redirects = Redirects::SameOrigin;
  const auto choice = files_.readAllLines(kSharingFile);
  // Sharing needs a first line of exactly "on"; an empty file or any other text leaves it off.
  sharing_ = choice && !choice->empty() && choice->front() == "on";
  if (sharing_)
    load();
  else if (files_.exists(kQueueFile))
    files_.remove(kQueueFile);  // events kept before anyone chose to share are not sent
  nextTry_ = std::chrono::steady_clock::now();
  // Started last, because load() fills the queue without the lock and work() reads everything set
  // above.
  worker_ = std::thread([this] { work(); });
}

void SdlAnalytics::load() {
  const FileLines read = files_.readLines(kQueueFile, config_.maxQueueBytes);
  if (read.outcome == FileLines::Outcome::Failed && log_)
    log_(std::string("analytics: ") + kQueueFile + " cannot be read (" + read.error + "); the queue starts empty");
  if (read.cut && log_)
    log_(std::string("analytics: ") + kQueueFile + " is longer than " + std::to_string(config_.maxQueueBytes) +
         " bytes; only the events within them are kept");
  for (const std::string& line : read.lines) {
    // The tab's index is also the name's length: in "start\t3" it is 5, so 0 means an empty name.
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos || tab == 0 || tab > config_.maxEventBytes) continue;  // torn, foreign or too long
    // stoi throws when there is no number or it does not fit an int; the empty catch then drops
    // that line alone.
    try {
      std::size_t used = 0;
      const int value = std::stoi(line.substr(tab + 1), &used);
      // The number must reach the end of the line: "start\t3x" uses 1 of 2 characters and is
      // skipped.
      if (used != line.size() - tab - 1) continue;
      push({nextId_++, line.substr(0, tab), value});
    } catch (const std::exception&) {
    }
  }
}

// Needs mutex_ held once the worker runs. The oldest events go first until both limits hold;
// "start" with value 3 counts as 8 bytes. An event larger than maxQueueBytes by itself is dropped
// as well, and the empty queue ends the loop.
void SdlAnalytics::push(Event e) {
  queueBytes_ += lineBytes(e.name, e.value);
  queue_.push_back(std::move(e));
  while (queue_.size() > config_.maxEvents || queueBytes_ > config_.maxQueueBytes) {
    queueBytes_ -= lineBytes(queue_.front().name, queue_.front().value);
    queue_.pop_front();
  }
}

SdlAnalytics::~SdlAnalytics() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot miss the wake-up between testing its condition and
    // falling asleep.
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  if (dirty_) save();
  if (choiceDirty_) saveChoice();
}

void SdlAnalytics::setSharing(bool on) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (on == sharing_) return;
    sharing_ = on;
    choiceDirty_ = true;
    if (!on) {  // nothing queued is sent after all
      queue_.clear();
      queueBytes_ = 0;
      // Makes the next save overwrite the queue file with an empty queue.
      dirty_ = true;
    }
  }
  wake_.notify_all();
}

void SdlAnalytics::saveChoice() {
  // Cleared before the write, so a failed write is not repeated until the choice changes again.
  choiceDirty_ = false;
  std::string error;
  if (!files_.writeAllLines(kSharingFile, {sharing_ ? "on" : "off"}, &error) && log_)
    log_(std::string("analytics: the choice on sharing could not be kept (") + error + "); it holds for this run");
}

void SdlAnalytics::logEvent(const std::string& name, const std::string&, int value) {
  if (!sharing_) return;
  // load() applies the same limit, so a name accepted here is not refused as too long when read
  // back.
  if (name.size() > config_.maxEventBytes) {
    if (log_)
      log_("analytics: an event name of " + std::to_string(name.size()) + " bytes dropped (the limit is " +
           std::to_string(config_.maxEventBytes) + ")");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    push({nextId_++, clean(name), value});
    dirty_ = true;
  }
  wake_.notify_all();
}

std::size_t SdlAnalytics::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

// Writes on the calling thread and sends nothing. The worker releases mutex_ while it sends, so
// this does not wait for the network.
void SdlAnalytics::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (dirty_) save();
  if (choiceDirty_) saveChoice();
}

void SdlAnalytics::save() {
  std::vector<std::string> lines;
  lines.reserve(queue_.size());
  for (const Event& e : queue_) lines.push_back(e.name + "\t" + std::to_string(e.value));
  if (files_.writeAllLines(kQueueFile, lines)) {
    dirty_ = false;
  } else if (log_) {
    log_("analytics: the event queue could not be saved in private storage");
    dirty_ = false;  // tried; the next event tries again
  }
}

std::string SdlAnalytics::batchBody(const std::deque<Event>& batch) const {
  nlohmann::json requests = nlohmann::json::array();
  for (const Event& e : batch)
    requests.push_back("?idsite=" + urlEscape(config_.siteId) + "&rec=1&apiv=1&send_image=0&e_c=app&e_a=" +
                       urlEscape(e.name) + "&e_v=" + std::to_string(e.value));
  return nlohmann::json{{"requests", requests}}.dump();
}

void SdlAnalytics::work() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (dirty_) save();
    if (choiceDirty_) saveChoice();
    const bool canSend = sharing_ && !config_.endpoint.empty() && !queue_.empty();
    if (canSend && Clock::now() >= nextTry_) {
      // A copy, since the queue may change while the lock is released for the request.
      std::deque<Event> batch(queue_.begin(), queue_.begin() + static_cast<long>(std::min(queue_.size(), config_.batchSize)));
      const HttpBody body{"application/json", batchBody(batch)};
      lock.unlock();
      const WebReply reply = httpRequest(config_.endpoint, &body, config_.limits, &stop_);
      lock.lock();
      // The reply is ignored once stopping, so the batch stays queued.
      if (stop_) break;
      if (reply.error.empty() && reply.status >= 200 && reply.status < 300) {
        // Events dropped for room while sending are gone already; remove what was accepted.
        const std::uint64_t first = batch.front().id, last = batch.back().id;
        // Ids only grow, so a range identifies the batch. If 5 to 8 were sent, 5 was dropped
        // meanwhile and 9 was added, then 6 to 8 go and 9 stays.
        std::erase_if(queue_, [&](const Event& e) {
          const bool sent = e.id >= first && e.id <= last;
          if (sent) queueBytes_ -= lineBytes(e.name, e.value);
          return sent;
        });
        dirty_ = true;
        backoff_ = config_.firstRetrySeconds;
      } else {
        if (log_) log_("analytics: sending failed (" + reply.error + "); retrying later");
        nextTry_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(backoff_));
        // The delay doubles with each failure up to the maximum: from 5 with a limit of 60 it runs
        // 5, 10, 20, 40, 60. A success resets it.
        backoff_ = std::min(backoff_ * 2, config_.maxRetrySeconds);
      }
      continue;
    }
    // With events waiting, sleep ends at nextTry_ at the latest. A new event wakes the worker
    // earlier to save it, but the time test above still holds back the sending.
    if (canSend)
      wake_.wait_until(lock, nextTry_, [this] { return stop_ || dirty_ || choiceDirty_; });
    else
      wake_.wait(lock, [this] {
        return stop_.load() || dirty_ || choiceDirty_ || (sharing_ && !config_.endpoint.empty() && !queue_.empty());
      });
  }
}

}  // namespace fw::sdl
