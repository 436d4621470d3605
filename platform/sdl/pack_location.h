// Where the program finds its asset pack when no --assets is given. Tried in order:
//   1. "pack" next to the program (the build tree);
//   2. the install's data folder, first relative to the program's folder (so a relocated install or
//      one staged under DESTDIR finds its own pack), then at the absolute path the build was
//      configured for;
//   3. "fernwhistle/pack" under each folder of $XDG_DATA_DIRS (unset or empty: /usr/local/share and
//      /usr/share); relative entries are ignored, as the XDG base directory rules ask.
// The first of these that is a folder is the pack.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw::sdl {

struct PackSearch {
  std::filesystem::path programDir;            // the folder holding the program
  std::filesystem::path installedFromProgram;  // the install's pack, relative to programDir
  std::filesystem::path installed;             // the install's pack, absolute
  std::optional<std::string> xdgDataDirs;      // $XDG_DATA_DIRS, if set
};

// The folders to try, in order, without repeats.
std::vector<std::filesystem::path> packCandidates(const PackSearch& search);
// The first candidate that is a folder.
std::optional<std::filesystem::path> firstPack(const std::vector<std::filesystem::path>& candidates);

struct PackNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The search for this program: its own folder, the install folders it was built for, the
// environment. Throws PackNotFound naming every folder tried.
std::string locatePack();

}  // namespace fw::sdl
