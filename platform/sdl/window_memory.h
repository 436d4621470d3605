// The window's size and position kept between runs, as two keys of the user settings file in
// private storage: "windowSize" ("1280x960") and "windowPosition" ("100,50"). Reading takes only
// those keys. Writing merges them into what the file already holds: every other key stays as the
// user wrote it and nothing from elsewhere (no setting of the shipped file, no secret from the
// environment) is added; the file is replaced atomically and readable by the user alone. A file
// that is not a JSON object is never replaced.
#pragma once

#include <optional>
#include <string>

namespace fw::sdl {

inline constexpr const char* kWindowSizeKey = "windowSize";
inline constexpr const char* kWindowPositionKey = "windowPosition";

struct WindowPlacement {
  int x = 0, y = 0;           // window coordinates of the top left corner
  int width = 0, height = 0;  // window coordinates
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The remembered placement, or nothing when the file, either key or its value is missing or bad.
std::optional<WindowPlacement> readWindowPlacement(const std::string& file);

// Writes the placement into the file (creating it if needed); does nothing when the file already
// holds it. Returns "" or one message naming the file and what went wrong.
std::string rememberWindowPlacement(const std::string& file, const WindowPlacement& placement);

// Text written to a temporary file beside `file` (mode 0600), synced, renamed over `file`, and the
// folder synced. Returns "" or the reason it failed; a failure leaves `file` as it was.
std::string replaceFileAtomically(const std::string& file, const std::string& text);

}  // namespace fw::sdl
