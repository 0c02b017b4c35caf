// Whole clips from fuzzed record files, run through the animation
// controller for a few hundred frames the way the player drives it: the
// blended parts of one frame are the current parts of the next.
//
// Input: four clip ids (each byte picks from the table) asked for at frames
// 0, 75, 150 and 225, a speed byte, then entries of [file number, length,
// bytes] that write the player's record files; files no entry writes are
// missing. Sounds the controller fires are dropped.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "PlayerRecordFiles.h"
#include "ScratchRunFolder.h"
#include "framework/resource/SoundCache.h"
#include "game/player/PlayerAnimator.h"

namespace {

const int kClipIds[] = {0, 1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 105, 106, 7};
constexpr int kFrames = 300;
constexpr int kClipChanges = 4;

// A later entry for the same file replaces an earlier one.
void WriteEntries(const uint8_t* data, size_t size) {
  const std::vector<std::string>& names = fuzz::PlayerRecordFiles();
  fuzz::ScratchRunFolder::Files files;
  size_t at = 0;
  while (size - at >= 2) {
    const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    files[names[data[at] % names.size()]].assign(data + at + 2, data + at + 2 + length);
    at += 2 + length;
  }
  fuzz::ScratchRunFolder::Get().Hold(std::move(files));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SoundCache::GetInstance().SetSoundRecorderForTest([](const std::string&, float, bool) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kClipChanges + 1) return 0;
  WriteEntries(data + kClipChanges + 1, size - kClipChanges - 1);
  PlayerAnimator animator;
  animator.SetSpeed(0.25f + static_cast<float>(data[kClipChanges] % 16) * 0.25f);
  Matrix parts[PlayerAnimator::kPartCount];
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % (kFrames / kClipChanges) == 0) {
      const int clip = kClipIds[data[frame / (kFrames / kClipChanges)] % std::size(kClipIds)];
      animator.ChangeAnime(clip, parts);
      if (clip >= 104) animator.FinishPlayTheGuitar(clip == 104 ? 9 : 0);
    }
    animator.Update(parts);
    for (int part = 0; part < PlayerAnimator::kPartCount; ++part) parts[part] = animator.GetBlendedParts()[part];
    float reach = 0;
    int halfAngle = 0, damage = 0;
    Vector3 knockback;
    animator.GetAttackInfo(reach, halfAngle, damage, knockback);
    // Read every answer, so that none is optimised away.
    volatile int sink = animator.GetRingDelay();
    sink = animator.GetPoseId();
    sink = halfAngle;
    sink = damage;
    (void)sink;
  }
  return 0;
}
