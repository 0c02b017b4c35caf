/*
 * Synthesises single notes and drum hits, each into a new mono buffer. The usual path is
 * oscillators or noise, then filters and saturation, then a gain curve. Lead, power chord and bass
 * add their release after the requested seconds, so their buffers are longer than the note and a
 * caller has to mix the tails over what follows. Noise seeds are fixed or come from the arguments,
 * which makes equal calls give equal samples.
 */
#include "sound/Instruments.h"

#include <cmath>

namespace sound {
namespace {

// 2^(semitones / 12) for the small bends and vibrato of a note.
float BendRatio(float semitones) { return std::exp2(semitones / 12.0f); }

}  // namespace

// Pitches are MIDI note numbers, and a negative fromPitch marks a fresh note rather than a slide
// from an earlier one.
Mono RenderLead(float pitch, float fromPitch, float seconds, float drive) {
  const float release = 0.07f;
  Mono out(static_cast<std::size_t>(Samples(seconds + release)));
  const float baseHz = MidiToHz(pitch);
  // A fresh note is picked slightly flat and bent up; a legato note slides.
  const float startOffset = fromPitch < 0.0f ? -0.6f : fromPitch - pitch;
  const float glide = fromPitch < 0.0f ? 0.025f : 0.035f;
  Oscillator saw, square(0.37f);
  Biquad pre = Biquad::LowPass(2600.0f);
  // A resonant cabinet: the peak just under its corner gives the lead its bite.
  Biquad cabinet = Biquad::LowPass(4200.0f, 1.3f);
  Adsr envelope{0.004f, 0.35f, 0.72f, release};
  float ratio = BendRatio(startOffset);
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    if ((i & 31) == 0) {
      // The bend shrinks linearly to nothing: sliding from 64 to 67 starts at -3 semitones, is at
      // -1.5 after 17.5 ms and ends at 35 ms.
      float offset = t < glide ? startOffset * (1.0f - t / glide) : 0.0f;
      // Vibrato waits 0.16 s and reaches its full 0.28 semitones at 0.41 s, so short notes stay
      // straight.
      float vibratoDepth = std::fmin(1.0f, std::fmax(0.0f, (t - 0.16f) / 0.25f)) * 0.28f;
      offset += vibratoDepth * std::sin(kTwoPi * 5.6f * t);
      ratio = BendRatio(offset);
    }
    float hz = baseHz * ratio;
    float x = saw.Saw(hz) + 0.55f * square.Square(hz * 1.004f);
    // Filtering before the clip limits the highs that get distorted; the cabinet filter afterwards
    // tames the harmonics the clip adds.
    x = SoftClip(pre.Process(x) * drive);
    x = cabinet.Process(x);
    o[i] = 0.7f * x * envelope.At(t, seconds);
  }
  return out;
}

Mono RenderPowerChord(float root, float seconds, bool palmMuted, uint32_t seed) {
  const float release = palmMuted ? 0.03f : 0.12f;
  Mono out(static_cast<std::size_t>(Samples(seconds + release)));
  Noise jitter(seed);
  const float intervals[3] = {0.0f, 7.0f, 12.0f};
  Oscillator strings[6];
  float hz[6];
  for (int s = 0; s < 6; ++s) {
    // Strings work in pairs on root, fifth and octave, one flat and one sharp by 3 to 7 cents, so
    // each pair beats slowly. Dividing by 100 below turns cents into semitones.
    float cents = (s % 2 ? 1.0f : -1.0f) * (3.0f + 4.0f * std::fabs(jitter.Next()));
    hz[s] = MidiToHz(root + intervals[s / 2] + cents / 100.0f);
    // Scattered starting phases keep the six saws from jumping together at the first sample.
    strings[s] = Oscillator(std::fabs(jitter.Next()));
  }
  Biquad pre = Biquad::LowPass(palmMuted ? 1000.0f : 2400.0f);
  Biquad cabinet = Biquad::LowPass(palmMuted ? 1700.0f : 3900.0f, 0.9f);
  Biquad lowCut = Biquad::HighPass(75.0f);
  Adsr open{0.002f, 0.5f, 0.65f, release};
  const float muteDecay = DecayPerSample(0.085f);
  float mute = 1.0f;
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    float x = 0.0f;
    for (int s = 0; s < 6; ++s) x += strings[s].Saw(hz[s]);
    x = SoftClip(pre.Process(x) * 3.2f);
    x = lowCut.Process(cabinet.Process(x));
    float gain;
    if (palmMuted) {
      // Three gains multiply here: a 1.5 ms attack, the running mute decay with its 85 ms time
      // constant, and a linear release once t passes seconds.
      gain = (t < 0.0015f ? t / 0.0015f : 1.0f) * mute * (t > seconds ? 1.0f - (t - seconds) / release : 1.0f);
      mute *= muteDecay;
    } else {
      gain = open.At(t, seconds);
    }
    o[i] = 0.8f * x * std::fmax(gain, 0.0f);
  }
  return out;
}

