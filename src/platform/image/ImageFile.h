// Image file decoding.
//
// Promises: DecodeImageFile and DecodeImageMemory read PNG and nothing else:
// bytes that do not start with the PNG signature are refused before any
// decoder sees them. Every PNG colour type (palette, grey, grey with alpha,
// RGB, RGBA), every bit depth (16-bit samples keep their high byte) and
// interlaced files come out as 8-bit RGBA rows, top row first, at the image's
// own size. They return false, leaving `out` empty, for a missing or
// unreadable file, a corrupt image (a chunk failing its CRC, damaged
// compressed data, a file that ends before its IEND chunk), or one whose
// header declares more than kMaxImageSide pixels on a side (refused from the
// header, before any pixel is decoded).
#pragma once
#include <cstddef>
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
