/*
 * Turns a window's size and position into two texts of the user settings file and back, on top of
 * readUserStrings and writeUserStrings. Reading is all or nothing: both texts must parse and the
 * size must be positive, or the caller gets no placement. A failed write comes back as one
 * message, with its consequence for the window added.
 */
#include "platform/sdl/window_memory.h"

#include <charconv>
#include <map>

#include "platform/settings.h"

namespace fw::sdl {

namespace {

constexpr int kMaxCoordinate = 100000;

// Two whole numbers joined by `sep`, each within +-kMaxCoordinate.
bool parsePair(const std::string& text, char sep, int& a, int& b) {
  const char* end = text.data() + text.size();
  const auto first = std::from_chars(text.data(), end, a);
  // The end is tested before the separator is read, so "1280" alone fails without a read past the
  // text.
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != sep) return false;
  const auto second = std::from_chars(first.ptr + 1, end, b);
  // The second number must use up the rest: "1280x960" gives 1280 and 960, while "1280x960px"
  // fails.
  return second.ec == std::errc() && second.ptr == end && a > -kMaxCoordinate && a < kMaxCoordinate &&
         b > -kMaxCoordinate && b < kMaxCoordinate;
}

std::string valueAt(const std::map<std::string, std::string>& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const Files& files, const std::string& name) {
  const std::optional<std::map<std::string, std::string>> values = readUserStrings(files, name);
  if (!values) return std::nullopt;
  WindowPlacement p;
  if (!parsePair(valueAt(*values, kWindowSizeKey), 'x', p.width, p.height) || p.width <= 0 || p.height <= 0)
    return std::nullopt;
  if (!parsePair(valueAt(*values, kWindowPositionKey), ',', p.x, p.y)) return std::nullopt;
  return p;
}

std::string rememberWindowPlacement(Files& files, const std::string& name, const WindowPlacement& p) {
  const std::string why = writeUserStrings(files, name, {{kWindowSizeKey, std::to_string(p.width) + "x" + std::to_string(p.height)},
                                                         {kWindowPositionKey, std::to_string(p.x) + "," + std::to_string(p.y)}});
  return why.empty() ? "" : why + "; the window's size and position are not kept";
}

}  // namespace fw::sdl
