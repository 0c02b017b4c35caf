// WAV files through the reader. What it accepts must describe itself: a
// supported format and whole frames of samples, all from inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/audio/WaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::WaveData wave;
  if (!platform::ParseWave(data, size, wave)) return 0;
  const size_t frameBytes = static_cast<size_t>(wave.channels) * static_cast<size_t>(wave.bitsPerSample / 8);
  if ((wave.channels != 1 && wave.channels != 2) || (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) ||
      wave.sampleRate <= 0 || wave.samples.empty() || wave.samples.size() > size ||
      wave.samples.size() % frameBytes != 0 || wave.FrameCount() * frameBytes != wave.samples.size())
    std::abort();
  return 0;
}
