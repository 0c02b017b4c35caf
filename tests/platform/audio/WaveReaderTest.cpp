// The wave reader must turn every malformed file into a failed read without
// touching memory outside the file (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/WaveBytes.h"
#include "platform/audio/WaveReader.h"
#include "support/TestFiles.h"

namespace {

using audiotest::MakeWave;
using audiotest::WaveSpec;

// Parses from a heap copy of exactly the given size, so that any read past
// the end is caught by the address sanitizer.
bool Parse(const std::vector<uint8_t>& bytes, platform::WaveData& out) {
  // A vector may own spare capacity past its size, which would hide a short overrun; a separate
  // array has none. An empty file gets one byte, so the pointer is still real and only the size
  // says there is nothing to read.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  return platform::ParseWave(exact.get(), bytes.size(), out);
}

TEST(WaveReader, ReadsEverySupportedLayout) {
  struct Case {
    const char* name;
    WaveSpec layout;
  };
  // The fields are channels, bits, rate, frames, format code, extensible and odd chunk. RIFF pads
  // chunks to an even length, so a chunk of odd size before fmt makes the reader step over the pad
  // byte to find the next id. The 63 frames of 8-bit mono give the data itself an odd size.
  const Case cases[] = {
      {"16-bit mono", {1, 16, 44100, 64}},
      {"16-bit stereo", {2, 16, 48000, 64}},
      {"8-bit mono", {1, 8, 22050, 63}},
      {"8-bit stereo", {2, 8, 11025, 64}},
      {"extensible 16-bit stereo", {2, 16, 44100, 64, 1, true}},
      {"odd chunk before fmt", {1, 16, 44100, 64, 1, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::WaveData wave;
    ASSERT_TRUE(Parse(MakeWave(c.layout), wave));
    EXPECT_EQ(wave.channels, c.layout.channels);
    EXPECT_EQ(wave.bitsPerSample, c.layout.bits);
    EXPECT_EQ(wave.sampleRate, c.layout.rate);
    // A frame is one sample for each channel, so 64 frames of 16-bit stereo are 128 samples in 256
    // bytes.
    EXPECT_EQ(wave.FrameCount(), std::size_t(c.layout.frames));
  }
}

TEST(WaveReader, RejectsMalformedAndUnsupportedFiles) {
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  struct Case {
    const char* name;
    WaveSpec layout;
    // Applied to a file MakeWave has already built, so a case can break one field and leave the
    // rest as they were.
    Edit edit;
  };
  auto none = [](std::vector<uint8_t>&) {};
  // The RIFF size leaves out the first 8 bytes, so writing b.size() there claims 8 bytes too many.
  // Sizes near 0xFFFFFFFF wrap around if added to an offset in 32 bits and could then look small.
  // A 16-bit stereo frame is 4 bytes, so 254 bytes are 63 frames and 2 bytes over. The file of 12
  // bytes has a RIFF size of 4, which agrees with its length, so it must fail for its missing
  // chunks.
  const Case cases[] = {
      {"not RIFF", {}, [](auto& b) { b[0] = 'X'; }},
      {"not WAVE", {}, [](auto& b) { b[8] = 'X'; }},
      {"RIFF size beyond the file", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kRiffSizeAt, uint32_t(b.size())); }},
      {"RIFF size huge", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kRiffSizeAt, 0xFFFFFFF0u); }},
      {"fmt chunk too small", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kFmtSizeAt, 12); }},
      {"fmt size beyond the file", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kFmtSizeAt, 0xFFFFFFFFu); }},
      {"data size beyond the file", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kDataSizeAt, 129); }},
      {"data size huge", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kDataSizeAt, 0xFFFFFFFFu); }},
      {"data not whole frames", {2, 16}, [](auto& b) { audiotest::SetU32(b, audiotest::kDataSizeAt, 254); }},
      {"empty data", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kDataSizeAt, 0); }},
      {"zero channels", {}, [](auto& b) { audiotest::SetU16(b, audiotest::kChannelsAt, 0); }},
      {"three channels", {}, [](auto& b) { audiotest::SetU16(b, audiotest::kChannelsAt, 3); }},
      {"block align lies", {}, [](auto& b) { audiotest::SetU16(b, audiotest::kBlockAlignAt, 4); }},
      {"zero sample rate", {}, [](auto& b) { audiotest::SetU32(b, audiotest::kRateAt, 0); }},
      {"float samples", {1, 32, 44100, 64, 3}, none},
      {"ADPCM", {1, 16, 44100, 64, 2}, none},
      {"24-bit PCM", {1, 24, 44100, 64}, none},
      {"extensible float", {1, 32, 44100, 64, 3, true}, none},
      {"no data chunk", {}, [](auto& b) { b[36] = 'x'; }},
      {"no fmt chunk", {}, [](auto& b) { b[12] = 'x'; }},
      {"file is only a RIFF header", {}, [](auto& b) { b.resize(12); audiotest::SetU32(b, 4, 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = MakeWave(c.layout);
    c.edit(bytes);
    platform::WaveData wave;
    wave.channels = 7;  // a failed read leaves the output alone
    EXPECT_FALSE(Parse(bytes, wave));
    EXPECT_EQ(wave.channels, 7);
  }
}

// The sizes in the headers still describe the whole file, so every shorter prefix must fail, from
// no bytes at all to just the last one gone. The layouts are kept to a few frames because each
// length is copied and parsed anew.
TEST(WaveReader, EveryTruncationFails) {
  for (WaveSpec layout : {WaveSpec{1, 16, 44100, 8}, WaveSpec{2, 16, 44100, 8, 1, true}, WaveSpec{1, 8, 8000, 9, 1, false, true}}) {
    std::vector<uint8_t> whole = MakeWave(layout);
    for (std::size_t size = 0; size < whole.size(); ++size) {
      SCOPED_TRACE(size);
      std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(size));
      platform::WaveData wave;
      EXPECT_FALSE(Parse(cut, wave));
    }
  }
}

