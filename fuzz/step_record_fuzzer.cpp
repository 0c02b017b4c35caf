// Step and attack records: the first two bytes give the lengths of the step
// record and of the attack record that follow, the rest is the step's
// key-pose id text. A step is either taken whole into every list or left
// out; so is an attack entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ScratchRunFolder.h"
#include "game/player/PlayerAnime.h"

namespace {

const char kPoseIdFile[] = "Data/ValueData/PlayerAnimeData/Fuzz/Fuzz1.txt";
const char kStepFile[] = "Data/ValueData.Dat/PlayerAnimeData/Fuzz/Fuzz1.txt";
const char kAttackFile[] = "Data/ValueData.dat/PlayerAttackData/Fuzz/Fuzz1.txt";

bool StepListsAgree(const PlayerAnime& clip, size_t count) {
  return clip.GetPoseIds().size() == count && clip.GetBlendRates().size() == count &&
         clip.GetInterruptibleFlags().size() == count && clip.GetMoveScales().size() == count &&
         clip.GetStepMoves().size() == count;
}

bool AttackListsAgree(const PlayerAnime& clip, size_t count) {
  return clip.GetRingDelays().size() == count && clip.GetReaches().size() == count &&
         clip.GetHalfAngles().size() == count && clip.GetDamages().size() == count &&
         clip.GetKnockbacks().size() == count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t stepBytes = data[0];
  const size_t attackBytes = data[1];
  if (size - 2 < stepBytes + attackBytes) return 0;
  const uint8_t* step = data + 2;
  const uint8_t* attack = step + stepBytes;
  const uint8_t* poseId = attack + attackBytes;
  fuzz::ScratchRunFolder::Get().Hold({{kPoseIdFile, {poseId, data + size}},
                                      {kStepFile, {step, step + stepBytes}},
                                      {kAttackFile, {attack, attack + attackBytes}}});

  PlayerAnime clip;
  clip.LoadStep(kPoseIdFile, kStepFile);
  clip.LoadAttackStep(kAttackFile);
  const size_t steps = clip.GetPoseIds().size();
  const size_t attacks = clip.GetRingDelays().size();
  if (steps > 1 || attacks > 1 || !StepListsAgree(clip, steps) || !AttackListsAgree(clip, attacks)) std::abort();
  return 0;
}
