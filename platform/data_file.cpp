#include "platform/data_file.h"

#include <fstream>
#include <sstream>

namespace fw {

std::optional<std::string> readTextFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::string> unknownKey(const nlohmann::json& j, std::initializer_list<const char*> keys) {
  for (const auto& [key, v] : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) return key;
  }
  return std::nullopt;
}

}  // namespace fw