// A file on disk gives what its bytes give in memory, with chunks before and
// after the samples: the file's buffer is cut down to the samples in place.
TEST(WaveReader, AFileReadsAsItsBytesParse) {
  testfiles::TempFolder folder("wave");
  // The second layout has an extra chunk before fmt, so its samples start further into the file
  // than in a plain one.
  for (WaveSpec layout : {WaveSpec{2, 16, 44100, 64}, WaveSpec{1, 8, 8000, 9, 1, false, true}}) {
    std::vector<uint8_t> bytes = MakeWave(layout);
    // A LIST chunk of 12 bytes: id, little-endian size 4, then the body "INFO". It puts bytes
    // after the samples that must not end up in them.
    bytes.insert(bytes.end(), {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'});
    // The appended chunk must be counted in the RIFF size, which leaves out the 8 bytes of the
    // RIFF id and the size itself.
    audiotest::SetU32(bytes, audiotest::kRiffSizeAt, uint32_t(bytes.size() - 8));
    const std::string path = folder / "sound.wav";
    ASSERT_TRUE(testfiles::WriteFileBytes(path, bytes));
    platform::WaveData parsed, read;
    ASSERT_TRUE(Parse(bytes, parsed));
    ASSERT_TRUE(platform::ReadWaveFile(path, read));
    EXPECT_EQ(read.channels, parsed.channels);
    EXPECT_EQ(read.bitsPerSample, parsed.bitsPerSample);
    EXPECT_EQ(read.sampleRate, parsed.sampleRate);
    // Comparing the whole buffers catches samples taken from the wrong offset as well as header or
    // LIST bytes left at either end.
    EXPECT_EQ(read.samples, parsed.samples);
    EXPECT_EQ(read.FrameCount(), std::size_t(layout.frames));
  }
}

// Each failure must come back as false, since an exception would fail the test. The folder is a
// case of its own because on some platforms a directory can be opened like a file and only the
// read fails. A null pointer with size 0 must be turned down as well.
TEST(WaveReader, FileReadFailsQuietly) {
  platform::WaveData wave;
  EXPECT_FALSE(platform::ReadWaveFile("Data/SoundData/no-such-sound.wav", wave));
  EXPECT_FALSE(platform::ReadWaveFile(std::filesystem::temp_directory_path().string(), wave));
  EXPECT_FALSE(platform::ParseWave(nullptr, 0, wave));
}

}  // namespace
