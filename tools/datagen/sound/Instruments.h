// The band: each call renders one note of one instrument as a mono buffer
// that starts at the note's onset and includes its release tail.
#pragma once
#include <cstdint>

#include "sound/Dsp.h"

namespace sound {

// Distorted lead guitar with a pick bend or a glide from the previous note
// (fromPitch < 0: none), and vibrato on held notes. Pitches are MIDI notes.
Mono RenderLead(float pitch, float fromPitch, float seconds, float drive);
// Power chord (root, fifth, octave) through an overdriven amp; palm-muted
// chords are short, dark chugs. The seed varies the detuning between takes.
Mono RenderPowerChord(float root, float seconds, bool palmMuted, uint32_t seed);
// Plucked string (Karplus-Strong) with a little amp grit: strums and picks.
Mono RenderPluck(float pitch, float seconds, float brightness);
// Picked electric bass with a filter that closes after the attack.
Mono RenderBass(float pitch, float seconds);

// decayRate: how fast the boom dies (per second); double-bass runs want it fast.
Mono RenderKick(float punch, float decayRate);
Mono RenderSnare(float tone);
Mono RenderHat(bool open);
Mono RenderCrash(float seconds);
Mono RenderTom(float pitch);

}  // namespace sound