Mono RenderPluck(float pitch, float seconds, float brightness) {
  Mono out(static_cast<std::size_t>(Samples(seconds)));
  const float hz = MidiToHz(pitch);
  // The delay line holds one cycle, so its whole length sets the pitch: 440 Hz needs 100.2
  // samples, gets 100 and sounds at 441 Hz.
  std::size_t period = static_cast<std::size_t>(kSampleRate / hz + 0.5f);
  if (period < 2) period = 2;
  Mono line(period);
  // The seed follows the pitch, so a repeated note gets the same burst of noise: pitch 69 gives
  // 67416.
  Noise excite(static_cast<uint32_t>(pitch * 977.0f) + 3u);
  Biquad pickTone = Biquad::LowPass(1500.0f + 6000.0f * brightness);
  for (float& value : line) value = pickTone.Process(excite.Next());
  float* o = out.data();
  float* d = line.data();
  std::size_t at = 0;
  float previous = 0.0f;
  const float damping = 0.996f;
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float current = d[at];
    // Averaging two neighbours is the string's loss; it darkens as it rings.
    d[at] = damping * 0.5f * (current + previous);
    // Keeps the value as read, not the average just written back, so the next step blends two
    // samples of the same pass.
    previous = current;
    if (++at == period) at = 0;
    o[i] = SoftClip(1.8f * current);
  }
  // The string may still be ringing when the buffer ends. The fade takes 50 ms, or 30% of a
  // shorter note: 30 ms for 0.1 s.
  FadeEnds(out, 0.0f, std::fmin(0.05f, seconds * 0.3f));
  return out;
}

Mono RenderBass(float pitch, float seconds) {
  const float release = 0.04f;
  Mono out(static_cast<std::size_t>(Samples(seconds + release)));
  const float hz = MidiToHz(pitch);
  Oscillator saw, sub;
  Biquad filter = Biquad::LowPass(1800.0f, 1.1f);
  Adsr envelope{0.003f, 0.25f, 0.75f, release};
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    // The corner falls from 1760 Hz towards 260 Hz with a 70 ms time constant, giving a bright
    // attack and a dark sustain. The sub sine bypasses this filter.
    if ((i & 31) == 0) filter.SetLowPass(260.0f + 1500.0f * std::exp(-t / 0.07f), 1.1f);
    float x = filter.Process(saw.Saw(hz)) + 0.6f * sub.Sine(hz);
    o[i] = 0.8f * SoftClip(1.6f * x) * envelope.At(t, seconds);
  }
  return out;
}

