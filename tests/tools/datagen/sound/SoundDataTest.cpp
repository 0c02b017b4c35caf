// Every sound the game plays is in the data tree, in a format the audio layer
// reads, mono where it is placed in 3D, and audible.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/WaveReader.h"

namespace {

struct Levels {
  double peak = 0.0;
  double rms = 0.0;
};

// Levels of the first channel over [from, to) seconds.
Levels Measure(const platform::WaveData& wave, double from, double to) {
  std::size_t frames = wave.FrameCount();
  auto first = std::size_t(std::max(0.0, from) * wave.sampleRate);
  auto last = std::min(frames, std::size_t(to * wave.sampleRate));
  Levels levels;
  double sum = 0.0;
  std::size_t stride = std::size_t(wave.channels) * 2;
  for (std::size_t f = first; f < last; ++f) {
    const uint8_t* p = &wave.samples[f * stride];
    double v = int16_t(p[0] | (p[1] << 8)) / 32768.0;
    levels.peak = std::max(levels.peak, std::fabs(v));
    sum += v * v;
  }
  if (last > first) levels.rms = std::sqrt(sum / double(last - first));
  return levels;
}

bool ReadSound(const std::string& name, platform::WaveData& wave) {
  return platform::ReadWaveFile("Data/SoundData/" + name, wave);
}

TEST(SoundData, EveryGameSoundLoadsAndIsAudible) {
  struct Case {
    const char* name;
    bool placedIn3D;
  };
  const Case cases[] = {
      {"gameStart.wav", false},       {"startButton.wav", false},    {"slow.wav", false},
      {"slowFinish.wav", false},      {"playerAttack.wav", false},   {"guitarAttack.wav", false},
      {"guitarAttack2.wav", false},   {"guitarAttack3.wav", false},  {"enemyAttack.wav", false},
      {"stopperBreak.wav", false},    {"avoidance.wav", false},      {"dash.wav", false},
      {"walk2.wav", false},           {"MP.wav", false},             {"stageGauge.wav", false},
      {"stageGaugeMax.wav", false},   {"swing.wav", false},          {"playTheGuitarFirst.wav", false},
      {"playTheGuitar1.wav", false},  {"playTheGuitar2.wav", false}, {"judgeMiss.wav", false},
      {"judgeSuccess.wav", false},    {"judgeSuccess2.wav", false},  {"enemyRotate.wav", false},
      {"bodyAttackPowerCharge.wav", true}, {"vesmiraMove.wav", true}, {"vesmiraShock.wav", true},
      {"vesmiraDeath.wav", true},     {"windOff.wav", true},         {"sharpShoot.wav", true},
      {"sharpLanding.wav", true},     {"sharpCharge.wav", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::WaveData wave;
    ASSERT_TRUE(ReadSound(c.name, wave));
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_TRUE(wave.sampleRate == 44100 || wave.sampleRate == 48000);
    if (c.placedIn3D) {
      EXPECT_EQ(wave.channels, 1) << "OpenAL places only mono sounds";
    }
    double seconds = double(wave.FrameCount()) / wave.sampleRate;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 2.5);
    EXPECT_GT(Measure(wave, 0.0, seconds).peak, 0.3);
  }
}

// The music plays at a tenth of its level and loops as a whole file, so it
// must be loud throughout, including the stretch where the loop wraps.
TEST(SoundData, MusicIsLongLoudAndLoopsWithoutADip) {
  for (const char* name : {"TitleBGM.wav", "battle1BGM.wav"}) {
    SCOPED_TRACE(name);
    platform::WaveData wave;
    ASSERT_TRUE(ReadSound(name, wave));
    EXPECT_EQ(wave.bitsPerSample, 16);
    double seconds = double(wave.FrameCount()) / wave.sampleRate;
    EXPECT_GE(seconds, 20.0);
    Levels whole = Measure(wave, 0.0, seconds);
    EXPECT_GT(whole.peak, 0.9);
    EXPECT_GT(whole.rms, 0.15);
    EXPECT_GT(Measure(wave, 0.0, 0.5).rms, 0.1);
    EXPECT_GT(Measure(wave, seconds - 0.5, seconds).rms, 0.1);
  }
}

}  // namespace
