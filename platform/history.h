// The family's play history kept on the device: a row for each session of play and for each
// activity (a subscene's word game) of each profile. Writes are queued and done off the frame
// thread; the app never needs the history to play, so a write that fails loses history only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// Times are seconds since the Unix epoch (UTC).
struct SessionRow {
  std::string profile;
  std::int64_t start = 0;
  std::int64_t end = 0;  // 0 while the session runs
  bool operator==(const SessionRow&) const = default;
};

struct ActivityRow {
  std::string profile;
  int level = 0;     // 1 to 4
  int scene = 0;     // 1 to 10
  int subscene = 0;  // 1 to 3
  std::string word;
  std::int64_t started = 0;
  std::int64_t finished = 0;  // 0 while it is not finished
  int tries = 0;              // wrong drops, wiped strokes or wrong choices before it was done
  bool operator==(const ActivityRow&) const = default;
};

struct ProfileHistory {
  std::vector<SessionRow> sessions;      // oldest first
  std::vector<ActivityRow> activities;   // oldest first
};

class History {
 public:
  virtual ~History() = default;
  // A session of `profile` began at `start`; (profile, start) names it from then on.
  virtual void sessionBegan(const std::string& profile, std::int64_t start) = 0;
  virtual void sessionEnded(const std::string& profile, std::int64_t start, std::int64_t end) = 0;
  // An activity began; (profile, started) names it. `finished` and `tries` of the row are ignored.
  virtual void activityBegan(const ActivityRow& row) = 0;
  // The activity named by (row.profile, row.started) ended: its `finished` and `tries` are kept.
  virtual void activityEnded(const ActivityRow& row) = 0;
  // Everything kept of one profile (read once when a grown-up opens its page, not every frame).
  virtual ProfileHistory load(const std::string& profile) = 0;
  // Removes every row of the profile.
  virtual void forget(const std::string& profile) = 0;
};

// Keeps nothing: where no history can be kept the app plays on.
class NoHistory : public History {
 public:
  void sessionBegan(const std::string&, std::int64_t) override {}
  void sessionEnded(const std::string&, std::int64_t, std::int64_t) override {}
  void activityBegan(const ActivityRow&) override {}
  void activityEnded(const ActivityRow&) override {}
  ProfileHistory load(const std::string&) override { return {}; }
  void forget(const std::string&) override {}
};

}  // namespace fw
