/*
 * Each constructor builds its clip by appending named steps to the PlayerAnime base, so the order
 * of the calls is the order of the clip. The movement clips use AddStep alone; the attack clips
 * pair each pose with an attack entry through AddAttackStep and close with a bare finish step. The
 * solo clips generate their strums from a list of 1s and 2s instead of spelling out each call.
 */
#include "game/player/PlayerAnimeClips.h"

#include <initializer_list>

#include "framework/resource/DataLayout.h"

namespace {

namespace step = data_layout::step;
namespace attack = data_layout::attack;
using data_layout::kFinishStep;
using data_layout::kLoopStep;

// The solo's two strum steps, and its two entries: one that only keeps time
// (1 in the lists below) and one that strikes (2).
constexpr const char* kSolo1 = step::kPlayTheGuitar1;
constexpr const char* kSolo2 = step::kPlayTheGuitar2;
constexpr const char* kSoloKeepTime = attack::kPlayTheGuitar1;
constexpr const char* kSoloStrike = attack::kPlayTheGuitar2;
// This is the same entry that SideSwing loads by name for its first and third swing poses, so a
// change to that entry's data also reaches the reach-out and put-away steps of the other attacks.
constexpr const char* kNoHit = attack::kSideSwing1;

}  // namespace

namespace player_clips {

Stand::Stand() {
  AddStep(step::kStand);
  AddStep(kLoopStep);
}

Walk::Walk() {
  // kWalk3 stands between the two other poses, and the loop keeps it so: 1, 3, 2, 3, then 1 again.
  // Dash is built the same way.
  AddStep(step::kWalk1);
  AddStep(step::kWalk3);
  AddStep(step::kWalk2);
  AddStep(step::kWalk3);
  AddStep(kLoopStep);
}

Avoidance::Avoidance() {
  AddStep(step::kAvoidance3);
  AddStep(step::kAvoidance4);
  AddStep(step::kAvoidance1);
  AddStep(step::kAvoidance5);
  AddStep(step::kAvoidance2);
  AddStep(kFinishStep);
}

Dash::Dash() {
  AddStep(step::kDash1);
  AddStep(step::kDash3);
  AddStep(step::kDash2);
  AddStep(step::kDash3);
  AddStep(kLoopStep);
}

Knockback::Knockback() {
  AddStep(step::kKnockback);
  AddStep(kFinishStep);
}

Dead::Dead() {
  // The single pose loops instead of finishing, so the clip does not lead back to standing by
  // itself as Knockback does.
  AddStep(step::kDead1);
  AddStep(kLoopStep);
}

SideSwing::SideSwing() {
  AddAttackStep(step::kReachOut90, kNoHit);
  AddAttackStep(step::kReachOut, kNoHit);
  // The three swing poses load entries 1, 2, 1, so only the middle pose gets the second entry;
  // VerticalSwing and KickUp follow the same pattern.
  AddAttackStep(step::kSideSwing1, attack::kSideSwing1);
  AddAttackStep(step::kSideSwing2, attack::kSideSwing2);
  AddAttackStep(step::kSideSwing3, attack::kSideSwing1);
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

VerticalSwing::VerticalSwing() {
  AddAttackStep(step::kVerticalSwing1, attack::kVerticalSwing1);
  AddAttackStep(step::kVerticalSwing2, attack::kVerticalSwing2);
  AddAttackStep(step::kVerticalSwing3, attack::kVerticalSwing1);
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

KickUp::KickUp() {
  AddAttackStep(step::kKickUp1, attack::kKickUp1);
  AddAttackStep(step::kKickUp2, attack::kKickUp2);
  AddAttackStep(step::kKickUp3, attack::kKickUp1);
  AddAttackStep(step::kPutAway90, kNoHit);
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

// The solo strums, alternating the two strum steps; the entries say which
// strums strike (2) and which only keep time (1).
PlayTheGuitar::PlayTheGuitar() {
  AddAttackStep(step::kPlayTheGuitar3, kSoloKeepTime);
  int strum = 0;
  // The 2s sit at positions 3, 5, 7 and 9 counted from zero. Odd positions take kSolo2, so each
  // strike falls on that pose; inserting or removing one entry before them would move the strikes
  // to kSolo1.
  for (int entry : {1, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}) {
    AddAttackStep(strum++ % 2 == 0 ? kSolo1 : kSolo2, entry == 1 ? kSoloKeepTime : kSoloStrike);
  }
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

PlayTheGuitarFinish::PlayTheGuitarFinish() {
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

PlayTheGuitarFinish2::PlayTheGuitarFinish2() {
  int strum = 0;
  // A shorter run of ten strums, with strikes at positions 1 and 3, again on kSolo2.
  for (int entry : {1, 2, 1, 2, 1, 1, 1, 1, 1, 1}) {
    AddAttackStep(strum++ % 2 == 0 ? kSolo1 : kSolo2, entry == 1 ? kSoloKeepTime : kSoloStrike);
  }
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

SoundAttack::SoundAttack() {
  // The pose is held for three steps while the attack entry changes 1, 2, 1.
  AddAttackStep(step::kKickUp3, attack::kSoundAttack1);
  AddAttackStep(step::kKickUp3, attack::kSoundAttack2);
  AddAttackStep(step::kKickUp3, attack::kSoundAttack1);
  AddAttackStep(step::kPutAway90, kNoHit);
  AddAttackStep(step::kPutAway, kNoHit);
  AddAttackStep(step::kReachOut90, kNoHit);
  AddStep(kFinishStep);
}

}  // namespace player_clips
