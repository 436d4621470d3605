// The skin: any bytes either parse into styles that can be looked up or are refused with SkinError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    fw::Skin skin = fw::Skin::parse(text, "skin.json");
    for (const fw::Style* style : skin.allStyles()) (void)skin.style(style->name);
    (void)skin.style("no such style");
  } catch (const fw::SkinError&) {
  }
  return 0;
}
