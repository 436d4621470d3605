// The settings file: any bytes either parse into settings or are refused with SettingsError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const fw::Settings s = fw::Settings::parse(text, "settings.json");
    (void)s.get("websiteUrl");
  } catch (const fw::SettingsError&) {
  }
  return 0;
}
