// Turns float samples into the bytes of a 16-bit PCM wave file.
#pragma once
#include <cstdint>
#include <vector>

namespace sound {

// `interleaved` holds channels samples per frame in -1 ... 1 (clamped).
std::vector<uint8_t> EncodeWav16(const std::vector<float>& interleaved, int channels, int sampleRate);

}  // namespace sound
