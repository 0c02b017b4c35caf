#include "platform/audio/WaveReader.h"

#include <cstring>

#include "platform/FileBytes.h"

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;
// Larger files are not sounds this game could have made; refusing them keeps
// a corrupt size field from turning into a huge allocation.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

// The tail shared by every PCM sub-format GUID (00000001-0000-0010-8000-00aa00389b71).
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Chunk {
  const uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Finds a chunk inside [begin, end); every size is checked against what is
// left before it is used, so a lying size cannot reach past end.
bool FindChunk(const uint8_t* begin, const uint8_t* end, const char id[4], Chunk& out) {
  const uint8_t* cursor = begin;
  while (static_cast<std::size_t>(end - cursor) >= 8) {
    uint32_t size = ReadU32(cursor + 4);
    const uint8_t* body = cursor + 8;
    std::size_t left = static_cast<std::size_t>(end - body);
    if (size > left) return false;
    if (std::memcmp(cursor, id, 4) == 0) {
      out = {body, size};
      return true;
    }
    std::size_t padded = size + (size & 1u);
    if (padded > left) return false;
    cursor = body + padded;
  }
  return false;
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

bool ReadFormat(const Chunk& chunk, Format& format) {
  if (chunk.size < 16) return false;
  const uint8_t* p = chunk.data;
  format.tag = ReadU16(p);
  format.channels = ReadU16(p + 2);
  uint32_t rate = ReadU32(p + 4);
  format.blockAlign = ReadU16(p + 12);
  format.bits = ReadU16(p + 14);
  if (rate == 0 || rate > static_cast<uint32_t>(kMaxSampleRate)) return false;
  format.sampleRate = static_cast<int>(rate);
  if (format.tag == kFormatExtensible) {
    // cbSize, valid bits, channel mask, then the sub-format GUID.
    if (chunk.size < 40 || ReadU16(p + 16) < 22) return false;
    const uint8_t* guid = p + 24;
    if (ReadU16(guid) != kFormatPcm || std::memcmp(guid + 2, kPcmGuidTail, sizeof kPcmGuidTail) != 0)
      return false;
    format.tag = kFormatPcm;
  }
  return true;
}

bool IsSupported(const Format& format) {
  if (format.tag != kFormatPcm) return false;
  if (format.channels != 1 && format.channels != 2) return false;
  if (format.bits != 8 && format.bits != 16) return false;
  return format.blockAlign == format.channels * format.bits / 8;
}

// Where the samples lie in a whole file, and their format.
struct Layout {
  Format format;
  std::size_t offset = 0;
  std::size_t size = 0;
};

bool Locate(const uint8_t* bytes, std::size_t size, Layout& layout) {
  if (!bytes || size < 12) return false;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  uint32_t riffSize = ReadU32(bytes + 4);
  // A RIFF size that claims more than the file holds means the file was cut.
  if (riffSize < 4 || riffSize > size - 8) return false;
  const uint8_t* begin = bytes + 12;
  const uint8_t* end = bytes + 8 + riffSize;

  Chunk formatChunk;
  Chunk dataChunk;
  if (!FindChunk(begin, end, "fmt ", formatChunk) || !ReadFormat(formatChunk, layout.format)) return false;
  if (!IsSupported(layout.format)) return false;
  if (!FindChunk(begin, end, "data", dataChunk)) return false;
  if (dataChunk.size == 0 || dataChunk.size % static_cast<std::size_t>(layout.format.blockAlign) != 0)
    return false;
  layout.offset = static_cast<std::size_t>(dataChunk.data - bytes);
  layout.size = dataChunk.size;
  return true;
}

void Describe(const Layout& layout, WaveData& out) {
  out.channels = layout.format.channels;
  out.bitsPerSample = layout.format.bits;
  out.sampleRate = layout.format.sampleRate;
}

}  // namespace

std::size_t WaveData::FrameCount() const {
  std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bitsPerSample / 8);
  return frameBytes ? samples.size() / frameBytes : 0;
}

bool ParseWave(const uint8_t* bytes, std::size_t size, WaveData& out) {
  Layout layout;
  if (!Locate(bytes, size, layout)) return false;
  Describe(layout, out);
  out.samples.assign(bytes + layout.offset, bytes + layout.offset + layout.size);
  return true;
}

bool ReadWaveFile(const std::string& path, WaveData& out) {
  std::vector<uint8_t> bytes;
  Layout layout;
  if (!ReadFileBytes(path, bytes, kMaxFileBytes) || !Locate(bytes.data(), bytes.size(), layout)) return false;
  // The file's own buffer becomes the samples, moved down over the header in
  // place and cut after the data chunk: no second buffer is filled.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(layout.offset));
  bytes.resize(layout.size);
  Describe(layout, out);
  out.samples = std::move(bytes);
  return true;
}

}  // namespace platform
