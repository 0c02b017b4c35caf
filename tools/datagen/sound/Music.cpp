// The two music loops: a heroic mid-tempo rock theme for the title and a fast,
// heavy track for the battle. Each is a whole-file loop: notes that ring past
// the end sound again at the start.
#include <cmath>
#include <string>
#include <vector>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "sound/Instruments.h"
#include "sound/Sequencer.h"
#include "sound/WavEncoder.h"

namespace sound {
namespace {

constexpr int kStepsPerBar = 16;

// One hit of the rhythm guitar. Both numbers count sixteenths within the bar, and in both
// arrangements the lengths add up to 16, so the strums fill the bar without gaps or overlaps.
struct Strum {
  int step;
  int length;
  bool palmMuted;
};

// The size of guitarRoots becomes the number of bars in the loop, so melody needs exactly as many
// lines. Roots are MIDI notes and leadShift is in semitones: with -12 a written e5 (76) sounds at
// 64.
struct Arrangement {
  int bpm;
  std::vector<float> guitarRoots;  // one power-chord root per bar
  std::vector<Strum> strumming;    // the rhythm guitar's bar
  std::vector<std::string> melody; // one line per bar, transposed by leadShift
  float leadShift;
  float leadDrive;
  float loudness;
};

// Sixteenth-note length in samples; the tempos are chosen so that it is whole.
int StepSamples(int bpm) { return kSampleRate * 15 / bpm; }

void AddRhythmGuitars(Song& song, SoundBank& bank, const Arrangement& a) {
  // Two takes panned apart, as a double-tracked guitar is recorded.
  Mono takes[2] = {song.NewBus(), song.NewBus()};
  for (int take = 0; take < 2; ++take) {
    for (std::size_t bar = 0; bar < a.guitarRoots.size(); ++bar) {
      float root = a.guitarRoots[bar];
      for (const Strum& strum : a.strumming) {
        // The key must hold everything that changes the render: take (which picks the seed), root,
        // length and muting. The title's first two strums both give "gtr0:45.000000:3o" and so
        // share one buffer.
        std::string key = "gtr" + std::to_string(take) + ":" + std::to_string(root) + ":" +
                          std::to_string(strum.length) + (strum.palmMuted ? "m" : "o");
        const Mono& chord = bank.Get(key, [&] {
          // Seeds 101 and 108 give the two takes different detuning, which keeps the panned pair
          // from being the same signal twice.
          return RenderPowerChord(root, song.Seconds(strum.length) * 0.95f, strum.palmMuted, 101 + take * 7);
        });
        song.AddToBus(takes[take], chord, static_cast<int>(bar) * kStepsPerBar + strum.step,
                      strum.palmMuted ? 0.36f : 0.42f);
      }
    }
  }
  // A hair behind the grid on the second take widens the pair.
  song.AddBuses({{&takes[0], 0, 1.0f, -0.8f}, {&takes[1], Samples(0.011f), 1.0f, 0.8f}});
}

// Gathers the notes of all bars before rendering, so that a glide can cross a bar line. The lead
// is mixed into its own loop-length buffer first because the dry sound and both echoes are taken
// from it.
void AddLead(Song& song, const Arrangement& a) {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < a.melody.size(); ++bar) {
    std::vector<Note> line = ParseMelody(a.melody[bar], static_cast<int>(bar) * kStepsPerBar);
    notes.insert(notes.end(), line.begin(), line.end());
  }
  // This must equal the length of the song's own buses, since AddBuses skips a buffer of any other
  // size. It does as long as the Song was built with StepSamples of the same bpm.
  Mono lead(static_cast<std::size_t>(song.Steps()) * StepSamples(a.bpm), 0.0f);
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const Note& note = notes[n];
    float from = -1.0f;
    if (n > 0) {
      const Note& before = notes[n - 1];
      // A rest yields no note but still moves the step on, so it breaks the legato. In the title,
      // d6 starts at step 112 and ends at 124, while the next a5 starts at 128: no glide.
      bool legato = before.step + before.length == note.step;
      // Only steps of up to five semitones glide. In the battle theme a6 to d6 is 93 to 86, seven
      // semitones, so d6 is picked afresh. The shift is added here because RenderLead gets the
      // sounding pitch for both notes.
      if (legato && std::abs(before.pitch - note.pitch) <= 5.0f) from = before.pitch + a.leadShift;
    }
    Mono sound = RenderLead(note.pitch + a.leadShift, from, song.Seconds(note.length), a.leadDrive);
    MixWrapped(lead, sound, static_cast<long>(note.step) * StepSamples(a.bpm), 1.0f);
  }
  // Ping-pong echo on a dotted eighth.
  long echo = 3L * StepSamples(a.bpm);
  // Echoes follow 3 and 6 sixteenths after the dry note, first left, then right and quieter.
  // Delays wrap round the loop, so echoes of the last notes are heard over the first bar.
  song.AddBuses({{&lead, 0, 0.5f, 0.0f}, {&lead, echo, 0.22f, -0.6f}, {&lead, 2 * echo, 0.12f, 0.6f}});
}

