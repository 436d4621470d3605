// The window's size and position kept between runs, as two keys of the user settings file in
// private storage: "windowSize" ("1280x960") and "windowPosition" ("100,50"). Reading takes only
// those keys. Writing merges them into what the file already holds: every other key stays as the
// user wrote it and nothing from elsewhere (no setting of the shipped file, no secret from the
// environment) is added; the file is replaced atomically and readable by the user alone. A file
// that is not a JSON object is never replaced.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace fw::sdl {

inline constexpr const char* kWindowSizeKey = "windowSize";
inline constexpr const char* kWindowPositionKey = "windowPosition";

struct WindowPlacement {
  int x = 0, y = 0;           // window coordinates of the top left corner
  int width = 0, height = 0;  // window coordinates
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The remembered placement, or nothing when the file, either key or its value is missing or bad.
std::optional<WindowPlacement> readWindowPlacement(const Files& files, const std::string& name);

// Writes the placement into the file (creating it if needed) with the files' atomic, synced save;
// does nothing when the file already holds it. Returns "" or one message naming the file and what
// went wrong.
std::string rememberWindowPlacement(Files& files, const std::string& name, const WindowPlacement& placement);

}  // namespace fw::sdl
