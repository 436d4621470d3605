// The content file and the content checker: any bytes are read into story content or refused with
// ContentError, and content that is read is checked without failing any other way.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/content/content_check.h"
#include "platform/content_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const fw::StoryContent content = fw::parseContent(text, "content.json");
    (void)checkContent(content);
  } catch (const fw::ContentError&) {
  }
  return 0;
}
