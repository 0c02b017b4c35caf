/*
 * Converts note numbers and decibels, and supplies the per-sample generators, filters and
 * envelopes and the whole-buffer steps that sounds are built from. An oscillator returns the value
 * at its current phase and then advances, so each voice needs its own object, called once per
 * sample. The filter designs all end in Biquad::Set, which replaces the coefficients but leaves
 * the history that Process reads.
 */
#include "sound/Dsp.h"

#include <algorithm>
#include <cmath>

namespace sound {

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

namespace {
// The polyBLEP correction that removes most of the aliasing of a jump.
float Blep(float t, float dt) {
  // With t the phase and dt its step, only samples within one step of the jump change. The result
  // runs from -1 to 0 just after it and from 0 to 1 just before, so a saw passes through 0 there
  // instead of leaping from 1 to -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
}  // namespace

// Each waveform advances the phase itself: these run per sample in debug
// builds too, where a call per step costs.
float Oscillator::Saw(float hz) {
  float dt = hz / kSampleRate;
  float value = 2.0f * phase_ - 1.0f - Blep(phase_, dt);
  phase_ += dt;
  // One subtraction is enough only while hz does not exceed the sample rate.
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return value;
}

float Oscillator::Square(float hz, float width) {
  float dt = hz / kSampleRate;
  float value = phase_ < width ? 1.0f : -1.0f;
  value += Blep(phase_, dt);
  // Moves the falling edge to phase 0, where Blep expects a jump: with width 0.25, phase 0.25
  // gives 1.0 and wraps to 0.
  float shifted = phase_ + (1.0f - width);
  if (shifted >= 1.0f) shifted -= 1.0f;
  value -= Blep(shifted, dt);
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return value;
}

float Oscillator::Sine(float hz) {
  float value = std::sin(kTwoPi * phase_);
  phase_ += hz / kSampleRate;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return value;
}

float Oscillator::Triangle(float hz) {
  // The ramps meet at 1 and -1 without a jump, so no Blep is needed.
  float value = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_;
  phase_ += hz / kSampleRate;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return value;
}

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {
struct Angle {
  float cosine;
  float alpha;
};
Angle FilterAngle(float hz, float q) {
  // The upper limit, 19845 Hz, keeps the angle below pi, where the sine and with it alpha would
  // fall to zero. q must not be 0.
  float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * kSampleRate) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2.0f * q)};
}
}  // namespace

void Biquad::SetLowPass(float hz, float q) {
  Angle a = FilterAngle(hz, q);
  float c = a.cosine;
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a.alpha, -2 * c, 1 - a.alpha);
}

void Biquad::SetHighPass(float hz, float q) {
  Angle a = FilterAngle(hz, q);
  float c = a.cosine;
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a.alpha, -2 * c, 1 - a.alpha);
}

void Biquad::SetBandPass(float hz, float q) {
  Angle a = FilterAngle(hz, q);
  Set(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosine, 1 - a.alpha);
}

Biquad Biquad::LowPass(float hz, float q) {
  Biquad f;
  f.SetLowPass(hz, q);
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  Biquad f;
  f.SetHighPass(hz, q);
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  Biquad f;
  f.SetBandPass(hz, q);
  return f;
}

Biquad Biquad::Peak(float hz, float q, float gainDb) {
  Biquad f;
  // Half the decibels, since the gain at the centre is a / (1 / a), or a squared: 4 dB gives about
  // 1.26, squared 1.58.
  float a = std::pow(10.0f, gainDb / 40.0f);
  float w = kTwoPi * std::min(hz, 0.45f * kSampleRate) / kSampleRate;
  float alpha = std::sin(w) / (2.0f * q);
  float c = std::cos(w);
  f.Set(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
  return f;
}

float DecayPerSample(float seconds) { return std::exp(-1.0f / (seconds * kSampleRate)); }

float Adsr::At(float t, float held) const {
  float level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  // Release scales the level the curve has at t, not one frozen at `held`, so a note let go early
  // still moves through attack or decay while it fades.
  if (t > held) {
    float r = (t - held) / release;
    level *= r >= 1.0f ? 0.0f : 1.0f - r;
  }
  return level;
}

// The hot loops below work on raw pointers: the generator runs in debug
// builds too, where every iterator call costs.
void MixWrapped(Mono& dst, const Mono& src, long offset, float gain) {
  long size = static_cast<long>(dst.size());
  if (size == 0) return;
  // A remainder keeps the sign of the offset, hence the second step: -30 in a size of 100 gives
  // 70.
  long at = ((offset % size) + size) % size;
  float* out = dst.data();
  const float* in = src.data();
  std::size_t left = src.size();
  while (left > 0) {
    // A source longer than dst goes round again: 250 samples from position 70 of 100 run as 30,
    // 100, 100 and 20.
    std::size_t run = std::min(left, static_cast<std::size_t>(size - at));
    float* o = out + at;
    for (std::size_t i = 0; i < run; ++i) o[i] += in[i] * gain;
    in += run;
    left -= run;
    at = 0;
  }
}

void MixAt(Mono& dst, const Mono& src, std::size_t offset, float gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  float* out = dst.data() + offset;
  const float* in = src.data();
  for (std::size_t i = 0, n = src.size(); i < n; ++i) out[i] += in[i] * gain;
}

float Peak(const Mono& buffer) {
  float peak = 0.0f;
  const float* in = buffer.data();
  for (std::size_t i = 0, n = buffer.size(); i < n; ++i) peak = std::fmax(peak, std::fabs(in[i]));
  return peak;
}

float Rms(const Mono& buffer) {
  if (buffer.empty()) return 0.0f;
  double sum = 0.0;
  const float* in = buffer.data();
  for (std::size_t i = 0, n = buffer.size(); i < n; ++i) sum += double(in[i]) * in[i];
  return static_cast<float>(std::sqrt(sum / buffer.size()));
}

void Scale(Mono& buffer, float gain) {
  float* out = buffer.data();
  for (std::size_t i = 0, n = buffer.size(); i < n; ++i) out[i] *= gain;
}

void NormalizePeak(Mono& buffer, float peak) {
  float current = Peak(buffer);
  if (current > 0.0f) Scale(buffer, peak / current);
}

void FadeEnds(Mono& buffer, float fadeInSeconds, float fadeOutSeconds) {
  std::size_t in = std::min(buffer.size(), static_cast<std::size_t>(Samples(fadeInSeconds)));
  std::size_t out = std::min(buffer.size(), static_cast<std::size_t>(Samples(fadeOutSeconds)));
  for (std::size_t i = 0; i < in; ++i) buffer[i] *= float(i) / float(in);
  // Counts back from the end, so the last sample becomes 0. Where the two fades overlap, their
  // gains multiply.
  for (std::size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace sound
