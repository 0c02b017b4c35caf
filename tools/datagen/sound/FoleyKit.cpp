/*
 * Renders three effect building blocks, each as a per-sample lambda whose oscillators, noise and
 * filters live outside it and carry their state from one sample to the next. Samples must
 * therefore be computed in order, as Render does.
 */
#include <cmath>

#include "sound/EffectSounds.h"

namespace sound {

Mono Whoosh(float seconds, float startHz, float peakHz, float endHz, float peakAt, uint32_t seed) {
  Noise air(seed);
  Biquad band = Biquad::BandPass(startHz, 1.4f);
  Biquad second = Biquad::BandPass(startHz, 1.4f);
  int counter = 0;
  return Render(seconds, [&](float t) {
    float u = t / seconds;
    // New coefficients every 32 samples, about 0.7 ms, save a sine and cosine per sample. The
    // first pass already replaces the designs made above.
    if ((counter++ & 31) == 0) {
      float hz = u < peakAt ? startHz + (peakHz - startHz) * (u / peakAt)
                            : peakHz + (endHz - peakHz) * ((u - peakAt) / (1.0f - peakAt));
      band.SetBandPass(hz, 1.4f);
      second.SetBandPass(hz * 1.5f, 2.0f);
    }
    // The quarter sine and quarter cosine meet at 1 at peakAt; squaring them below flattens the
    // start and end of the swell.
    float swell = u < peakAt ? std::sin(0.5f * kPi * u / peakAt) : std::cos(0.5f * kPi * (u - peakAt) / (1.0f - peakAt));
    float x = air.Next();
    return (band.Process(x) + 0.5f * second.Process(x)) * swell * swell;
  });
}

Mono Thud(float seconds, float startHz, float endHz, float crack) {
  Oscillator body;
  Noise snap(71);
  Biquad crackTone = Biquad::BandPass(2200.0f, 0.9f);
  return Render(seconds, [&](float t) {
    float hz = endHz + (startHz - endHz) * std::exp(-t * 30.0f);
    float x = body.Sine(hz) * std::exp(-t * 12.0f) * std::fmin(1.0f, t / 0.001f);
    // The crack has a time constant of about 11 ms against the body's 83 ms, so only the low sine
    // lingers.
    x += crack * crackTone.Process(snap.Next()) * std::exp(-t * 90.0f);
    return SoftClip(1.5f * x);
  });
}

Mono Bell(float pitch, float seconds, float decay) {
  const float hz = MidiToHz(pitch);
  Oscillator a, b, c;
  return Render(seconds, [&](float t) {
    float x = a.Sine(hz) + 0.45f * b.Sine(hz * 2.76f) * std::exp(-t * 6.0f) +
              0.25f * c.Sine(hz * 5.4f) * std::exp(-t * 12.0f);
    return x * std::exp(-t * decay) * std::fmin(1.0f, t / 0.002f);
  });
}

}  // namespace sound
