// Effects, the click, the tracing sounds and the background music, synthesised from scratch.
#pragma once

#include "common.h"

namespace ag {

// Paths (without extension) of the synthesised clips that the scene description names.
inline constexpr const char* kClickClip = "Sounds/ui/click";
inline constexpr const char* kCheeringClip = "Sounds/tracing/cheering";
inline constexpr const char* kPositiveClip = "Sounds/tracing/positive";
inline constexpr const char* kWrongClip = "Sounds/tracing/wrong";

void buildSounds(const Paths& paths, unsigned jobs);

}  // namespace ag
