// Contact sheets of a built pack: a few PNG pages that show every picture, every poster and a strip
// of frames from every clip, for reviewing the whole pack at a glance.
#pragma once

#include <filesystem>

#include "story.h"

namespace ag {

// Reads the pack in `pack` (its content.json names the stories) and writes the pages to `out`.
void buildContactSheets(const std::filesystem::path& pack, const std::filesystem::path& out, unsigned jobs);

}  // namespace ag