Mono RenderKick(float punch, float decayRate) {
  Mono out(static_cast<std::size_t>(Samples(0.42f)));
  Oscillator body;
  Noise click(17);
  Biquad clickTone = Biquad::BandPass(3200.0f, 0.8f);
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    // Pitch drops from 178 Hz towards 48 Hz. The oscillator accumulates phase, so the sweep stays
    // continuous.
    float hz = 48.0f + 130.0f * std::exp(-t * 32.0f);
    float x = body.Sine(hz) * std::exp(-t * decayRate);
    x += clickTone.Process(click.Next()) * std::exp(-t * 260.0f) * 0.9f * punch;
    o[i] = SoftClip(1.6f * x);
  }
  FadeEnds(out, 0.0f, 0.03f);
  return out;
}

Mono RenderSnare(float tone) {
  Mono out(static_cast<std::size_t>(Samples(0.3f)));
  Oscillator shell, shell2(0.25f);
  Noise wires(29);
  Biquad bright = Biquad::HighPass(1400.0f);
  Biquad presence = Biquad::Peak(4500.0f, 1.0f, 4.0f);
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    float body = (shell.Sine(185.0f) + 0.5f * shell2.Sine(330.0f)) * std::exp(-t * 30.0f) * tone;
    // The noise decays at half the rate of the shell tones and outlasts them; tone scales the
    // shell alone.
    float noise = presence.Process(bright.Process(wires.Next())) * std::exp(-t * 15.0f);
    o[i] = SoftClip(1.3f * (0.8f * body + 0.9f * noise));
  }
  FadeEnds(out, 0.0f, 0.03f);
  return out;
}

Mono RenderHat(bool open) {
  Mono out(static_cast<std::size_t>(Samples(open ? 0.35f : 0.07f)));
  Noise noise(open ? 41 : 43);
  Oscillator metal[3];
  const float partials[3] = {3140.0f, 4570.0f, 6280.0f};
  Biquad air = Biquad::HighPass(7000.0f, 0.9f);
  float rate = open ? 9.0f : 75.0f;
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    float x = noise.Next();
    // The partials are not multiples of one fundamental, which sounds metallic. All three lie
    // below the 7000 Hz corner, so mainly their upper harmonics come through.
    for (int p = 0; p < 3; ++p) x += 0.3f * metal[p].Square(partials[p]);
    o[i] = air.Process(x) * std::exp(-t * rate);
  }
  FadeEnds(out, 0.0f, 0.02f);
  return out;
}

Mono RenderCrash(float seconds) {
  Mono out(static_cast<std::size_t>(Samples(seconds)));
  Noise noise(53);
  Oscillator metal[4];
  const float partials[4] = {2310.0f, 3417.0f, 4809.0f, 5923.0f};
  Biquad air = Biquad::HighPass(4200.0f, 0.8f);
  Biquad shimmer = Biquad::Peak(8500.0f, 0.7f, 5.0f);
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    float x = noise.Next();
    for (int p = 0; p < 4; ++p) x += 0.2f * metal[p].Square(partials[p]);
    // An extra 40% at the strike fades with a 50 ms time constant, leaving the slow decay to carry
    // the wash.
    float envelope = std::exp(-t * 2.2f) * (0.6f + 0.4f * std::exp(-t * 20.0f));
    o[i] = shimmer.Process(air.Process(x)) * envelope;
  }
  FadeEnds(out, 0.0f, 0.3f);
  return out;
}

Mono RenderTom(float pitch) {
  Mono out(static_cast<std::size_t>(Samples(0.4f)));
  Oscillator body;
  Noise stick(61);
  Biquad stickTone = Biquad::BandPass(1800.0f, 1.0f);
  const float hz = MidiToHz(pitch);
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    float t = float(i) / kSampleRate;
    // The pitch starts at one and a half times hz and settles on it: for note 45, from 165 Hz down
    // to 110 Hz.
    float x = body.Sine(hz * (1.0f + 0.5f * std::exp(-t * 25.0f))) * std::exp(-t * 9.0f);
    x += stickTone.Process(stick.Next()) * std::exp(-t * 120.0f) * 0.5f;
    o[i] = SoftClip(1.4f * x);
  }
  FadeEnds(out, 0.0f, 0.03f);
  return out;
}

}  // namespace sound
