/*
 * Records sessions and activities in an SQLite file without making the writing caller wait for the
 * disk. Each call packs its values into a job and queues it under the mutex; one worker thread
 * owns the Database, opens the file and runs the jobs in the order they came. Because of that
 * order, load sees the writes posted before it, and flush needs only two counters. A file judged
 * to be at fault is renamed aside and a new one begun; if no file can be used, db_ stays null and
 * jobs do nothing. Destruction first works off the queue.
 */
#include "platform/sqlite/sqlite_history.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <utility>

namespace fw::sqlite {

namespace {

// Each step brings the schema from the version before it to its own; a new file runs them all.
struct Migration {
  int version;
  const char* sql;
};
// Kept in ascending order, as tryOpen() runs them in array order. A file at version 1 runs only
// the second step, so a change to the first would not reach it; a schema change needs a new step
// and a higher kSchemaVersion.
constexpr std::array<Migration, 2> kMigrations{{
    {1,
     "CREATE TABLE sessions(profile TEXT NOT NULL, started INTEGER NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"
     "CREATE TABLE activities(profile TEXT NOT NULL, level INTEGER NOT NULL, scene INTEGER NOT NULL,"
     " subscene INTEGER NOT NULL, word TEXT NOT NULL, started INTEGER NOT NULL,"
     " finished INTEGER NOT NULL DEFAULT 0, tries INTEGER NOT NULL DEFAULT 0);"},
    // A row is named by its profile and start: the ends, the loads and forget find it by them.
    {2,
     "CREATE INDEX sessions_by_profile ON sessions(profile, started);"
     "CREATE INDEX activities_by_profile ON activities(profile, started);"},
}};
static_assert(kMigrations.back().version == SqliteHistory::kSchemaVersion);

// They move together: the write-ahead log may hold commits the main file lacks, and SQLite finds
// it by the suffix alone.
constexpr std::array<const char*, 3> kCompanions{"", "-wal", "-shm"};  // a database's files

// A prepared statement, reset after each use.
class Statement {
 public:
  // A failed prepare leaves stmt_ null, which ok() reports. The persistent flag tells SQLite that
  // the statement will be kept and used many times.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  Statement& bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before run().
    // Parameters count from 1.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // Runs it to the end; the result code of the last step.
  int run() {
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    // Ends the statement's hold on the database and lets it be bound again. The bound values
    // survive a reset, so each use must bind all its parameters.
    sqlite3_reset(stmt_);
    return rc;
  }
  sqlite3_stmt* get() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string text(sqlite3_stmt* s, int column) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // The byte count is asked for after the text, so it measures the UTF-8 form; a NULL column gives
  // "".
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

}  // namespace

std::string SqliteHistory::badCopyName(int n) { return std::string(kFileName) + ".bad-" + std::to_string(n); }

// The connection and its statements, used on the worker thread only.
class SqliteHistory::Database {
 public:
  Database(std::string dir, const Log& log, const HistoryOptions& options)
      : dir_(std::move(dir)), log_(log), options_(options) {
    open();
  }
  ~Database() { close(); }

  // Takes the member that holds the statement, not the statement itself: reopening the file makes
  // new statements, so the current one is looked up only when the job runs and db_ is known to be
  // set.
  void write(const char* what, const std::function<void(Statement&)>& bindRow,
             std::unique_ptr<Statement> Database::*statement) {
    if (!db_) return;
    Statement& s = *(this->*statement);
    bindRow(s);
    const int rc = s.run();
    if (rc == SQLITE_DONE) return;
    failed(what, rc);
  }

