// What is actually heard: OpenAL Soft's wave writer records the mixed output
// to a file, which is then read back. OpenAL reads its configuration once per
// process, so each check runs in a fresh child process (a death test in the
// "threadsafe" style re-runs this program) and reports through its exit code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/WaveBytes.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/resource/SoundCache.h"
#include "platform/audio/WaveReader.h"

namespace {

struct ChannelLevels {
  float leftPeak = 0.0f;
  float rightPeak = 0.0f;
};

ChannelLevels Measure(const platform::WaveData& wave) {
  ChannelLevels levels;
  for (std::size_t i = 0; i + 3 < wave.samples.size(); i += 4) {
    auto left = int16_t(wave.samples[i] | (wave.samples[i + 1] << 8));
    auto right = int16_t(wave.samples[i + 2] | (wave.samples[i + 3] << 8));
    levels.leftPeak = std::max(levels.leftPeak, std::fabs(left / 32768.0f));
    levels.rightPeak = std::max(levels.rightPeak, std::fabs(right / 32768.0f));
  }
  return levels;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

// In the child: routes OpenAL to a wave file, lets `play` start sounds, waits
// until they have finished, closes the device and returns what was recorded.
template <class Play>
ChannelLevels Record(double tonePeak, Play play) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tolvaren-wave-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string output = (folder / "out.wav").string();
  std::string config = (folder / "alsoft.conf").string();
  std::string text = "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                     "hrtf = false\ndither = false\n[wave]\nfile = " + output + "\n";
  std::vector<uint8_t> configBytes(text.begin(), text.end());
  if (!audiotest::WriteFile(config, configBytes)) Fail("cannot write the OpenAL configuration");
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  std::string tone = (folder / "tone.wav").string();
  if (!audiotest::WriteFile(tone, audiotest::MakeTone(0.3, 440.0, tonePeak))) Fail("cannot write the tone");
  FwAudioManager& manager = FwAudioManager::GetInstance();
  manager.Init();
  play(tone);
  manager.Update();
  for (int frame = 0; frame < 400 && manager.GetPlayingCount() > 0; ++frame) {
    usleep(10000);
    manager.Update();
  }
  if (manager.GetPlayingCount() > 0) Fail("the sound never finished");
  usleep(100000);
  manager.Release();  // closes the device, which completes the file

  platform::WaveData recorded;
  if (!platform::ReadWaveFile(output, recorded)) Fail("no readable recording");
  if (recorded.channels != 2 || recorded.bitsPerSample != 16) Fail("unexpected recording format");
  std::filesystem::remove_all(folder);
  return Measure(recorded);
}

class WaveWriter : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WaveWriter, SoundToTheRightIsHeardOnTheRightOnlyAndAttenuated) {
  EXPECT_EXIT(
      {
        ChannelLevels levels = Record(0.5, [](const std::string& tone) {
          SoundCache::GetInstance().SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
          // 100 away with the game's scaler of 50: half the level.
          SoundCache::GetInstance().PlaySound3D(tone, {100, 0, 0}, 1.0f, false, 50.0f);
        });
        if (levels.leftPeak > 0.001f) Fail("the left channel is not silent");
        if (std::fabs(levels.rightPeak - 0.25f) > 0.02f) Fail("the right channel is not at half the tone's 0.5");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WaveWriter, TurnedListenerHearsTheSameSpotOnTheLeft) {
  EXPECT_EXIT(
      {
        ChannelLevels levels = Record(0.5, [](const std::string& tone) {
          // Facing -z, the point at +x is on the hero's left.
          SoundCache::GetInstance().SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
          SoundCache::GetInstance().PlaySound3D(tone, {50, 0, 0}, 1.0f, false, 50.0f);
        });
        if (levels.rightPeak > 0.001f) Fail("the right channel is not silent");
        if (std::fabs(levels.leftPeak - 0.5f) > 0.03f) Fail("the left channel is not at the tone's level");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WaveWriter, TwoDVoiceIsCentredAndVolumeGoesAboveOne) {
  EXPECT_EXIT(
      {
        ChannelLevels once = Record(0.25, [](const std::string& tone) { SoundCache::GetInstance().PlaySound(tone, 1.0f, false); });
        ChannelLevels loud = Record(0.25, [](const std::string& tone) {
          // A fresh path: the cache would otherwise hand back the first
          // engine's sound, which died with it.
          std::string copy = tone + ".loud.wav";
          std::filesystem::copy_file(tone, copy, std::filesystem::copy_options::overwrite_existing);
          SoundCache::GetInstance().PlaySound(copy, 2.0f, false);
        });
        if (once.leftPeak < 0.05f || std::fabs(once.leftPeak - once.rightPeak) > 0.002f) Fail("2D voice not centred");
        if (std::fabs(loud.leftPeak / once.leftPeak - 2.0f) > 0.05f) Fail("volume 2.0 is not twice as loud");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
