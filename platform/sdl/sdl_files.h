// Files in private storage on SDL. Implements: the storage folder, SDL_GetPrefPath("Fernwhistle",
// "Fernwhistle") (an XDG_DATA_HOME that is empty or relative counts as unset) or the folder given with --data-dir,
// the folders on the way created when missing with mode 0700; the temp files of saves a crash
// interrupted removed at start-up; FERNWHISTLE_KILL_AT_CHANGE=N in the environment kills the
// program before its N-th change to the folder (DiskFiles::killBeforeChange); the files themselves are DiskFiles (platform/files.h).
// Not implemented: anything outside that folder.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace fw::sdl {

// The private storage folder, created if needed, without a trailing slash. Throws std::runtime_error
// naming the folder when it cannot be made.
std::string privateStorageDir(const std::string& override);

// The files of the private storage folder, stale temp files removed.
std::unique_ptr<DiskFiles> openPrivateFiles(const std::string& override);

}  // namespace fw::sdl
