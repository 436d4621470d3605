// Files in the app's private storage folder. A name is a path inside that folder: parts joined by
// "/" ("myDB.txt", "profiles/2/myDB.txt"), none of them empty, "." or "..", and never absolute;
// any other name is refused (reads fail, changes do nothing and return false).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/regular_file.h"

namespace fw {

// What reading a file's lines gave. A failed read is not an empty file: a caller must not replace a
// file it could not read.
struct FileLines {
  using Outcome = FileText::Outcome;
  Outcome outcome = Outcome::Missing;
  std::vector<std::string> lines;  // Read: without their line ends ("\n" or "\r\n")
  bool cut = false;                // Read: the file is longer than the limit; a line cut by it is left out
  std::string error;               // Failed: why ("Permission denied", "not a regular file")
};

class Files {
 public:
  // The read limit of readAllLines.
  static constexpr std::size_t kReadAllLimit = 1 << 20;

  virtual ~Files() = default;
  virtual std::string privateDir() const = 0;
  // Whether anything (a file, a folder, a link) has that name.
  virtual bool exists(const std::string& name) const = 0;
  // The lines of a regular file, reading at most `maxBytes` of it.
  virtual FileLines readLines(const std::string& name, std::size_t maxBytes) const = 0;
  // Replaces the file with the lines, each followed by a newline, so that a crash or a power cut at
  // any moment leaves either the old or the new content: the lines go to a temp file of the save's
  // own beside it (created anew, never through a link, mode 0600), which is synced to storage,
  // renamed over NAME, and the folder synced. On failure the old file stays, the temp file is gone
  // and `error` (if given) says why, naming the temp file as NAME.tmp.
  virtual bool writeAllLines(const std::string& name, const std::vector<std::string>& lines,
                             std::string* error = nullptr) = 0;
  virtual bool rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
  virtual bool remove(const std::string& name) = 0;
  // Keeps the file's present content under the name `copy` too (replacing `copy`).
  virtual bool keepCopy(const std::string& name, const std::string& copy) = 0;
  // Makes the folder and the folders on the way (readable by the user alone); true when it is there.
  virtual bool makeFolder(const std::string& name) = 0;
  // Removes the folder and everything in it; true when it is gone.
  virtual bool removeFolder(const std::string& name) = 0;
  // The names of what a folder holds, sorted; none when it is missing or not a folder.
  virtual std::vector<std::string> folderEntries(const std::string& name) const = 0;

  // Whether `name` is a path inside the folder (see above).
  static bool validName(const std::string& name);

  // The lines of a file read whole within kReadAllLimit; nothing when it is missing, cannot be read
  // or is longer.
  std::optional<std::vector<std::string>> readAllLines(const std::string& name) const {
    FileLines r = readLines(name, kReadAllLimit);
    if (r.outcome != FileLines::Outcome::Read || r.cut) return std::nullopt;
    return std::move(r.lines);
  }
};

// Files in a folder on disk; the desktop backend roots it at the private storage folder, the fake
// backend at a temporary folder. Safe to use from several threads for different names.
class DiskFiles : public Files {
 public:
  static constexpr const char* kTempSuffix = ".tmp";

  explicit DiskFiles(std::string dir) : dir_(std::move(dir)) {}
  std::string privateDir() const override { return dir_; }
  bool exists(const std::string& name) const override;
  FileLines readLines(const std::string& name, std::size_t maxBytes) const override;
  bool writeAllLines(const std::string& name, const std::vector<std::string>& lines,
                     std::string* error = nullptr) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& name) override;
  bool keepCopy(const std::string& name, const std::string& copy) override;
  bool makeFolder(const std::string& name) override;
  bool removeFolder(const std::string& name) override;
  std::vector<std::string> folderEntries(const std::string& name) const override;

  // Removes the temp files of saves that a crash interrupted, in the folder and the folders inside
  // it; returns how many. Only while no other process saves in the folder (the desktop backend
  // holds the folder's instance lock).
  int removeStaleTempFiles();

  // For tests of sudden death: the process kills itself (SIGKILL) just before its n-th change to
  // storage from now (each step of a save, each rename, removal, copy and folder made); 0 never.
  void killBeforeChange(int n) { killAt_ = n; }

 protected:
  // The steps of writeAllLines, each announced with the file it works on before it is taken (Write
  // once per line). A backend for tests records them or fails one by returning an errno value.
  enum class SaveStep { Create, Write, Sync, Rename, SyncFolder };
  virtual int beforeStep(SaveStep, const std::string&) { return 0; }

 private:
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string folderPath(const std::string& name) const;  // the folder that holds `name`
  void change();  // counts a change to storage for killBeforeChange
  bool syncFolder(const std::string& folder);
  // NAME.tmp-PID-N: the process's id and the number of its save.
  std::string uniqueTempPath(const std::string& name) const;
  std::string dir_;
  int killAt_ = 0;
};

}  // namespace fw
