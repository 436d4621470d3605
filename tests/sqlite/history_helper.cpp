// A second process for the history's tests.
//   history_helper write DIR BASE   writes activities of profile "kill" into DIR's history, started
//                                   at BASE, BASE+1, ...; prints "committed N" once row N is
//                                   committed, and every tenth row saves DIR/myDB.txt (80 lines
//                                   of N) as the app saves progress; runs until it is killed
//   history_helper lock FILE        holds an exclusive lock on the database FILE; prints "locked"
//                                   and lets go when its standard input ends
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sqlite/sqlite_history.h"

namespace {

int write(const std::string& dir, std::int64_t base) {
  fw::sqlite::SqliteHistory history(dir, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  fw::DiskFiles files(dir);
  for (std::int64_t n = base;; ++n) {
    fw::ActivityRow row{"kill", 1 + static_cast<int>(n % 4), 1 + static_cast<int>(n % 10), 1 + static_cast<int>(n % 3),
                        "word" + std::to_string(n), n, 0, 0};
    history.activityBegan(row);
    row.finished = n + 5;
    row.tries = static_cast<int>(n % 7);
    history.activityEnded(row);
    history.flush();
    std::printf("committed %lld\n", static_cast<long long>(n));
    std::fflush(stdout);
    if (n % 10 == 0) files.writeAllLines("myDB.txt", std::vector<std::string>(80, std::to_string(n)));
  }
}

int lock(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
  if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;"
                       "CREATE TABLE IF NOT EXISTS held(x); INSERT INTO held VALUES(1);",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "lock: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  std::printf("locked\n");
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 4) return write(argv[2], std::stoll(argv[3]));
  if (mode == "lock" && argc == 3) return lock(argv[2]);
  std::fprintf(stderr, "usage: history_helper write DIR BASE | lock FILE\n");
  return 2;
}
