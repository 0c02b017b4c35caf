// Sounds of the world around the hero: the note spirits, the boss's beams,
// the stoppers. Those placed in 3D are mono, as every effect file is.
#include <cmath>

#include "framework/resource/DataLayout.h"
#include "sound/EffectSounds.h"
#include "sound/Instruments.h"

namespace sound {
namespace {

std::size_t At(float seconds) { return static_cast<std::size_t>(Samples(seconds)); }

// A stopper shatters: a thump, then shards ringing and crumbling away.
Mono StopperBreak() {
  Mono out = Thud(0.5f, 120.0f, 40.0f, 1.5f);
  Scale(out, 0.8f);
  Noise scatter(89);
  for (int shard = 0; shard < 14; ++shard) {
    float onset = 0.6f * std::fabs(scatter.Next()) * std::fabs(scatter.Next());
    float hz = 2500.0f + 5500.0f * std::fabs(scatter.Next());
    float level = 0.25f + 0.35f * std::fabs(scatter.Next());
    Noise grain(101u + static_cast<uint32_t>(shard));
    Biquad ring = Biquad::BandPass(hz, 12.0f);
    Mono piece = Render(0.25f, [&](float t) { return ring.Process(grain.Next()) * std::exp(-t * 22.0f) * 4.0f; });
    MixAt(out, piece, At(onset), level);
  }
  Noise rubble(97);
  Biquad low = Biquad::LowPass(900.0f);
  Mono crumble = Render(1.1f, [&](float t) { return low.Process(rubble.Next()) * std::exp(-t * 4.0f) * 1.5f; });
  MixAt(out, crumble, 0, 0.6f);
  return out;
}

// The boss spins: air whirling round, louder on each turn.
Mono EnemyRotate() {
  Noise air(103);
  Biquad band = Biquad::BandPass(900.0f, 2.0f);
  int counter = 0;
  return Render(1.0f, [&](float t) {
    float turn = std::sin(kTwoPi * (4.0f + 4.0f * t) * t);
    if ((counter++ & 31) == 0) band.SetBandPass(1100.0f + 600.0f * turn, 2.0f);
    float envelope = std::sin(kPi * t) * (0.55f + 0.45f * turn);
    return band.Process(air.Next()) * envelope * 2.0f;
  });
}

// A spirit gathers itself for a body blow: a hum rising in pitch and speed.
Mono BodyAttackPowerCharge() {
  Oscillator hum, sub, wobble;
  Biquad open = Biquad::LowPass(400.0f, 1.5f);
  int counter = 0;
  return Render(1.0f, [&](float t) {
    float hz = 90.0f * std::exp2(t * 1.6f);
    if ((counter++ & 31) == 0) open.SetLowPass(400.0f + 2200.0f * t, 1.5f);
    float x = open.Process(hum.Saw(hz)) + 0.5f * sub.Sine(hz * 0.5f);
    float tremolo = 0.6f + 0.4f * wobble.Sine(8.0f + 14.0f * t);
    float envelope = std::fmin(1.0f, t / 0.1f) * (0.5f + 0.5f * t);
    return SoftClip(1.5f * x) * tremolo * envelope;
  });
}

// A note spirit hops: a springy rising boing.
Mono VesmiraMove() {
  Oscillator spring, overtone;
  return Render(0.3f, [&](float t) {
    float hz = 220.0f * (1.0f + 1.3f * (1.0f - std::exp(-t * 18.0f)));
    float wobble = 1.0f + 0.04f * std::sin(kTwoPi * 28.0f * t);
    float x = spring.Sine(hz * wobble) + 0.3f * overtone.Triangle(hz * 2.0f * wobble);
    return x * std::exp(-t * 11.0f) * std::fmin(1.0f, t / 0.003f);
  });
}

// A spirit lands hard: a deep impact and the ground rumbling.
Mono VesmiraShock() {
  Mono out = Thud(0.6f, 95.0f, 32.0f, 1.3f);
  Noise ground(107);
  Biquad rumble = Biquad::LowPass(260.0f, 1.2f);
  Mono tail = Render(0.6f, [&](float t) { return rumble.Process(ground.Next()) * std::exp(-t * 6.0f) * 3.0f; });
  MixAt(out, tail, 0, 0.8f);
  return out;
}

// A spirit is defeated: its note falls apart in a little descending run and
// a puff.
Mono VesmiraDeath() {
  Mono out(At(0.95f), 0.0f);
  const float run[5] = {91.0f, 88.0f, 84.0f, 79.0f, 76.0f};
  for (int i = 0; i < 5; ++i) {
    Oscillator voice;
    float hz = MidiToHz(run[i]);
    Mono note = Render(0.3f, [&](float t) { return voice.Triangle(hz) * std::exp(-t * 14.0f); });
    MixAt(out, note, At(0.065f * i), 0.55f - 0.05f * i);
  }
  Noise dust(109);
  Biquad soft = Biquad::BandPass(1400.0f, 0.8f);
  Mono puff = Render(0.6f, [&](float t) {
    return soft.Process(dust.Next()) * std::fmin(1.0f, t / 0.02f) * std::exp(-t * 6.0f) * 1.5f;
  });
  MixAt(out, puff, At(0.02f), 0.8f);
  return out;
}

// A slash cuts the wind.
Mono WindOff() { return Whoosh(0.45f, 2800.0f, 4200.0f, 700.0f, 0.15f, 113); }

// The boss's turret fires: a laser zap.
Mono SharpShoot() {
  Oscillator beam, modulator;
  Biquad bite = Biquad::HighPass(200.0f);
  return Render(0.45f, [&](float t) {
    float hz = 300.0f + 1900.0f * std::exp(-t * 12.0f);
    float fm = 1.0f + 0.35f * modulator.Sine(hz * 1.5f);
    float x = beam.Square(hz * fm, 0.4f);
    return bite.Process(SoftClip(1.5f * x)) * std::exp(-t * 7.0f) * std::fmin(1.0f, t / 0.002f);
  });
}

// A beam strikes the ground: a blast with crackling debris.
Mono SharpLanding() {
  Mono out = Thud(0.5f, 110.0f, 38.0f, 1.0f);
  Noise blast(127);
  Biquad smoke = Biquad::LowPass(2500.0f);
  Mono burst = Render(0.75f, [&](float t) {
    return SoftClip(3.0f * smoke.Process(blast.Next())) * std::exp(-t * 6.5f) * std::fmin(1.0f, t / 0.003f);
  });
  MixAt(out, burst, 0, 0.8f);
  Noise crackle(131);
  Mono sparks = Render(0.6f, [&](float t) {
    float n = crackle.Next();
    return (std::fabs(n) > 0.97f ? n : 0.0f) * std::exp(-t * 5.0f) * 2.0f;
  });
  MixAt(out, sparks, At(0.05f), 0.7f);
  return out;
}

// The boss charges its beams: a rising whine over gathering static.
Mono SharpCharge() {
  Oscillator whine[3];
  const float detune[3] = {1.0f, 1.007f, 0.993f};
  Noise static_(137);
  Biquad fizz = Biquad::HighPass(4000.0f);
  Biquad tame = Biquad::LowPass(5000.0f);
  return Render(1.4f, [&](float t) {
    float hz = 180.0f * std::exp2(t * 1.9f);
    float x = 0.0f;
    for (int i = 0; i < 3; ++i) x += whine[i].Saw(hz * detune[i]);
    float rise = std::fmin(1.0f, t / 1.2f);
    float tail = t > 1.34f ? (1.4f - t) / 0.06f : 1.0f;
    return (tame.Process(x) * 0.4f + fizz.Process(static_.Next()) * 0.5f * rise) * (0.2f + 0.8f * rise) * tail;
  });
}

}  // namespace

const std::vector<EffectFile>& WorldSounds() {
  static const std::vector<EffectFile> files = {
      {data_layout::kStopperBreakSound.FileName(), StopperBreak, 0.9f},
      {data_layout::kSpinSound.FileName(), EnemyRotate, 0.85f},
      {data_layout::kBodyChargeSound.FileName(), BodyAttackPowerCharge, 0.9f},
      {data_layout::kHopSound.FileName(), VesmiraMove, 0.9f},
      {data_layout::kLandingShockSound.FileName(), VesmiraShock, 0.9f},
      {data_layout::kDefeatSound.FileName(), VesmiraDeath, 0.9f},
      {data_layout::kWindSound.FileName(), WindOff, 0.9f},
      {data_layout::kBeamShotSound.FileName(), SharpShoot, 0.9f},
      {data_layout::kBeamLandingSound.FileName(), SharpLanding, 0.9f},
      {data_layout::kBeamChargeSound.FileName(), SharpCharge, 0.9f},
  };
  return files;
}

}  // namespace sound