// Must run after every part has been added, because mastering measures the finished mix to choose
// its gain.
std::vector<uint8_t> Encode(const Song& song, const Arrangement& a) {
  return EncodeWav16(song.Master(a.loudness), 2, kSampleRate);
}

// ---- Title: A minor, 126 BPM, 12 bars -------------------------------------

Arrangement TitleArrangement() {
  Arrangement a;
  a.bpm = 126;
  // Am F C G | Am F C G | Dm F G E
  a.guitarRoots = {45, 41, 48, 43, 45, 41, 48, 43, 50, 41, 43, 40};
  a.strumming = {{0, 3, false}, {3, 3, false}, {6, 2, true}, {8, 2, true}, {10, 2, true}, {12, 4, false}};
  // The lengths in each line add up to 16. A line always starts at its own bar, so a wrong sum
  // would not shift later bars but would leave a gap or overlap the next line.
  a.melody = {
      "e5:4 a5:4 b5:2 c6:2 b5:2 a5:2", "c6:6 a5:2 f5:4 a5:4",       "g5:4 e5:2 g5:2 c6:4 d6:4",
      "b5:8 a5:2 g5:2 d5:4",           "e5:4 a5:4 b5:2 c6:2 e6:4",  "f6:4 e6:2 d6:2 c6:4 a5:4",
      "g5:2 a5:2 c6:4 d6:2 e6:2 g6:4", "d6:12 -:4",                 "a5:4 d6:4 f6:4 e6:2 d6:2",
      "c6:4 a5:4 c6:2 d6:2 e6:4",      "d6:4 b5:4 g5:4 b5:2 d6:2",  "e6:6 d6:2 c6:2 b5:2 g#5:4",
  };
  a.leadShift = -12.0f;
  a.leadDrive = 5.0f;
  a.loudness = 0.34f;
  return a;
}

// Kick, snare and toms sit in the middle; hats a little right, cymbals left.
struct DrumBuses {
  Mono shells, hats, crash;
  explicit DrumBuses(const Song& song) : shells(song.NewBus()), hats(song.NewBus()), crash(song.NewBus()) {}
  void MixInto(Song& song) const {
    song.AddBuses({{&shells, 0, 1.0f, 0.0f}, {&hats, 0, 1.0f, 0.35f}, {&crash, 0, 1.0f, -0.3f}});
  }
};

void AddTitleDrums(Song& song, SoundBank& bank, int bars) {
  // These references stay valid while later calls add the toms, because inserting into a std::map
  // does not move its elements.
  const Mono& kick = bank.Get("kick", [] { return RenderKick(0.8f, 7.5f); });
  const Mono& snare = bank.Get("snare", [] { return RenderSnare(1.0f); });
  const Mono& hat = bank.Get("hat", [] { return RenderHat(false); });
  const Mono& openHat = bank.Get("openhat", [] { return RenderHat(true); });
  const Mono& crash = bank.Get("crash", [] { return RenderCrash(2.2f); });
  DrumBuses bus(song);
  for (int bar = 0; bar < bars; ++bar) {
    int base = bar * kStepsPerBar;
    // The last bar swaps its closing beat for a fill that leads back to the loop's start: hats
    // stop before step 12, and two snares and two toms take steps 12 to 15.
    bool fill = bar == bars - 1;
    for (int step : {0, 8, 10}) song.AddToBus(bus.shells, kick, base + step, 1.0f);
    if (bar % 2 == 1) song.AddToBus(bus.shells, kick, base + 7, 0.7f);
    song.AddToBus(bus.shells, snare, base + 4, 0.8f);
    if (!fill) song.AddToBus(bus.shells, snare, base + 12, 0.8f);
    for (int step = 0; step < (fill ? 12 : 16); step += 2) {
      bool open = step == 14 && bar % 2 == 1;
      song.AddToBus(bus.hats, open ? openHat : hat, base + step, step % 4 == 0 ? 0.26f : 0.18f);
    }
    if (bar % 4 == 0) song.AddToBus(bus.crash, crash, base, 0.32f);
    if (fill) {
      const Mono& highTom = bank.Get("tomhi", [] { return RenderTom(50.0f); });
      const Mono& lowTom = bank.Get("tomlo", [] { return RenderTom(43.0f); });
      song.AddToBus(bus.shells, snare, base + 12, 0.75f);
      song.AddToBus(bus.shells, snare, base + 13, 0.6f);
      song.AddToBus(bus.shells, highTom, base + 14, 0.7f);
      song.AddToBus(bus.shells, lowTom, base + 15, 0.8f);
    }
  }
  bus.MixInto(song);
}

