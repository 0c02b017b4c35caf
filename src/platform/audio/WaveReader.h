// Reader of RIFF/WAVE files holding integer PCM.
//
// Promises:
// - Accepts 8-bit (unsigned) and 16-bit (signed little-endian) PCM, mono or
//   stereo, plain or in the extensible format with a PCM sub-format, at any
//   sample rate from 1 Hz to 384 kHz.
// - Everything else fails: a file that is missing or unreadable, not RIFF,
//   truncated, with chunk sizes that run past the data, a block alignment that
//   does not match the channels and bits, zero channels, no or empty sample
//   data, or another encoding. A failed read returns false and leaves the
//   output untouched; it never reads outside the bytes it was given.
// - Chunks it does not need (lists, cue points, loop points) are skipped.
// - ReadWaveFile reads the file once, into the buffer that becomes `samples`;
//   only a regular file of at most 256 MB is read.
//
// Lifecycle: WaveData is a plain value that owns its samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct WaveData {
  int channels = 0;           // 1 or 2
  int bitsPerSample = 0;      // 8 or 16
  int sampleRate = 0;         // frames per second
  std::vector<uint8_t> samples;  // interleaved frames as stored in the file

  std::size_t FrameCount() const;
};

bool ParseWave(const uint8_t* bytes, std::size_t size, WaveData& out);
bool ReadWaveFile(const std::string& path, WaveData& out);

}  // namespace platform
