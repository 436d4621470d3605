#include "platform/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fw {

bool DiskFiles::exists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path(name), ec);
}

std::optional<std::vector<std::string>> DiskFiles::readAllLines(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (in.bad()) return std::nullopt;
  return lines;
}

bool DiskFiles::writeAllLines(const std::string& name, const std::vector<std::string>& lines) {
  std::FILE* f = std::fopen(path(name).c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const std::string& l : lines) {
    ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size() && std::fputc('\n', f) != EOF;
  }
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool DiskFiles::rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(path(from), path(to), ec);
  return !ec;
}

bool DiskFiles::remove(const std::string& name) {
  std::error_code ec;
  return std::filesystem::remove(path(name), ec);
}

}  // namespace fw
