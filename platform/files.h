// Files in the app's private storage folder. Names are plain file names inside that folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw {

class Files {
 public:
  virtual ~Files() = default;
  virtual std::string privateDir() const = 0;
  virtual bool exists(const std::string& name) const = 0;
  virtual std::optional<std::vector<std::string>> readAllLines(const std::string& name) const = 0;
  // Writes the lines, each followed by a newline, and flushes them to storage.
  virtual bool writeAllLines(const std::string& name, const std::vector<std::string>& lines) = 0;
  virtual bool rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
  virtual bool remove(const std::string& name) = 0;
};

// Files in a folder on disk; the desktop backend roots it at the private storage folder, the fake
// backend at a temporary folder.
class DiskFiles : public Files {
 public:
  explicit DiskFiles(std::string dir) : dir_(std::move(dir)) {}
  std::string privateDir() const override { return dir_; }
  bool exists(const std::string& name) const override;
  std::optional<std::vector<std::string>> readAllLines(const std::string& name) const override;
  bool writeAllLines(const std::string& name, const std::vector<std::string>& lines) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& name) override;

 private:
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

}  // namespace fw
