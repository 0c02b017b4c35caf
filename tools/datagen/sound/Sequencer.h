// A small step sequencer for the game's music: notes on a sixteenth-note
// grid, mixed into a stereo loop whose last notes ring over into its start,
// so the file loops seamlessly as a whole.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sound/Dsp.h"

namespace sound {

struct Note {
  float pitch = 0.0f;  // MIDI note number
  int step = 0;        // onset on the sixteenth grid
  int length = 0;      // in sixteenths
};

// "c4" is MIDI 60; "g#5", "bb3" take a sharp or flat. Returns -1 for "-".
float ParsePitch(const std::string& name);
// A line of notes written "e5:2 g#5:2 -:4 a5:8": name, colon, length in
// sixteenths; "-" is a rest. The first note starts at startStep.
std::vector<Note> ParseMelody(const std::string& text, int startStep = 0);

class Song {
 public:
  Song(int stepSamples, int steps);
  int Steps() const { return steps_; }
  float StepSeconds() const { return float(stepSamples_) / kSampleRate; }
  float Seconds(int steps) const { return steps * StepSeconds(); }
  // A mono bus of the loop's length: many hits of one drum are gathered in
  // it and panned into the mix once.
  Mono NewBus() const { return Mono(left_.size(), 0.0f); }
  void AddToBus(Mono& bus, const Mono& sound, int step, float gain) const {
    MixWrapped(bus, sound, static_cast<long>(step) * stepSamples_, gain);
  }
  struct Send {
    const Mono* bus;  // loop-length mono buffer
    long delay;       // in samples, wrapping round the loop
    float gain;
    float pan;        // -1 left ... +1 right, equal power
  };
  // Adds several loop-length buses, each delayed and panned, in one pass.
  void AddBuses(const std::vector<Send>& sends);
  // Brings the mix to the given RMS level, saturates what then exceeds full
  // scale and normalises the peak to just below it; the music plays quietly
  // in game, so it is mastered loud. Returns interleaved stereo.
  std::vector<float> Master(float loudness) const;

 private:
  int stepSamples_;
  int steps_;
  Mono left_;
  Mono right_;
};

// Renders each distinct sound once: a drum kit or a chugging guitar repeats
// the same few hits hundreds of times.
class SoundBank {
 public:
  const Mono& Get(const std::string& key, const std::function<Mono()>& render);

 private:
  std::map<std::string, Mono> sounds_;
};

}  // namespace sound
