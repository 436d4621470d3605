// Where each profile's files live inside the data folder. The app, the tests and the move of an
// older single progress file all build these names here.
#pragma once

#include <string>

namespace profilepath {

inline std::string folder(const std::string& id) { return "profiles/" + id; }
inline std::string progressFile(const std::string& id) { return folder(id) + "/myDB.txt"; }

}  // namespace profilepath
