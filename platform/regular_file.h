// Reading a file from outside with a size limit: only a regular file is read (a FIFO, a device or a
// folder is refused without blocking), and never more than the limit.
#pragma once

#include <cstddef>
#include <string>

namespace fw {

struct FileText {
  enum class Outcome { Read, Missing, Failed };
  Outcome outcome = Outcome::Missing;
  std::string text;   // Read: the file's bytes, at most the limit
  bool cut = false;   // Read: the file is longer than the limit
  std::string error;  // Failed: why, e.g. "not a regular file", "Permission denied"
};

// Reads at most `maxBytes` of the file.
FileText readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace fw
