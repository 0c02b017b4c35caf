// PNG files assembled byte by byte for tests: any colour type, bit depth and
// interlacing, with stored (uncompressed) deflate so no compressor is needed.
// Chunks are written with correct CRCs; tests damage the bytes afterwards.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testpng {

enum Colour : uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

inline uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutBigEndian(out, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored deflate blocks holding `raw`.
inline std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> zlib = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    zlib.push_back(at + length >= raw.size() ? 1 : 0);
    zlib.push_back(static_cast<uint8_t>(length));
    zlib.push_back(static_cast<uint8_t>(length >> 8));
    zlib.push_back(static_cast<uint8_t>(~length));
    zlib.push_back(static_cast<uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
    if (raw.empty()) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);
  return zlib;
}

struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t depth = 8;
  uint8_t colour = kRgba;
  bool interlaced = false;
};

inline int SamplesPerPixel(uint8_t colour) {
  switch (colour) {
    case kRgb: return 3;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
    default: return 1;
  }
}

// Rows of `samples` (row-major, SamplesPerPixel values a pixel, each below
// 2^depth), packed at the header's depth: big-endian 16-bit samples, smaller
// ones most significant bit first, each row padded to a byte and preceded by
// filter type 0. An interlaced header gives the seven Adam7 passes in order.
inline std::vector<uint8_t> Scanlines(const Header& h, const std::vector<uint16_t>& samples) {
  struct Pass {
    uint32_t x0, y0, dx, dy;
  };
  static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
  static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const int perPixel = SamplesPerPixel(h.colour);
  std::vector<uint8_t> out;
  auto pack = [&](const Pass* begin, const Pass* end) {
    for (const Pass* p = begin; p != end; ++p) {
      for (uint32_t y = p->y0; y < h.height; y += p->dy) {
        if (p->x0 >= h.width) break;  // an empty pass has no rows at all
        out.push_back(0);
        uint32_t bits = 0, filled = 0;
        for (uint32_t x = p->x0; x < h.width; x += p->dx) {
          for (int s = 0; s < perPixel; ++s) {
            const uint16_t v = samples[(size_t{y} * h.width + x) * perPixel + s];
            if (h.depth == 16) {
              out.push_back(static_cast<uint8_t>(v >> 8));
              out.push_back(static_cast<uint8_t>(v));
            } else if (h.depth == 8) {
              out.push_back(static_cast<uint8_t>(v));
            } else {
              bits = (bits << h.depth) | v;
              filled += h.depth;
              if (filled == 8) {
                out.push_back(static_cast<uint8_t>(bits));
                bits = filled = 0;
              }
            }
          }
        }
        if (filled) out.push_back(static_cast<uint8_t>(bits << (8 - filled)));
      }
    }
  };
  if (h.interlaced) pack(std::begin(kAdam7), std::end(kAdam7));
  else pack(std::begin(kWhole), std::end(kWhole));
  return out;
}

using Chunk = std::pair<std::string, std::vector<uint8_t>>;

// A whole file: signature, IHDR, the `before` chunks (PLTE, tRNS, text),
// one IDAT holding `scanlines`, IEND.
inline std::vector<uint8_t> Assemble(const Header& h, const std::vector<uint8_t>& scanlines,
                                     const std::vector<Chunk>& before = {}) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, h.width);
  PutBigEndian(header, h.height);
  header.insert(header.end(), {h.depth, h.colour, 0, 0, static_cast<uint8_t>(h.interlaced ? 1 : 0)});
  PutChunk(png, "IHDR", header);
  for (const Chunk& c : before) PutChunk(png, c.first.c_str(), c.second);
  PutChunk(png, "IDAT", StoredZlib(scanlines));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace testpng
