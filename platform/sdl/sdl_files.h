// Files in private storage on SDL. Implements: the storage folder, SDL_GetPrefPath("Fernwhistle",
// "Fernwhistle") or the folder given with --data-dir (created when missing); the files themselves
// are DiskFiles (platform/files.h). Not implemented: anything outside that folder.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace fw::sdl {

// The private storage folder, created if needed, without a trailing slash. Throws std::runtime_error
// naming the folder when it cannot be made.
std::string privateStorageDir(const std::string& override);

inline std::unique_ptr<DiskFiles> openPrivateFiles(const std::string& override) {
  return std::make_unique<DiskFiles>(privateStorageDir(override));
}

}  // namespace fw::sdl
