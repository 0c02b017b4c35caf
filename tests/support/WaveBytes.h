// Builds wave files byte by byte for the audio tests, so that each test can
// bend exactly one field of an otherwise valid file.
#pragma once
#include "support/TestFiles.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace audiotest {

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
inline void SetU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t((v >> (8 * i)) & 0xFF);
}
inline void SetU16(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
  bytes[at] = uint8_t(v & 0xFF);
  bytes[at + 1] = uint8_t((v >> 8) & 0xFF);
}

struct WaveSpec {
  int channels = 1;
  int bits = 16;
  int rate = 44100;
  int frames = 64;
  uint16_t formatTag = 1;
  bool extensible = false;
  bool listChunkFirst = false;  // an odd-sized chunk before "fmt " to skip
};

// Offsets inside a plain file from MakeWave (no list chunk).
constexpr std::size_t kRiffSizeAt = 4;
constexpr std::size_t kFmtSizeAt = 16;
constexpr std::size_t kFormatTagAt = 20;
constexpr std::size_t kChannelsAt = 22;
constexpr std::size_t kRateAt = 24;
constexpr std::size_t kBlockAlignAt = 32;
constexpr std::size_t kBitsAt = 34;
constexpr std::size_t kDataSizeAt = 40;

// Samples: a sine at a quarter of full scale, so the data is not all zero.
inline std::vector<uint8_t> MakeWave(const WaveSpec& layout) {
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  if (layout.listChunkFirst) {
    PutTag(body, "LIST");
    PutU32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
  }
  int blockAlign = layout.channels * layout.bits / 8;
  PutTag(body, "fmt ");
  PutU32(body, layout.extensible ? 40 : 16);
  PutU16(body, layout.extensible ? 0xFFFE : layout.formatTag);
  PutU16(body, uint32_t(layout.channels));
  PutU32(body, uint32_t(layout.rate));
  PutU32(body, uint32_t(layout.rate * blockAlign));
  PutU16(body, uint32_t(blockAlign));
  PutU16(body, uint32_t(layout.bits));
  if (layout.extensible) {
    PutU16(body, 22);
    PutU16(body, uint32_t(layout.bits));
    PutU32(body, layout.channels == 2 ? 3u : 4u);
    PutU16(body, layout.formatTag);  // first two bytes of the sub-format GUID
    const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    body.insert(body.end(), tail, tail + 14);
  }
  PutTag(body, "data");
  PutU32(body, uint32_t(layout.frames * blockAlign));
  for (int f = 0; f < layout.frames; ++f) {
    for (int c = 0; c < layout.channels; ++c) {
      double v = 0.25 * std::sin(f * 0.3);
      if (layout.bits == 8) body.push_back(uint8_t(128 + std::lround(v * 127)));
      else if (layout.bits == 16) PutU16(body, uint16_t(int16_t(std::lround(v * 32767))));
      else for (int b = 0; b < layout.bits / 8; ++b) body.push_back(0x11);
    }
  }
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutU32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A mono 16-bit tone: `seconds` of a sine at `hz` with the given peak.
inline std::vector<uint8_t> MakeTone(double seconds, double hz, double peak) {
  WaveSpec layout;
  layout.frames = int(seconds * layout.rate);
  std::vector<uint8_t> bytes = MakeWave(layout);
  std::size_t data = 44;
  for (int f = 0; f < layout.frames; ++f) {
    double v = peak * std::sin(2.0 * 3.14159265358979 * hz * f / layout.rate);
    SetU16(bytes, data + 2 * std::size_t(f), uint16_t(int16_t(std::lround(v * 32767))));
  }
  return bytes;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return testfiles::WriteFileBytes(path, bytes);
}

}  // namespace audiotest
