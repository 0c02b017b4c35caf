// Image file decoding.
//
// Promises: DecodeImageFile reads PNG (and the other formats stb_image knows:
// JPEG, TGA, BMP, GIF, HDR as 8-bit) into 8-bit RGBA rows, top row first, at
// the image's own size. It returns false, leaving `out` empty, for a missing
// or unreadable file, a corrupt image, or one whose header declares more than
// kMaxImageSide pixels on a side (refused before any pixel is decoded).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr uint32_t kMaxImageSide = 8192;

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

bool DecodeImageFile(const std::string& path, Image& out);
bool DecodeImageMemory(const uint8_t* data, size_t size, Image& out);

}  // namespace platform
