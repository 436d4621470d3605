#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/regular_file.h"

namespace fw {

namespace {

// write may store only part of the data, so the loop carries on from what is done. An interrupted
// call is retried; a result of zero counts as failure, which keeps the loop from spinning.
bool writeFully(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

constexpr const char* kNotAName = "not a name inside the data folder";

}  // namespace

bool Files::validName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part(name.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == name.size()) return true;
    start = end + 1;
  }
}

std::string DiskFiles::folderPath(const std::string& name) const {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? dir_ : path(name.substr(0, slash));
}

void DiskFiles::change() {
  if (killAt_ > 0 && --killAt_ == 0) ::kill(::getpid(), SIGKILL);
}

bool DiskFiles::syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

std::string DiskFiles::uniqueTempPath(const std::string& name) const {
  static std::atomic<unsigned long> saves{0};
  return path(name) + kTempSuffix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++saves);
}

bool DiskFiles::exists(const std::string& name) const {
  struct stat st {};
  return validName(name) && ::lstat(path(name).c_str(), &st) == 0;
}

FileLines DiskFiles::readLines(const std::string& name, std::size_t maxBytes) const {
  if (!validName(name)) return {FileLines::Outcome::Failed, {}, false, kNotAName};
  FileText file = readRegularFile(path(name), maxBytes);
  FileLines r;
  r.outcome = file.outcome;
  r.error = std::move(file.error);
  r.cut = file.cut;
  const std::string& text = file.text;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      if (file.cut) break;  // the limit cut this line
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    r.lines.push_back(std::move(line));
    start = end + 1;
  }
  return r;
}

bool DiskFiles::writeAllLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
  // Messages and the test hook name the temp file as NAME.tmp; on disk each save's has a name of its
  // own (NAME.tmp-PID-N), so two processes or threads saving the same file never share one.
  const std::string temp = name + kTempSuffix;
  std::string tempPath;
  int fd = -1;
  auto fail = [&](const std::string& what, int code) {
    if (fd >= 0) ::close(fd);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    if (error) *error = what + " (" + std::strerror(code) + ")";
    return false;
  };
  if (!validName(name)) {
    if (error) *error = name + ": " + kNotAName;
    return false;
  }
  change();
  int code = beforeStep(SaveStep::Create, temp);
  // Made new (O_EXCL, never through a link); a name left by an earlier process of the same id is
  // passed over for the next number.
  for (int attempt = 0; code == 0 && fd < 0 && attempt < 100; ++attempt) {
    const std::string candidate = uniqueTempPath(name);
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) tempPath = candidate;
    else if (errno != EEXIST) code = errno;
    else code = attempt == 99 ? EEXIST : 0;
  }
  if (code) return fail(temp + " cannot be created", code);
  std::string data;
  for (const std::string& l : lines) {
    if ((code = beforeStep(SaveStep::Write, temp)) != 0) {
      writeFully(fd, data);  // what got onto the storage before it failed
      return fail(temp + " cannot be written", code);
    }
    data += l;
    data += '\n';
  }
  change();
  if (!writeFully(fd, data)) return fail(temp + " cannot be written", errno);
  change();
  if ((code = beforeStep(SaveStep::Sync, temp)) != 0 || ::fsync(fd) != 0)
    return fail(temp + " cannot be synced to storage", code ? code : errno);
  code = ::close(fd) == 0 ? 0 : errno;
  fd = -1;
  if (code) return fail(temp + " cannot be written", code);
  change();
  if ((code = beforeStep(SaveStep::Rename, name)) != 0 || ::rename(tempPath.c_str(), path(name).c_str()) != 0)
    return fail(temp + " cannot be renamed over " + name, code ? code : errno);
  tempPath.clear();
  // The rename is durable only once the folder is synced too.
  change();
  if ((code = beforeStep(SaveStep::SyncFolder, dir_)) == 0 && !syncFolder(folderPath(name))) code = errno;
  if (code) {
    if (error) *error = "the folder cannot be synced to storage (" + std::string(std::strerror(code)) + ")";
    return false;
  }
  return true;
}

bool DiskFiles::rename(const std::string& from, const std::string& to) {
  if (!validName(from) || !validName(to)) return false;
  change();
  if (::rename(path(from).c_str(), path(to).c_str()) != 0) return false;
  // Durable once both folders are synced: the new name first, so a crash keeps one of the two.
  syncFolder(folderPath(to));
  if (folderPath(from) != folderPath(to)) syncFolder(folderPath(from));
  return true;
}

bool DiskFiles::remove(const std::string& name) {
  if (!validName(name)) return false;
  change();
  return ::unlink(path(name).c_str()) == 0;
}

bool DiskFiles::keepCopy(const std::string& name, const std::string& copy) {
  if (!validName(name) || !validName(copy)) return false;
  change();
  ::unlink(path(copy).c_str());
  // A second name for the same file costs nothing, whatever its size; where the storage has no
  // such names, a copy of the bytes.
  if (::link(path(name).c_str(), path(copy).c_str()) == 0) return true;
  std::error_code ec;
  std::filesystem::copy_file(path(name), path(copy), ec);
  return !ec;
}

bool DiskFiles::makeFolder(const std::string& name) {
  if (!validName(name)) return false;
  std::size_t end = 0;
  while (end != std::string::npos) {
    end = name.find('/', end + 1);
    const std::string part = path(name.substr(0, end));
    struct stat st {};
    if (::lstat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    change();
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    syncFolder(part.substr(0, part.rfind('/')));
  }
  return true;
}

bool DiskFiles::removeFolder(const std::string& name) {
  if (!validName(name)) return false;
  change();
  std::error_code ec;
  std::filesystem::remove_all(path(name), ec);
  syncFolder(folderPath(name));
  return !ec && !exists(name);
}

std::vector<std::string> DiskFiles::folderEntries(const std::string& name) const {
  std::vector<std::string> names;
  if (!validName(name)) return names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path(name), ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int DiskFiles::removeStaleTempFiles() {
  int removed = 0;
  std::error_code ec;
  const std::string suffix = kTempSuffix;
  // Links to folders are not followed: only the data folder's own folders are looked in.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_, ec)) {
    const std::string file = entry.path().filename().string();
    const std::size_t at = file.rfind(suffix);
    // NAME.tmp (an older save's) or NAME.tmp-PID-N
    const bool temp = at != std::string::npos && at > 0 &&
                      (at + suffix.size() == file.size() || file.compare(at + suffix.size(), 1, "-") == 0);
    if (temp && ::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace fw
