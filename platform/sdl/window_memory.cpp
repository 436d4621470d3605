#include "platform/sdl/window_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data_file.h"
#include "platform/settings.h"

namespace fw::sdl {

namespace {

constexpr int kMaxCoordinate = 100000;

// Two whole numbers joined by `sep`, each within +-kMaxCoordinate.
bool parsePair(const std::string& text, char sep, int& a, int& b) {
  const char* end = text.data() + text.size();
  const auto first = std::from_chars(text.data(), end, a);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != sep) return false;
  const auto second = std::from_chars(first.ptr + 1, end, b);
  return second.ec == std::errc() && second.ptr == end && a > -kMaxCoordinate && a < kMaxCoordinate &&
         b > -kMaxCoordinate && b < kMaxCoordinate;
}

std::optional<nlohmann::ordered_json> readObject(const std::string& file) {
  const std::optional<std::string> text = readDataFile(file, Settings::kMaxFileBytes).text;
  if (!text) return std::nullopt;
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

std::string stringAt(const nlohmann::ordered_json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::string& file) {
  const std::optional<nlohmann::ordered_json> doc = readObject(file);
  if (!doc) return std::nullopt;
  WindowPlacement p;
  if (!parsePair(stringAt(*doc, kWindowSizeKey), 'x', p.width, p.height) || p.width <= 0 || p.height <= 0)
    return std::nullopt;
  if (!parsePair(stringAt(*doc, kWindowPositionKey), ',', p.x, p.y)) return std::nullopt;
  return p;
}

std::string rememberWindowPlacement(const std::string& file, const WindowPlacement& p) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    std::optional<nlohmann::ordered_json> existing = readObject(file);
    if (!existing) return file + ": not a JSON object that can be read; the window's size and position are not kept";
    doc = std::move(*existing);
  }
  const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
  const std::string position = std::to_string(p.x) + "," + std::to_string(p.y);
  if (stringAt(doc, kWindowSizeKey) == size && stringAt(doc, kWindowPositionKey) == position) return "";
  doc[kWindowSizeKey] = size;
  doc[kWindowPositionKey] = position;
  const std::string why = replaceFileAtomically(file, doc.dump(2) + "\n");
  return why.empty() ? "" : file + ": the window's size and position cannot be kept (" + why + ")";
}

std::string replaceFileAtomically(const std::string& file, const std::string& text) {
  const std::filesystem::path path(file);
  const std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
  std::string temp = file + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());  // created exclusively, mode 0600
  if (fd < 0) return "cannot create a temporary file: " + errnoText();
  temp = name.data();
  auto fail = [&](const std::string& what) {
    const std::string why = what + ": " + errnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    return why;
  };
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write");
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot sync");
  if (::close(fd) != 0) {
    const std::string why = "cannot close: " + errnoText();
    ::unlink(temp.c_str());
    return why;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = "cannot replace the file: " + errnoText();
    ::unlink(temp.c_str());
    return why;
  }
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return "";
}

}  // namespace fw::sdl
