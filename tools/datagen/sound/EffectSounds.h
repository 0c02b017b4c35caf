// The game's sound effects, one synthesis function per file, grouped by who
// plays them. Each list names its files and the peak level each is written
// at: sounds that the game plays louder than 1 are written quieter, so that
// they do not clip at the mixer.
#pragma once
#include <cstdint>
#include <vector>

#include "sound/Dsp.h"

namespace sound {

struct EffectFile {
  const char* name;  // file name under Data/SoundData/
  Mono (*make)();
  float peak;
};

const std::vector<EffectFile>& InterfaceSounds();  // menus, gauges, judgements, slow motion
const std::vector<EffectFile>& PlayerSounds();     // the hero's moves and hits
const std::vector<EffectFile>& WorldSounds();      // enemies, beams, stoppers (3D ones mono)

// Shared building blocks of the effects.
// Air moving past: band-passed noise whose centre sweeps from startHz up to
// peakHz (reached at peakAt of the length) and on to endHz, in a bell-shaped
// swell.
Mono Whoosh(float seconds, float startHz, float peakHz, float endHz, float peakAt, uint32_t seed);
// A body blow: a falling low sine with a short crack on top.
Mono Thud(float seconds, float startHz, float endHz, float crack);
// A struck bell: a fundamental with the inharmonic partials that make it ring.
Mono Bell(float pitch, float seconds, float decay);

// Renders seconds of sound from a per-sample function of time.
template <class Sample>
Mono Render(float seconds, Sample sample) {
  Mono out(static_cast<std::size_t>(Samples(seconds)));
  float* o = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) o[i] = sample(float(i) / kSampleRate);
  return out;
}

}  // namespace sound
