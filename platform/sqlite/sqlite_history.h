// The play history in an SQLite database in private storage, "history.sqlite" (WAL, synchronous
// NORMAL). One worker thread owns the connection and makes every write, each its own transaction,
// in the order the calls came; a call only queues its row, so nothing is written on the caller's
// thread. load() waits for the writes queued before it and reads on the worker.
//
// The schema is versioned by PRAGMA user_version and brought up to kSchemaVersion step by step when
// the file is opened. A file that cannot be used (not a database, damaged, locked by another process
// past the busy wait, from a newer version) is kept aside as "history.sqlite.bad-1" (older copies
// moving up to bad-5, the oldest dropped; its "-wal" and "-shm" files beside it under the same
// name), logged once, and a new history begins. A write that fails (the disk is full, a lock held
// too long) loses that row only: it is logged once a run and play goes on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/history.h"

struct sqlite3;

namespace fw::sqlite {

struct HistoryOptions {
  int busyMillis = 2000;      // how long a lock another process holds is waited for
  std::int64_t maxPages = 0;  // the database's page limit; 0 = none (tests fill a small one)
  std::function<void(double seconds)> timed;  // told each write's time on the worker (the bench)
};

class SqliteHistory : public History {
 public:
  static constexpr const char* kFileName = "history.sqlite";
  static constexpr int kSchemaVersion = 2;
  static constexpr int kKeptBadFiles = 5;
  using Log = std::function<void(const std::string&)>;

  // Opens (or makes) the database in `dir` on the worker; returns at once. `log` is called from the
  // worker thread.
  SqliteHistory(std::string dir, Log log, HistoryOptions options = {});
  ~SqliteHistory() override;  // makes the queued writes, then closes
  SqliteHistory(const SqliteHistory&) = delete;
  SqliteHistory& operator=(const SqliteHistory&) = delete;

  void sessionBegan(const std::string& profile, std::int64_t start) override;
  void sessionEnded(const std::string& profile, std::int64_t start, std::int64_t end) override;
  void activityBegan(const ActivityRow& row) override;
  void activityEnded(const ActivityRow& row) override;
  ProfileHistory load(const std::string& profile) override;
  void forget(const std::string& profile) override;

  // Blocks until every write queued before it is committed or has failed.
  void flush();
  // The bad copy `n` (1 = the latest) of the database's file.
  static std::string badCopyName(int n);

 private:
  class Database;
  using Job = std::function<void(Database&)>;
  void post(Job job);
  void work();

  std::string dir_;
  Log log_;
  HistoryOptions options_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::uint64_t posted_ = 0, finished_ = 0;  // jobs queued and done, for flush()
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace fw::sqlite
