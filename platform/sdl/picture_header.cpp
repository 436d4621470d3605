/*
 * Looks at no more than the first 24 bytes itself and picks the reader by signature: QOI goes to
 * qoiSize, PNG is parsed here, and all else goes to stb_image.
 */
#include "platform/sdl/picture_header.h"

#include <stb_image.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/sdl/qoi_picture.h"

namespace fw::sdl {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kPngHeaderBytes = 24;  // signature, the IHDR chunk's length and type, width, height

std::uint32_t bigEndian(const unsigned char* p) {
  // Each byte is widened before its shift, as a byte of 128 or more shifted by 24 would overflow
  // int. The bytes 0, 0, 1, 0 give 256.
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

bool pictureHeaderSize(const std::string& file, int& width, int& height) {
  std::array<unsigned char, kPngHeaderBytes> head{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A short or unopened file gives a smaller count, so each comparison below first checks that its
  // bytes were read.
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got >= 4 && std::memcmp(head.data(), "qoif", 4) == 0) return qoiSize(file, width, height);
  if (got >= 8 && std::memcmp(head.data(), kPngSignature, 8) == 0) {
    // The first chunk is IHDR, 13 bytes long; width and height are 1 to 2^31 - 1.
    if (got < kPngHeaderBytes || bigEndian(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0) return false;
    const std::uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
    // Tested before the casts, so a refused PNG leaves width and height untouched.
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  int channels = 0;
  return stbi_info(file.c_str(), &width, &height, &channels) != 0;
}

}  // namespace fw::sdl
