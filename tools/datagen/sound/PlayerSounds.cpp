// The hero's sounds: guitar swings and hits, dodges, dashes, footsteps, and
// the hurt sound when an enemy lands a blow.
#include <cmath>

#include "framework/resource/DataLayout.h"
#include "sound/EffectSounds.h"
#include "sound/Instruments.h"

namespace sound {
namespace {

std::size_t At(float seconds) { return static_cast<std::size_t>(Samples(seconds)); }

// The guitar connects: a heavy body blow with a crunch.
Mono PlayerAttack() {
  Mono out = Thud(0.35f, 160.0f, 55.0f, 1.2f);
  Noise grit(3);
  Biquad crunch = Biquad::BandPass(1200.0f, 0.7f);
  Mono debris = Render(0.2f, [&](float t) { return SoftClip(4.0f * crunch.Process(grit.Next())) * std::exp(-t * 25.0f); });
  MixAt(out, debris, 0, 0.5f);
  return out;
}

// Combo hits: a power-chord stab per step, each bigger than the last.
Mono GuitarStab(float root, float held, uint32_t seed) {
  Mono out = RenderPowerChord(root, held, false, seed);
  Noise pick(seed);
  Biquad scrape = Biquad::HighPass(2500.0f);
  Mono attack = Render(0.03f, [&](float t) { return scrape.Process(pick.Next()) * std::exp(-t * 150.0f); });
  MixAt(out, attack, 0, 0.6f);
  FadeEnds(out, 0.0f, 0.12f);
  return out;
}
Mono GuitarAttack1() { return GuitarStab(40.0f, 0.42f, 31); }
Mono GuitarAttack2() { return GuitarStab(43.0f, 0.42f, 37); }
Mono GuitarAttack3() {
  Mono out = GuitarStab(50.0f, 0.12f, 41);
  MixAt(out, GuitarStab(52.0f, 0.65f, 43), At(0.13f), 1.0f);
  MixAt(out, Thud(0.3f, 120.0f, 50.0f, 0.5f), At(0.13f), 0.6f);
  return out;
}

// The hero is hit: a harsh buzz over a thump.
Mono EnemyAttack() {
  Oscillator buzz, buzz2;
  Biquad harsh = Biquad::LowPass(3000.0f);
  Mono out = Render(0.45f, [&](float t) {
    float hz = 140.0f * std::exp(-t * 2.5f);
    float x = buzz.Square(hz) + buzz2.Saw(hz * 1.5f);
    return SoftClip(3.0f * harsh.Process(x)) * std::exp(-t * 8.0f) * std::fmin(1.0f, t / 0.002f);
  });
  Scale(out, 0.6f);
  MixAt(out, Thud(0.3f, 110.0f, 45.0f, 1.0f), 0, 0.9f);
  return out;
}

// Dodge roll: a quick rush of air.
Mono Avoidance() { return Whoosh(0.35f, 400.0f, 2400.0f, 700.0f, 0.35f, 47); }

// Dash: a longer rush with a rising zip.
Mono Dash() {
  Mono out = Whoosh(0.55f, 300.0f, 1800.0f, 600.0f, 0.25f, 53);
  Oscillator zip;
  Mono rise = Render(0.3f, [&](float t) {
    return zip.Sine(400.0f * std::exp2(t * 6.0f)) * std::sin(kPi * t / 0.3f) * 0.25f;
  });
  MixAt(out, rise, 0, 1.0f);
  return out;
}

// One step on packed earth: a soft thud and a scuff of grit.
Mono Footstep(uint32_t seed, float weight) {
  Oscillator heel;
  Noise grit(seed);
  Biquad earth = Biquad::LowPass(1400.0f);
  Biquad scuffBand = Biquad::BandPass(2500.0f, 0.8f);
  return Render(0.16f, [&](float t) {
    float thud = heel.Sine(110.0f * (0.6f + 0.4f * std::exp(-t * 40.0f))) * std::exp(-t * 45.0f) * weight;
    float n = grit.Next();
    float scuff = earth.Process(n) * std::exp(-t * 30.0f) + 0.3f * scuffBand.Process(n) * std::exp(-t * 60.0f);
    return (thud + 0.8f * scuff) * std::fmin(1.0f, t / 0.002f);
  });
}

// Played once per walking cycle: left foot, right foot.
Mono Walk() {
  Mono out(At(0.85f), 0.0f);
  MixAt(out, Footstep(59, 1.0f), 0, 1.0f);
  MixAt(out, Footstep(61, 0.85f), At(0.42f), 0.9f);
  return out;
}

// The guitar cuts the air.
Mono Swing() { return Whoosh(0.3f, 700.0f, 3200.0f, 1200.0f, 0.4f, 67); }

// The hero starts playing: a full strum across six strings.
Mono PlayTheGuitarFirst() {
  Mono out(At(1.1f), 0.0f);
  const float strings[6] = {40.0f, 47.0f, 52.0f, 55.0f, 59.0f, 64.0f};  // E minor
  for (int s = 0; s < 6; ++s) MixAt(out, RenderPluck(strings[s], 1.05f, 0.7f), At(0.014f * s), 0.45f);
  return out;
}

// A played phrase lands: chug, chug, and a ringing chord.
Mono PlayTheGuitar1() {
  Mono out(At(0.85f), 0.0f);
  MixAt(out, RenderPowerChord(40.0f, 0.08f, true, 71), 0, 0.9f);
  MixAt(out, RenderPowerChord(40.0f, 0.08f, true, 73), At(0.11f), 0.9f);
  MixAt(out, RenderPowerChord(43.0f, 0.45f, false, 79), At(0.22f), 1.0f);
  out.resize(At(0.85f));
  FadeEnds(out, 0.0f, 0.15f);
  return out;
}

// The big finish: a held chord, a screaming lead bend and a cymbal.
Mono PlayTheGuitar2() {
  Mono out = RenderPowerChord(40.0f, 1.2f, false, 83);
  MixAt(out, RenderLead(88.0f, 86.0f, 1.1f, 7.0f), At(0.05f), 0.45f);
  Mono crash = RenderCrash(1.5f);
  MixAt(out, crash, 0, 0.35f);
  MixAt(out, RenderKick(1.0f, 8.0f), 0, 0.7f);
  out.resize(At(1.6f));
  FadeEnds(out, 0.0f, 0.3f);
  return out;
}

}  // namespace

const std::vector<EffectFile>& PlayerSounds() {
  static const std::vector<EffectFile> files = {
      {data_layout::kPlayerAttackSound.FileName(), PlayerAttack, 0.9f},
      {data_layout::kGuitarAttack1Sound.FileName(), GuitarAttack1, 0.95f},
      {data_layout::kGuitarAttack2Sound.FileName(), GuitarAttack2, 0.95f},
      {data_layout::kGuitarAttack3Sound.FileName(), GuitarAttack3, 0.95f},
      {data_layout::kEnemyAttackSound.FileName(), EnemyAttack, 0.9f},
      {data_layout::kAvoidanceSound.FileName(), Avoidance, 0.85f},
      {data_layout::kDashSound.FileName(), Dash, 0.85f},
      {data_layout::kWalkSound.FileName(), Walk, 0.8f},
      {data_layout::kSwingSound.FileName(), Swing, 0.85f},
      {data_layout::kSoloStartSound.FileName(), PlayTheGuitarFirst, 0.9f},
      {data_layout::kSoloFinishHitSound.FileName(), PlayTheGuitar1, 0.9f},
      {data_layout::kSoloHitSound.FileName(), PlayTheGuitar2, 0.9f},
  };
  return files;
}

}  // namespace sound
