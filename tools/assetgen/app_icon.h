// The desktop icon: the logo's emblem (the herb and the bird) on a rounded tile, as a scalable SVG
// and as PNGs in the sizes of the hicolor icon theme.
#pragma once

#include <filesystem>

#include "icons.h"

namespace ag {

inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Writes DIR/scalable.svg and DIR/N.png for every size N.
void buildAppIcon(const Icons& icons, const std::filesystem::path& dir);

}  // namespace ag
