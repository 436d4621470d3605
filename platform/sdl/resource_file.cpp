/*
 * Builds the candidate file names for a resource path and returns the first that exists, in the
 * caller's order of extensions.
 */
#include "platform/sdl/resource_file.h"

#include <filesystem>

namespace fw::sdl {

std::string resourcesFolder(const std::string& packDir) { return packDir + "/Resources/"; }

std::string resourceFile(const std::string& resources, const std::string& path, std::initializer_list<const char*> extensions) {
  if (path.empty()) return "";
  std::error_code ec;
  for (const char* ext : extensions) {
    std::string file = resources + path + ext;
    // Passing ec makes a failed lookup count as no file instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return "";
}

}  // namespace fw::sdl
