// Small sound-synthesis toolkit for the data generator: oscillators, noise,
// filters, envelopes and buffer helpers. Everything is deterministic (seeded
// noise), so every build writes the same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/MathTypes.h"

namespace sound {

constexpr int kSampleRate = 44100;
using ::kPi;
constexpr float kTwoPi = 2.0f * kPi;

using Mono = std::vector<float>;

inline int Samples(float seconds) { return static_cast<int>(seconds * kSampleRate + 0.5f); }
float MidiToHz(float note);
float DbToGain(float db);

// White noise in -1 ... 1 from a xorshift generator.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t state_;
};

// Band-limited (polyBLEP) oscillator; the frequency may change every sample.
class Oscillator {
 public:
  explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
  float Saw(float hz);
  float Square(float hz, float width = 0.5f);
  float Sine(float hz);
  float Triangle(float hz);

 private:
  float phase_;
};

// Biquad filter (direct form I) with the usual cookbook designs.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);
  static Biquad Peak(float hz, float q, float gainDb);
  // The setters keep the filter's state, so a sweep does not click.
  void SetLowPass(float hz, float q = 0.7071f);
  void SetHighPass(float hz, float q = 0.7071f);
  void SetBandPass(float hz, float q);
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Fast tanh-like saturation: odd, monotonic, limits to +-1.
inline float SoftClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Exponential decay factor per sample for a time constant in seconds.
float DecayPerSample(float seconds);

// Attack-decay-sustain-release gain at time t (seconds) of a note held for
// `held` seconds.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.8f;
  float release = 0.05f;
  float At(float t, float held) const;
};

// Mixes src into dst starting at `offset`, wrapping around the end of dst, so
// that tails of a loop's last notes sound again at its start.
void MixWrapped(Mono& dst, const Mono& src, long offset, float gain);
// Mixes src into dst at offset, growing dst when needed.
void MixAt(Mono& dst, const Mono& src, std::size_t offset, float gain);
float Peak(const Mono& buffer);
float Rms(const Mono& buffer);
void Scale(Mono& buffer, float gain);
void NormalizePeak(Mono& buffer, float peak);
// Short linear fades at both ends, so a one-shot starts and stops without a click.
void FadeEnds(Mono& buffer, float fadeInSeconds, float fadeOutSeconds);

}  // namespace sound
