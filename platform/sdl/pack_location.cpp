/*
 * Builds an ordered list of possible asset folders and picks the first that exists. locatePack
 * gathers the inputs from SDL, build-time constants and the environment; packCandidates turns them
 * into paths without touching the disk, and firstPack does the checking. The full list is kept so
 * that a failed search can name what was tried.
 */
#include "platform/sdl/pack_location.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "fernwhistle_install_dirs.h"

namespace fw::sdl {

namespace fs = std::filesystem;

std::vector<fs::path> packCandidates(const PackSearch& search) {
  std::vector<fs::path> out;
  // Normalizing first lets "/usr/./share" and "/usr/share" count as one entry; symbolic links are
  // not resolved.
  auto add = [&out](const fs::path& p) {
    const fs::path clean = p.lexically_normal();
    if (std::find(out.begin(), out.end(), clean) == out.end()) out.push_back(clean);
  };
  if (!search.programDir.empty()) {
    add(search.programDir / "pack");
    if (!search.installedFromProgram.empty()) add(search.programDir / search.installedFromProgram);
  }
  if (!search.installed.empty()) add(search.installed);
  std::string dirs = search.xdgDataDirs.value_or("");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::stringstream list(dirs);
  for (std::string dir; std::getline(list, dir, ':');)
    if (fs::path(dir).is_absolute()) add(fs::path(dir) / "fernwhistle" / "pack");
  return out;
}

std::optional<fs::path> firstPack(const std::vector<fs::path>& candidates) {
  for (const fs::path& p : candidates) {
    // With an error code, a folder that cannot be examined is passed over instead of ending the
    // search with an exception.
    std::error_code ec;
    if (fs::is_directory(p, ec)) return p;
  }
  return std::nullopt;
}

std::string locatePack() {
  PackSearch search;
  // A null result leaves programDir empty, which skips both program-relative candidates.
  if (char* base = SDL_GetBasePath()) {
    search.programDir = base;
    SDL_free(base);
  }
  search.installedFromProgram = FW_PACK_FROM_BINDIR;
  search.installed = FW_PACK_INSTALL_DIR;
  if (const char* xdg = std::getenv("XDG_DATA_DIRS")) search.xdgDataDirs = xdg;
  const std::vector<fs::path> candidates = packCandidates(search);
  if (const auto found = firstPack(candidates)) return found->string();
  std::string tried;
  for (const fs::path& p : candidates) tried += (tried.empty() ? "\"" : ", \"") + p.string() + "\"";
  throw PackNotFound("no asset pack found in " + tried + " (give --assets DIR)");
}

}  // namespace fw::sdl
