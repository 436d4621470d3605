// Fake play history: rows kept in memory, written at once (no worker), for tests of what the app
// records and of the pages that show it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/history.h"

namespace fw::fake {

// Each row is opened with zeros for what is not known yet and completed by a later call that
// matches on profile and start time. Nothing keeps that pair unique, so two rows opened with the
// same pair are both completed.
class MemoryHistory : public History {
 public:
  void sessionBegan(const std::string& profile, std::int64_t start) override {
    sessions.push_back({profile, start, 0});
  }
  void sessionEnded(const std::string& profile, std::int64_t start, std::int64_t end) override {
    // With no matching row the call changes nothing: an end without a beginning is not recorded.
    for (auto& s : sessions)
      if (s.profile == profile && s.start == start) s.end = end;
  }
  void activityBegan(const ActivityRow& row) override {
    // Whatever finish and tries the caller passes are dropped until activityEnded brings them.
    ActivityRow r = row;
    r.finished = 0;
    r.tries = 0;
    activities.push_back(r);
  }
  void activityEnded(const ActivityRow& row) override {
    for (auto& a : activities)
      if (a.profile == row.profile && a.started == row.started) {
        // Just these two fields are taken; the others stay as activityBegan stored them.
        a.finished = row.finished;
        a.tries = row.tries;
      }
  }
  ProfileHistory load(const std::string& profile) override {
    ProfileHistory h;
    // Rows come back in order of arrival, unfinished ones included.
    for (const auto& s : sessions)
      if (s.profile == profile) h.sessions.push_back(s);
    for (const auto& a : activities)
      if (a.profile == profile) h.activities.push_back(a);
    return h;
  }
  void forget(const std::string& profile) override {
    std::erase_if(sessions, [&](const SessionRow& s) { return s.profile == profile; });
    std::erase_if(activities, [&](const ActivityRow& a) { return a.profile == profile; });
  }
  std::vector<SessionRow> sessions;
  std::vector<ActivityRow> activities;
};

}  // namespace fw::fake
