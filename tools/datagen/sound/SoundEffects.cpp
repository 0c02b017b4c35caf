// Writes every sound effect (mono, 16-bit, 44.1 kHz) under Data/SoundData/.
#include <string>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "sound/EffectSounds.h"
#include "sound/WavEncoder.h"

namespace sound {
namespace {

// Each effect is synthesised, levelled, faded, encoded and written before the next begins, so the
// first failed write ends the group with the remaining effects never rendered.
bool WriteGroup(DataTree& tree, const std::vector<EffectFile>& files) {
  for (const EffectFile& file : files) {
    Mono samples = file.make();
    NormalizePeak(samples, file.peak);
    FadeEnds(samples, 0.001f, 0.004f);
    std::vector<uint8_t> bytes = EncodeWav16(samples, 1, kSampleRate);
    if (!tree.WriteBytes(std::string(data_layout::kSoundFolder) + file.name, bytes.data(), bytes.size())) return false;
  }
  return true;
}

bool WriteSoundEffects(DataTree& tree) {
  // The && chain short-circuits: if an interface sound fails to write, the player and world groups
  // are skipped.
  return WriteGroup(tree, InterfaceSounds()) && WriteGroup(tree, PlayerSounds()) &&
         WriteGroup(tree, WorldSounds());
}

}  // namespace
}  // namespace sound

TOLVAREN_DATA_WRITER("sound-effects", sound::WriteSoundEffects);
