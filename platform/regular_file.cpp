#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fw {

FileText readRegularFile(const std::string& path, std::size_t maxBytes) {
  FileText r;
  // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.outcome = errno == ENOENT ? FileText::Outcome::Missing : FileText::Outcome::Failed;
    if (errno != ENOENT) r.error = std::strerror(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.outcome = FileText::Outcome::Failed;
    r.error = "not a regular file";
    ::close(fd);
    return r;
  }
  // One byte more than the limit tells a file longer than the limit from one that just fits.
  const std::size_t want = maxBytes + 1;
  r.text.resize(std::min(want, static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1));
  std::size_t got = 0;
  while (got < want) {
    if (got == r.text.size()) r.text.resize(std::min(want, r.text.size() * 2));
    const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.outcome = FileText::Outcome::Failed;
      r.error = std::strerror(errno);
      r.text.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  r.cut = got > maxBytes;
  r.text.resize(std::min(got, maxBytes));
  r.outcome = FileText::Outcome::Read;
  return r;
}

}  // namespace fw
