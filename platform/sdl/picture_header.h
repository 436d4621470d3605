// A picture file's size read from its header alone, so that the loader can refuse a picture too large
// to decode before any of it is decoded. The format is told from the file's first bytes, as SDL2_image
// tells it, not from its name.
#pragma once

#include <string>

namespace fw::sdl {

// The width and height of a QOI picture (from its header), of a PNG (from its IHDR chunk, which
// holds any size a PNG can have), or of another format SDL2_image reads (from stb_image's header
// reader); false when the header cannot be read or stb_image refuses it (it refuses a picture
// of more than 2^30 bytes decoded): such a file is not decoded at all.
bool pictureHeaderSize(const std::string& file, int& width, int& height);

}  // namespace fw::sdl
