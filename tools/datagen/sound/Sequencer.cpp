/*
 * Turns melody text into timed notes and mixes loop-length mono buses into one stereo loop.
 * ParseMelody reads each word through ParsePitch and counts steps; a Song then sums the buses it
 * is given into its left and right buffers, and Master turns these into the final interleaved
 * samples without changing them. SoundBank stands apart and keeps rendered sounds by key.
 */
#include "sound/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace sound {

float ParsePitch(const std::string& name) {
  if (name.empty() || name == "-") return -1.0f;
  // Octaves start at c, so a and b lie at the top: "bb3" is 11 - 1 + 12 * 4 = 58.
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (letter < 'a' || letter > 'g') return -1.0f;
  int semitone = kSemitones[letter - 'a'];
  std::size_t at = 1;
  if (at < name.size() && name[at] == '#') { ++semitone; ++at; }
  else if (at < name.size() && name[at] == 'b') { --semitone; ++at; }
  // A name without an octave, such as "c", is read in octave 4.
  int octave = at < name.size() ? std::atoi(name.c_str() + at) : 4;
  return float(12 * (octave + 1) + semitone);
}

std::vector<Note> ParseMelody(const std::string& text, int startStep) {
  std::vector<Note> notes;
  std::istringstream words(text);
  std::string word;
  int step = startStep;
  while (words >> word) {
    std::size_t colon = word.find(':');
    int length = colon == std::string::npos ? 1 : std::atoi(word.c_str() + colon + 1);
    float pitch = ParsePitch(word.substr(0, colon));
    // Rests and unreadable names add no note, but their length still counts: in "e5:2 -:4 a5:8" a5
    // starts at step 6. A word without a colon lasts one step.
    if (pitch >= 0.0f) notes.push_back({pitch, step, length});
    step += length;
  }
  return notes;
}

Song::Song(int stepSamples, int steps)
    : stepSamples_(stepSamples),
      steps_(steps),
      left_(static_cast<std::size_t>(stepSamples) * steps, 0.0f),
      right_(static_cast<std::size_t>(stepSamples) * steps, 0.0f) {}

void Song::AddBuses(const std::vector<Send>& sends) {
  const long size = static_cast<long>(left_.size());
  struct Tap {
    const float* in;
    long start;
    float left;
    float right;
  };
  std::vector<Tap> taps;
  for (const Send& send : sends) {
    // Buses of another length are skipped silently. The size test also guards the modulo below
    // against zero.
    if (static_cast<long>(send.bus->size()) != size || size == 0) continue;
    // Pan maps to 0 to 90 degrees. The factor of root two makes the centre neutral: cos 45 * 1.414
    // = 1 on both sides, while hard left gets 1.414 and 0.
    float angle = (std::clamp(send.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    // The bus position heard at the loop's first sample. With size 100 and delay 30 it is 70:
    // outputs 0 to 29 read 70 to 99, and output 30 reads 0.
    long start = ((-send.delay % size) + size) % size;
    taps.push_back({send.bus->data(), start, send.gain * std::cos(angle) * 1.41421356f,
                    send.gain * std::sin(angle) * 1.41421356f});
  }
  float* l = left_.data();
  float* r = right_.data();
  for (const Tap& tap : taps) {
    // Two straight runs instead of a modulo per sample.
    long first = size - tap.start;
    for (long i = 0; i < first; ++i) {
      float x = tap.in[tap.start + i];
      l[i] += x * tap.left;
      r[i] += x * tap.right;
    }
    for (long i = first; i < size; ++i) {
      float x = tap.in[i - first];
      l[i] += x * tap.left;
      r[i] += x * tap.right;
    }
  }
}

std::vector<float> Song::Master(float loudness) const {
  float rms = std::sqrt(0.5f * (Rms(left_) * Rms(left_) + Rms(right_) * Rms(right_)));
  // Loudness sets how hard the mix is driven into SoftClip. The peak gain afterwards changes the
  // level again, so the result's RMS need not equal it. Silence keeps a gain of 1.
  float pre = rms > 0.0f ? loudness / rms : 1.0f;
  std::vector<float> out(left_.size() * 2);
  float* o = out.data();
  const float* l = left_.data();
  const float* r = right_.data();
  float outPeak = 0.0f;
  for (std::size_t i = 0, n = left_.size(); i < n; ++i) {
    o[2 * i] = SoftClip(l[i] * pre);
    o[2 * i + 1] = SoftClip(r[i] * pre);
    outPeak = std::fmax(outPeak, std::fmax(std::fabs(o[2 * i]), std::fabs(o[2 * i + 1])));
  }
  float post = outPeak > 0.0f ? 0.97f / outPeak : 1.0f;
  for (std::size_t i = 0, n = out.size(); i < n; ++i) o[i] *= post;
  return out;
}

// Calls render only for a new key, so two different sounds must never share one. The reference is
// valid as long as the bank lives.
const Mono& SoundBank::Get(const std::string& key, const std::function<Mono()>& render) {
  auto found = sounds_.find(key);
  if (found != sounds_.end()) return found->second;
  return sounds_.emplace(key, render()).first->second;
}

}  // namespace sound
