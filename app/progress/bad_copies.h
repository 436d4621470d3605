// The copies kept of a damaged file before it is made anew: NAME.bad-1 is the latest, the older
// ones move up to bad-5 and the oldest is dropped. The progress file and the list of profiles keep
// theirs this way.
#pragma once

#include <string>

#include "platform/files.h"

namespace badcopy {

inline constexpr int kKept = 5;

inline std::string name(const std::string& file, int n) { return file + ".bad-" + std::to_string(n); }

// Keeps the file as bad-1; false when no copy could be made (the file must then be left alone).
bool keep(fw::Files& files, const std::string& file);

}  // namespace badcopy
