/*
 * Builds a whole wave file in memory: a 44-byte header set field by field at fixed offsets, then
 * the clamped, rounded samples. Numbers in both parts pass through the same low-byte-first
 * setters, so the host's byte order doesn't matter.
 */
#include "sound/WavEncoder.h"

#include <cstring>

namespace sound {
namespace {

void SetU16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
void SetU32(uint8_t* at, uint32_t value) {
  SetU16(at, value & 0xFFFF);
  SetU16(at + 2, value >> 16);
}

constexpr std::size_t kHeaderBytes = 44;

}  // namespace

std::vector<uint8_t> EncodeWav16(const std::vector<float>& interleaved, int channels, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  std::vector<uint8_t> out(kHeaderBytes + dataBytes);
  uint8_t* h = out.data();
  std::memcpy(h, "RIFF", 4);
  // This size excludes the first 8 bytes, the tag and itself: 44 - 8 = 36.
  SetU32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  SetU32(h + 16, 16);
  SetU16(h + 20, 1);  // integer PCM
  SetU16(h + 22, static_cast<uint32_t>(channels));
  SetU32(h + 24, static_cast<uint32_t>(sampleRate));
  SetU32(h + 28, static_cast<uint32_t>(sampleRate * channels * 2));
  SetU16(h + 32, static_cast<uint32_t>(channels * 2));
  SetU16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  SetU32(h + 40, dataBytes);

  uint8_t* bytes = h + kHeaderBytes;
  const float* in = interleaved.data();
  for (std::size_t i = 0, n = interleaved.size(); i < n; ++i) {
    float value = in[i] < -1.0f ? -1.0f : (in[i] > 1.0f ? 1.0f : in[i]);
    float scaled = value * 32767.0f;
    // The cast drops the fraction, so half is added away from zero first: 0.5 scales to 16383.5
    // and is stored as 16384.
    auto sample = static_cast<uint16_t>(static_cast<int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f)));
    SetU16(bytes + 2 * i, sample);
  }
  return out;
}

}  // namespace sound
