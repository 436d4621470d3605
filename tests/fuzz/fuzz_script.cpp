// The scripted mode's script: any bytes either parse into commands or are refused with ScriptError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)fw::sdl::parseScript(text, "script.txt");
  } catch (const fw::sdl::ScriptError&) {
  }
  return 0;
}