// Plays eighths an octave below the guitar's root, with pattern adding semitones. For root 45 the
// bar is 33 33 45 33 33 33 45 40.
void AddTitleBass(Song& song, SoundBank& bank, const Arrangement& a) {
  const int pattern[8] = {0, 0, 12, 0, 0, 0, 12, 7};
  Mono bus = song.NewBus();
  for (std::size_t bar = 0; bar < a.guitarRoots.size(); ++bar) {
    float root = a.guitarRoots[bar] - 12.0f;
    for (int eighth = 0; eighth < 8; ++eighth) {
      float pitch = root + pattern[eighth];
      // Pitch alone is enough as a key because every note here has the same length. The 40 that
      // ends bar 0 is reused as the octave in the last bar, whose bass root is 28.
      const Mono& note = bank.Get("bass" + std::to_string(pitch),
                                  [&] { return RenderBass(pitch, song.Seconds(2) * 0.9f); });
      song.AddToBus(bus, note, static_cast<int>(bar) * kStepsPerBar + eighth * 2, 0.62f);
    }
  }
  song.AddBuses({{&bus, 0, 1.0f, 0.0f}});
}

std::vector<uint8_t> MakeTitleMusic() {
  Arrangement a = TitleArrangement();
  int bars = static_cast<int>(a.guitarRoots.size());
  Song song(StepSamples(a.bpm), bars * kStepsPerBar);
  // Each track needs its own bank: both use keys such as "kick" and "bass40.000000" for sounds
  // with different settings.
  SoundBank bank;
  AddTitleDrums(song, bank, bars);
  AddTitleBass(song, bank, a);
  AddRhythmGuitars(song, bank, a);
  AddLead(song, a);
  return Encode(song, a);
}

// ---- Battle: E minor, 175 BPM, 16 bars ------------------------------------

Arrangement BattleArrangement() {
  Arrangement a;
  a.bpm = 175;
  // Em Em C D | Em Em C B | Am C D B | Em C D B
  a.guitarRoots = {40, 40, 48, 50, 40, 40, 48, 47, 45, 48, 50, 47, 40, 48, 50, 47};
  // The open chords fall on the four beats (steps 0, 4, 8 and 12), and muted chugs fill the space
  // between.
  a.strumming = {{0, 2, false}, {2, 1, true},  {3, 1, true},  {4, 2, false}, {6, 1, true}, {7, 1, true},
                 {8, 3, false}, {11, 1, true}, {12, 2, false}, {14, 1, true}, {15, 1, true}};
  a.melody = {
      "e5:2 f#5:2 g5:2 b5:2 e6:4 d#6:2 e6:2", "f#6:2 e6:2 d#6:2 b5:2 g5:4 b5:4",
      "c6:2 b5:2 a5:2 g5:2 e5:4 g5:2 a5:2",   "b5:4 a5:2 f#5:2 d5:4 f#5:2 a5:2",
      "e5:2 f#5:2 g5:2 b5:2 e6:4 f#6:2 g6:2", "a6:2 g6:2 f#6:2 e6:2 d#6:4 b5:4",
      "c6:2 e6:2 g6:2 e6:2 c6:2 e6:2 g6:4",   "f#6:8 d#6:4 b5:4",
      "a5:4 c6:2 e6:2 a6:6 g6:2",             "e6:4 g6:2 e6:2 c6:6 b5:2",
      "a5:2 b5:2 d6:2 f#6:2 a6:4 f#6:4",      "d#6:2 f#6:2 b6:4 a6:2 f#6:2 d#6:4",
      "e6:6 b5:2 g5:2 b5:2 e6:4",             "g6:6 e6:2 c6:4 e6:4",
      "f#6:4 a6:4 d6:4 f#6:4",                "b6:8 a6:2 g6:2 f#6:2 d#6:2",
  };
  a.leadShift = -12.0f;
  a.leadDrive = 8.0f;
  a.loudness = 0.38f;
  return a;
}

