// Menu, gauge, judgement and slow-motion sounds.
#include <cmath>

#include "framework/resource/DataLayout.h"
#include "sound/EffectSounds.h"
#include "sound/Instruments.h"

namespace sound {
namespace {

// Click of the title button: the sound of a bold rock intro.
Mono GameStart() {
  Mono out = RenderPowerChord(45.0f, 1.0f, false, 7);
  Scale(out, 0.8f);
  const float arpeggio[4] = {69.0f, 72.0f, 76.0f, 81.0f};
  for (int i = 0; i < 4; ++i) {
    Mono note = RenderLead(arpeggio[i], -1.0f, i == 3 ? 0.6f : 0.07f, 6.0f);
    MixAt(out, note, static_cast<std::size_t>(Samples(0.08f * i)), 0.55f);
  }
  Mono crash = RenderCrash(1.3f);
  FadeEnds(crash, 0.0f, 0.4f);
  MixAt(out, crash, 0, 0.3f);
  Mono kick = RenderKick(1.0f, 8.0f);
  MixAt(out, kick, 0, 0.8f);
  out.resize(static_cast<std::size_t>(Samples(1.35f)));
  FadeEnds(out, 0.0f, 0.25f);
  return out;
}

// Cursor over the start button: a short picked harmonic.
Mono StartButton() {
  Oscillator a, b;
  Noise pick(5);
  Biquad pickTone = Biquad::HighPass(3000.0f);
  return Render(0.18f, [&](float t) {
    float ring = (a.Sine(1760.0f) + 0.4f * b.Triangle(2637.0f)) * std::exp(-t * 28.0f);
    return ring + 0.3f * pickTone.Process(pick.Next()) * std::exp(-t * 400.0f);
  });
}

// Time slows down: a tape-stop dive under a deep boom and a falling whoosh.
Mono SlowMotion() {
  Oscillator chord[3], boom;
  const float notes[3] = {52.0f, 59.0f, 64.0f};
  Noise air(11);
  Biquad dark = Biquad::LowPass(3000.0f);
  Biquad whoosh = Biquad::BandPass(1200.0f, 1.2f);
  float cutoff = 3000.0f;
  int counter = 0;
  return Render(1.6f, [&](float t) {
    float slowdown = 0.22f + 0.78f * std::exp(-t * 2.6f);  // pitch ratio of the dive
    float x = 0.0f;
    for (int i = 0; i < 3; ++i) x += chord[i].Saw(MidiToHz(notes[i]) * slowdown);
    if ((counter++ & 63) == 0) {
      cutoff = 300.0f + 2700.0f * std::exp(-t * 2.2f);
      dark.SetLowPass(cutoff);
      whoosh.SetBandPass(300.0f + 1500.0f * std::exp(-t * 2.0f), 1.2f);
    }
    x = SoftClip(1.5f * dark.Process(x)) * std::exp(-t * 1.4f) * 0.6f;
    float low = boom.Sine(55.0f * (0.5f + 0.5f * std::exp(-t * 3.0f))) * std::exp(-t * 2.2f) * std::fmin(1.0f, t / 0.01f);
    float swish = whoosh.Process(air.Next()) * std::sin(kPi * std::fmin(1.0f, t / 1.2f)) * 1.4f;
    return x + 0.9f * low + swish;
  });
}

// Time speeds up again: the tape starts, rising into a bright ring.
Mono SlowMotionFinish() {
  Oscillator chord[3];
  const float notes[3] = {52.0f, 59.0f, 64.0f};
  Noise air(13);
  Biquad rise = Biquad::BandPass(400.0f, 1.5f);
  int counter = 0;
  Mono out = Render(0.9f, [&](float t) {
    float speed = t < 0.45f ? 0.3f + 0.7f * (t / 0.45f) * (t / 0.45f) : 1.0f;
    float x = 0.0f;
    for (int i = 0; i < 3; ++i) x += chord[i].Saw(MidiToHz(notes[i]) * speed);
    if ((counter++ & 63) == 0) rise.SetBandPass(400.0f + 2500.0f * std::fmin(1.0f, t / 0.45f), 1.5f);
    float envelope = t < 0.45f ? t / 0.45f : std::exp(-(t - 0.45f) * 6.0f);
    return SoftClip(0.5f * x) * envelope * 0.5f + rise.Process(air.Next()) * envelope;
  });
  MixAt(out, Bell(88.0f, 0.45f, 7.0f), static_cast<std::size_t>(Samples(0.44f)), 0.5f);
  return out;
}

// MP full: a rising arpeggio of bells over a shimmer.
Mono MpFull() {
  Mono out(static_cast<std::size_t>(Samples(1.2f)), 0.0f);
  const float notes[5] = {84.0f, 88.0f, 91.0f, 96.0f, 100.0f};
  for (int i = 0; i < 5; ++i) {
    MixAt(out, Bell(notes[i], 1.2f - 0.07f * i, 4.5f), static_cast<std::size_t>(Samples(0.07f * i)), 0.5f);
  }
  Noise sparkle(19);
  Biquad high = Biquad::HighPass(8000.0f);
  Mono shimmer = Render(1.2f, [&](float t) {
    return high.Process(sparkle.Next()) * std::sin(kPi * t / 1.2f) * (0.6f + 0.4f * std::sin(kTwoPi * 14.0f * t));
  });
  MixAt(out, shimmer, 0, 0.25f);
  return out;
}

// The stage gauge starts to fill: a rising, purring charge.
Mono StageGauge() {
  Oscillator tone, purr;
  Biquad soften = Biquad::LowPass(2500.0f);
  return Render(1.0f, [&](float t) {
    float hz = 220.0f * std::exp2(t * 1.6f);
    float x = soften.Process(tone.Square(hz, 0.3f));
    float tremolo = 0.65f + 0.35f * purr.Sine(22.0f);
    float envelope = std::fmin(1.0f, t / 0.05f) * (t > 0.8f ? (1.0f - t) / 0.2f : 1.0f);
    return x * tremolo * envelope;
  });
}

// The stage gauge is full: a power chord under a major bell chord.
Mono StageGaugeMax() {
  Mono out = RenderPowerChord(48.0f, 0.9f, false, 23);
  Scale(out, 0.7f);
  const float notes[3] = {84.0f, 88.0f, 91.0f};
  for (int i = 0; i < 3; ++i) MixAt(out, Bell(notes[i], 1.3f, 3.5f), static_cast<std::size_t>(Samples(0.03f * i)), 0.35f);
  out.resize(static_cast<std::size_t>(Samples(1.35f)));
  FadeEnds(out, 0.0f, 0.3f);
  return out;
}

// A missed ring: a dull falling buzz.
Mono JudgeMiss() {
  Oscillator buzz;
  Biquad dull = Biquad::LowPass(900.0f);
  return Render(0.28f, [&](float t) {
    float hz = 230.0f * std::exp(-t * 3.2f);
    return SoftClip(2.0f * dull.Process(buzz.Square(hz))) * std::exp(-t * 9.0f) * std::fmin(1.0f, t / 0.003f);
  });
}

// A good hit: one bright blip.
Mono JudgeSuccess() {
  Oscillator a, b;
  return Render(0.16f, [&](float t) {
    return (a.Triangle(1318.5f) + 0.3f * b.Sine(2637.0f)) * std::exp(-t * 24.0f) * std::fmin(1.0f, t / 0.002f);
  });
}

// An excellent hit: two blips a fifth apart, with a sparkle.
Mono JudgeExcellent() {
  Oscillator a, b, c;
  return Render(0.26f, [&](float t) {
    float first = a.Triangle(1318.5f) * std::exp(-t * 30.0f);
    float second = t > 0.05f ? (b.Triangle(1975.5f) + 0.35f * c.Sine(3951.0f)) * std::exp(-(t - 0.05f) * 16.0f) : 0.0f;
    return (first + second) * std::fmin(1.0f, t / 0.002f);
  });
}

}  // namespace

const std::vector<EffectFile>& InterfaceSounds() {
  static const std::vector<EffectFile> files = {
      {data_layout::kGameStartSound.FileName(), GameStart, 0.9f},
      {data_layout::kMenuButtonSound.FileName(), StartButton, 0.8f},
      // Played at twice and one and a half times the file's level.
      {data_layout::kSlowMotionSound.FileName(), SlowMotion, 0.45f},
      {data_layout::kSlowMotionFinishSound.FileName(), SlowMotionFinish, 0.6f},
      {data_layout::kMpFullSound.FileName(), MpFull, 0.9f},
      {data_layout::kStageGaugeSound.FileName(), StageGauge, 0.8f},
      {data_layout::kStageGaugeMaxSound.FileName(), StageGaugeMax, 0.9f},
      {data_layout::kJudgeMissSound.FileName(), JudgeMiss, 0.9f},
      {data_layout::kJudgeGoodSound.FileName(), JudgeSuccess, 0.9f},
      {data_layout::kJudgeExcellentSound.FileName(), JudgeExcellent, 0.9f},
  };
  return files;
}

}  // namespace sound
