// The scene description (with the tracing letters' data): any bytes either build the scene graph and
// widgets or are refused with SceneError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/scene_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  try {
    (void)fw::parseSceneDescription(text, "scene.json", scene, widgets);
  } catch (const fw::SceneError&) {
  }
  return 0;
}
