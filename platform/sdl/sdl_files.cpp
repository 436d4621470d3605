#include "platform/sdl/sdl_files.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>

namespace fw::sdl {

std::string privateStorageDir(const std::string& override) {
  std::string dir = override;
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath("Fernwhistle", "Fernwhistle");
    if (!pref) throw std::runtime_error(std::string("private storage: ") + SDL_GetError());
    dir = pref;
    SDL_free(pref);
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) throw std::runtime_error("data folder " + dir + ": cannot be created");
  return dir;
}

}  // namespace fw::sdl
