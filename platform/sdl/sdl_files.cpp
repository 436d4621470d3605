#include "platform/sdl/sdl_files.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fw::sdl {

namespace {

// Like mkdir -p, each folder it makes readable by the user alone.
bool makeFolders(const std::filesystem::path& dir) {
  std::filesystem::path sofar;
  for (const auto& part : dir) {
    sofar /= part;
    if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::string privateStorageDir(const std::string& override) {
  std::string dir = override;
  if (dir.empty()) {
    // The XDG rule: an XDG_DATA_HOME that is empty or not an absolute path is as if it were not set
    // (SDL would use it as it is, relative to the current folder).
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg != '/') ::unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("Fernwhistle", "Fernwhistle");
    if (!pref) throw std::runtime_error(std::string("private storage: ") + SDL_GetError());
    dir = pref;
    SDL_free(pref);
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!makeFolders(dir)) throw std::runtime_error("data folder " + dir + ": cannot be created");
  return dir;
}

std::unique_ptr<DiskFiles> openPrivateFiles(const std::string& override) {
  auto files = std::make_unique<DiskFiles>(privateStorageDir(override));
  files->removeStaleTempFiles();
  // The sudden-death tests kill the program before its n-th change to the data folder.
  if (const char* n = std::getenv("FERNWHISTLE_KILL_AT_CHANGE"); n && *n) files->killBeforeChange(std::atoi(n));
  return files;
}

}  // namespace fw::sdl
