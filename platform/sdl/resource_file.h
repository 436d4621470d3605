// The file of a resource path in an asset pack: the path under the pack's Resources folder with the
// first of its possible extensions that names a regular file.
#pragma once

#include <initializer_list>
#include <string>

namespace fw::sdl {

// The Resources folder of the pack in `packDir`, with its trailing slash.
std::string resourcesFolder(const std::string& packDir);
// `resources`: the pack's Resources folder with its trailing slash. "" when the path is empty or no
// extension gives a regular file.
std::string resourceFile(const std::string& resources, const std::string& path, std::initializer_list<const char*> extensions);

}  // namespace fw::sdl