  ProfileHistory load(const std::string& profile) {
    ProfileHistory h;
    if (!db_) return h;
    sqlite3_stmt* s = loadSessions_->bind(1, profile).get();
    while (sqlite3_step(s) == SQLITE_ROW) h.sessions.push_back({profile, sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
    sqlite3_reset(s);
    // The column numbers below follow the order of the SELECT in tryOpen(): 0 is level, 3 is word,
    // 6 is tries. A change to one needs the same change to the other.
    s = loadActivities_->bind(1, profile).get();
    while (sqlite3_step(s) == SQLITE_ROW)
      h.activities.push_back({profile, sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2),
                              text(s, 3), sqlite3_column_int64(s, 4), sqlite3_column_int64(s, 5), sqlite3_column_int(s, 6)});
    sqlite3_reset(s);
    return h;
  }

  void forget(const std::string& profile) {
    if (!db_) return;
    // Takes the write lock before the first delete, so that the deletes from both tables are
    // committed together.
    exec("BEGIN IMMEDIATE");
    int rc = forgetSessions_->bind(1, profile).run();
    if (rc == SQLITE_DONE) rc = forgetActivities_->bind(1, profile).run();
    if (rc == SQLITE_DONE && exec("COMMIT") == SQLITE_OK) return;
    // Brings back the sessions already deleted when the activities could not be.
    exec("ROLLBACK");
    failed("a profile's rows could not be removed", rc == SQLITE_DONE ? sqlite3_errcode(db_) : rc);
  }

  std::unique_ptr<Statement> addSession_, endSession_, addActivity_, endActivity_;

 private:
  std::unique_ptr<Statement> loadSessions_, loadActivities_, forgetSessions_, forgetActivities_;

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  void logOnce(const std::string& kind, const std::string& line) {
    // The kind decides, not the text: a second line of the same kind is dropped even if it says
    // something else.
    if (log_ && logged_.insert(kind).second) log_(line);
  }

  // The first value of a query, as text; "" when it gives none.
  std::string value(const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    std::string v;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      // A row and an empty result both become SQLITE_OK, so callers test for one code; "" with
      // SQLITE_OK means the query gave no row.
      if (rc == SQLITE_ROW) {
        v = text(s, 0);
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return v;
  }

  // Why a call failed; notes whether the file is at fault (it is kept aside then) or the moment is
  // (a full disk, an input/output error, no permission: the file is left as it is).
  std::string reason(int rc) {
    fileAtFault_ = rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ||
                   rc == SQLITE_ERROR || rc == SQLITE_SCHEMA;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return "locked by another process";
    if (rc == SQLITE_NOTADB) return "not a database";
    if (rc == SQLITE_CORRUPT) return "damaged";
    return sqlite3_errstr(rc);
  }

  // Opens the file and brings its schema up to date; "" or why it cannot be used.
  std::string tryOpen() {
    // Stands for the refusals below that come without a result code, such as a newer schema or
    // foreign tables; reason() overrides it when there is a code.
    fileAtFault_ = true;
    int rc = sqlite3_open_v2(path(kFileName).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return reason(rc);
    sqlite3_busy_timeout(db_, options_.busyMillis);
    // Keeps result codes in their short form, which reason() and failed() compare with: a read
    // error arrives as SQLITE_IOERR (10), not SQLITE_IOERR_READ (266).
    sqlite3_extended_result_codes(db_, 0);
    if (options_.maxPages > 0) {
      // The limit belongs to the connection, so it is set at each opening; a write that would pass
      // it fails with SQLITE_FULL.
      const std::string limit = "PRAGMA max_page_count=" + std::to_string(options_.maxPages);
      value(limit.c_str(), rc);
    }
    // Opening does not yet read the file, so one that is no database at all shows up here.
    const std::string check = value("PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return reason(rc);
    if (check != "ok") return "damaged (" + check + ")";
    // The leading zero keeps stoi from throwing on an empty answer: "" becomes 0 and "2" becomes
    // "02", which is 2.
    const int version = std::stoi("0" + value("PRAGMA user_version", rc));
    if (rc != SQLITE_OK) return reason(rc);
    if (version > kSchemaVersion)
      return "written by a newer version of the app (schema " + std::to_string(version) + ")";
    // Version 0 is right for a file just created, which has no tables; tables without a version
    // belong to something else.
    if (version == 0 && value("SELECT count(*) FROM sqlite_master", rc) != "0") return "not a history database";
    // Only a file found to be ours is changed: its schema brought up to date, then its journal.
    for (const Migration& m : kMigrations) {
      if (m.version <= version) continue;
      const std::string step = std::string("BEGIN IMMEDIATE;") + m.sql + "PRAGMA user_version=" +
                               std::to_string(m.version) + ";COMMIT;";
      if ((rc = exec(step.c_str())) != SQLITE_OK) {
        const std::string why = reason(rc);
        // exec stops at the statement that failed and leaves the transaction open.
        exec("ROLLBACK");
        return "its schema cannot be brought from version " + std::to_string(m.version - 1) + " to " +
               std::to_string(m.version) + " (" + why + ")";
      }
    }
    const std::string mode = value("PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return reason(rc);
    if (mode != "wal") return "its journal cannot be made a write-ahead log";
    // With a write-ahead log this skips the sync at each commit: a power cut may lose the latest
    // rows but does not damage the file.
    if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return reason(rc);
    // Prepared only now, since preparing needs the tables to exist. The numbers ?1, ?2 and so on
    // are the ones the bind calls use.
    addSession_ = std::make_unique<Statement>(db_, "INSERT INTO sessions(profile, started) VALUES(?1, ?2)");
    // An end finds its row by profile and start, so it must carry the very start given at the
    // beginning; with no match, nothing changes and no error is raised.
    endSession_ = std::make_unique<Statement>(db_, "UPDATE sessions SET ended=?3 WHERE profile=?1 AND started=?2");
    addActivity_ = std::make_unique<Statement>(
        db_, "INSERT INTO activities(profile, level, scene, subscene, word, started) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    endActivity_ =
        std::make_unique<Statement>(db_, "UPDATE activities SET finished=?3, tries=?4 WHERE profile=?1 AND started=?2");
    loadSessions_ = std::make_unique<Statement>(
        db_, "SELECT started, ended FROM sessions WHERE profile=?1 ORDER BY started, rowid");
    loadActivities_ = std::make_unique<Statement>(db_,
        "SELECT level, scene, subscene, word, started, finished, tries FROM activities WHERE profile=?1"
        " ORDER BY started, rowid");
    forgetSessions_ = std::make_unique<Statement>(db_, "DELETE FROM sessions WHERE profile=?1");
    forgetActivities_ = std::make_unique<Statement>(db_, "DELETE FROM activities WHERE profile=?1");
    for (auto* s : {&addSession_, &endSession_, &addActivity_, &endActivity_, &loadSessions_, &loadActivities_,
                    &forgetSessions_, &forgetActivities_})
      if (!(*s)->ok()) return std::string("its tables cannot be read (") + sqlite3_errmsg(db_) + ")";
    return "";
  }

  void close() {
    // The statements go before the connection they belong to. Null statements and a null db_ are
    // fine, so this may run after an opening that failed halfway.
    for (auto* s : {&addSession_, &endSession_, &addActivity_, &endActivity_, &loadSessions_, &loadActivities_,
                    &forgetSessions_, &forgetActivities_})
      s->reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  // Renames the file and its companions to bad-1, the older copies moving up one number.
  bool keepAside() {
    std::error_code ec;
    auto copy = [&](int n, const char* companion) { return path(badCopyName(n) + companion); };
    for (const char* c : kCompanions) std::filesystem::remove(copy(kKeptBadFiles, c), ec);
    // Counts down so that each target name is already free. With a limit of 3, bad-3 is removed,
    // bad-2 becomes bad-3, bad-1 becomes bad-2, and the current file then takes bad-1.
    for (int n = kKeptBadFiles - 1; n >= 1; --n)
      for (const char* c : kCompanions)
        if (std::filesystem::exists(copy(n, c), ec)) std::filesystem::rename(copy(n, c), copy(n + 1, c), ec);
    for (const char* c : kCompanions) {
      const std::string from = path(std::string(kFileName) + c);
      // Clears a copy that could not be moved up, and a leftover log that would otherwise be
      // paired with the wrong database.
      std::filesystem::remove(copy(1, c), ec);
      if (std::filesystem::exists(from, ec)) {
        std::filesystem::rename(from, copy(1, c), ec);
        if (ec) return false;
      }
    }
    return true;
  }

  void open() {
    std::error_code ec;
    if (!std::filesystem::exists(path(kFileName), ec) && log_) log_(std::string(kFileName) + ": not found; a new history begins");
    std::string why = tryOpen();
    if (why.empty()) return;
    // The connection must be let go before its files are renamed; it also leaves db_ null for the
    // early returns below.
    close();
    if (!fileAtFault_) {
      logOnce("open", std::string(kFileName) + ": cannot be used now (" + why + "); it is left as it is and no history is kept this run");
      return;
    }
    if (!keepAside()) {
      logOnce("open", std::string(kFileName) + ": " + why + ", and it cannot be kept aside; no history is kept this run");
      return;
    }
    logOnce("open", std::string(kFileName) + ": " + why + "; kept as " + badCopyName(1) + " and a new history begins");
    // Tried once more only, so a folder where no database can be made does not cause a loop.
    if (const std::string again = tryOpen(); !again.empty()) {
      close();
      logOnce("new", std::string(kFileName) + ": a new history cannot be begun (" + again + "); no history is kept this run");
    }
  }

  // A write that failed: the row is lost; a file found damaged meanwhile is kept aside for a new one.
  void failed(const char* what, int rc) {
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
      // This destroys the statement that write() or forget() was using, so neither may touch it
      // after failed() returns.
      close();
      // Lets the new opening log its outcome even if one was logged at the start of the run.
      logged_.erase("open");
      open();
      return;
    }
    if (rc == SQLITE_FULL)
      logOnce("full", std::string(kFileName) + ": the disk is full; history is not kept until there is room");
    else
      logOnce(std::to_string(rc), std::string(kFileName) + ": " + what + " (" + reason(rc) + "); the row is lost");
  }

  std::string dir_;
  // Both references point at members of the SqliteHistory, which outlive this object because its
  // destructor joins the worker. The log is therefore called on the worker thread.
  const Log& log_;
  const HistoryOptions& options_;
  sqlite3* db_ = nullptr;
  bool fileAtFault_ = true;  // of the last failure of tryOpen()
  std::set<std::string> logged_;  // the kinds of failure logged this run
};

SqliteHistory::SqliteHistory(std::string dir, Log log, HistoryOptions options)
    : dir_(std::move(dir)), log_(std::move(log)), options_(options) {
  // Started in the body, when the members that work() uses have been initialised.
  worker_ = std::thread([this] { work(); });
}

SqliteHistory::~SqliteHistory() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void SqliteHistory::post(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
    ++posted_;
  }
  wake_.notify_one();
}

void SqliteHistory::work() {
  // A local, so the connection is opened, used and closed on this thread. It is declared before
  // the lock and thus closed after the mutex is released.
  Database db(dir_, log_, options_);
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and every write made
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Callers can go on posting while the job waits for the disk.
    lock.unlock();
    const auto begun = std::chrono::steady_clock::now();
    job(db);
    if (options_.timed) options_.timed(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    lock.lock();
    // Counts jobs that have run, including those whose write failed, so a failure does not leave
    // flush() waiting.
    ++finished_;
    done_.notify_all();
  }
}

void SqliteHistory::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Fixed at the call: with 7 posted and 5 finished it waits for 7, even if others post more
  // meanwhile. An empty queue would not do as the test, since a job leaves it before it runs.
  const std::uint64_t target = posted_;
  done_.wait(lock, [&] { return finished_ >= target; });
}

void SqliteHistory::sessionBegan(const std::string& profile, std::int64_t start) {
  // The job copies its values because it runs after the caller has returned; the inner lambda may
  // use references, as write() calls it at once.
  post([=](Database& db) {
    db.write("a session could not be kept", [&](Statement& s) { s.bind(1, profile).bind(2, start); }, &Database::addSession_);
  });
}

void SqliteHistory::sessionEnded(const std::string& profile, std::int64_t start, std::int64_t end) {
  post([=](Database& db) {
    db.write("a session's end could not be kept", [&](Statement& s) { s.bind(1, profile).bind(2, start).bind(3, end); },
             &Database::endSession_);
  });
}

void SqliteHistory::activityBegan(const ActivityRow& row) {
  post([row](Database& db) {
    db.write("an activity could not be kept",
             [&](Statement& s) {
               s.bind(1, row.profile).bind(2, std::int64_t{row.level}).bind(3, std::int64_t{row.scene});
               s.bind(4, std::int64_t{row.subscene}).bind(5, row.word).bind(6, row.started);
             },
             &Database::addActivity_);
  });
}

void SqliteHistory::activityEnded(const ActivityRow& row) {
  post([row](Database& db) {
    db.write("an activity's end could not be kept",
             [&](Statement& s) { s.bind(1, row.profile).bind(2, row.started).bind(3, row.finished).bind(4, std::int64_t{row.tries}); },
             &Database::endActivity_);
  });
}

void SqliteHistory::forget(const std::string& profile) {
  post([profile](Database& db) { db.forget(profile); });
}

// Blocks until the jobs ahead of it are done. It must not be called from the log or timed hooks,
// which run on the worker: the worker would wait for itself.
ProfileHistory SqliteHistory::load(const std::string& profile) {
  // A promise cannot be copied; sharing it keeps the job copyable and the promise alive until the
  // worker has answered.
  auto result = std::make_shared<std::promise<ProfileHistory>>();
  std::future<ProfileHistory> loaded = result->get_future();
  post([profile, result](Database& db) { result->set_value(db.load(profile)); });
  return loaded.get();
}

}  // namespace fw::sqlite