void AddBattleDrums(Song& song, SoundBank& bank, int bars) {
  // In the double-bass bars the kicks are 15 / 175 = 0.086 seconds apart, hence a decay rate
  // almost twice the title's.
  const Mono& kick = bank.Get("kick", [] { return RenderKick(1.0f, 14.0f); });
  const Mono& snare = bank.Get("snare", [] { return RenderSnare(1.2f); });
  const Mono& hat = bank.Get("hat", [] { return RenderHat(false); });
  const Mono& openHat = bank.Get("openhat", [] { return RenderHat(true); });
  const Mono& crash = bank.Get("crash", [] { return RenderCrash(2.2f); });
  DrumBuses bus(song);
  for (int bar = 0; bar < bars; ++bar) {
    int base = bar * kStepsPerBar;
    // The third group of four bars (8 to 11, counted from 0) doubles the kick from eighths to
    // sixteenths.
    bool doubleBass = bar >= 8 && bar < 12;
    bool fill = bar == bars - 1;
    // Kicks stop halfway through the last bar to leave steps 8 to 15 to the tom roll. Hats and the
    // snare on step 4 carry on.
    int kickEnd = fill ? 8 : 16;
    for (int step = 0; step < kickEnd; step += doubleBass ? 1 : 2) {
      song.AddToBus(bus.shells, kick, base + step, step % 4 == 0 ? 1.0f : 0.8f);
    }
    song.AddToBus(bus.shells, snare, base + 4, 0.9f);
    if (!fill) song.AddToBus(bus.shells, snare, base + 12, 0.9f);
    for (int step = 0; step < 16; step += 2) {
      song.AddToBus(bus.hats, step == 6 || step == 14 ? openHat : hat, base + step, 0.2f);
    }
    if (bar % 4 == 0) song.AddToBus(bus.crash, crash, base, 0.36f);
    // In the last bar this crash starts half a bar, about 0.69 seconds, before the end, so its 2.2
    // seconds ring over into the loop's start.
    if (bar % 4 == 3) song.AddToBus(bus.crash, crash, base + 8, 0.26f);
    if (fill) {
      const float toms[8] = {52, 52, 48, 48, 45, 45, 40, 40};
      for (int i = 0; i < 8; ++i) {
        float pitch = toms[i];
        // The roll strikes each pitch twice, so its eight hits need four renders.
        const Mono& tom = bank.Get("tom" + std::to_string(pitch), [pitch] { return RenderTom(pitch); });
        song.AddToBus(bus.shells, tom, base + 8 + i, 0.75f);
      }
    }
  }
  bus.MixInto(song);
}

void AddBattleBass(Song& song, SoundBank& bank, const Arrangement& a) {
  Mono bus = song.NewBus();
  for (std::size_t bar = 0; bar < a.guitarRoots.size(); ++bar) {
    float root = a.guitarRoots[bar] - 12.0f;
    for (int step = 0; step < kStepsPerBar; ++step) {
      // Sixteenths that lock with the guitar's chugs; a jump to the octave
      // at the end of each bar drives into the next.
      bool chug = step % 4 != 1;
      // Leaves out steps 1, 5, 9 and 13, which gives twelve notes a bar. Each guitar strum has a
      // bass note under it, and step 10 is the bass's alone.
      if (!chug) continue;
      float pitch = root + (step >= 14 ? 12.0f : 0.0f);
      const Mono& note = bank.Get("bass" + std::to_string(pitch),
                                  [&] { return RenderBass(pitch, song.Seconds(1) * 0.9f); });
      song.AddToBus(bus, note, static_cast<int>(bar) * kStepsPerBar + step, 0.58f);
    }
  }
  song.AddBuses({{&bus, 0, 1.0f, 0.0f}});
}

std::vector<uint8_t> MakeBattleMusic() {
  Arrangement a = BattleArrangement();
  int bars = static_cast<int>(a.guitarRoots.size());
  Song song(StepSamples(a.bpm), bars * kStepsPerBar);
  SoundBank bank;
  AddBattleDrums(song, bank, bars);
  AddBattleBass(song, bank, a);
  AddRhythmGuitars(song, bank, a);
  AddLead(song, a);
  return Encode(song, a);
}

// Renders both tracks before writing either. If the title cannot be written, the battle track is
// not attempted and the result is false.
bool WriteMusic(DataTree& tree) {
  std::vector<uint8_t> title = MakeTitleMusic();
  std::vector<uint8_t> battle = MakeBattleMusic();
  return tree.WriteBytes(data_layout::kTitleMusic.c_str(), title.data(), title.size()) &&
         tree.WriteBytes(data_layout::kBattleMusic.c_str(), battle.data(), battle.size());
}

}  // namespace
}  // namespace sound

TOLVAREN_DATA_WRITER("music", sound::WriteMusic);
