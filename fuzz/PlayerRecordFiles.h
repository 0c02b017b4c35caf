// Every file the player's clips and key poses read, as one numbered list,
// so that a fuzz input can say "file 17 holds these bytes" and stay a valid
// instruction whatever its bytes are. The list is sorted by path, so that
// tools/fuzz-seeds.py numbers a data tree's files the same way.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "game/player/PlayerAnime.h"

namespace fuzz {

inline const std::vector<std::string>& PlayerRecordFiles() {
  static const std::vector<std::string> files = [] {
    namespace dl = data_layout;
    const char* const keyPoses[] = {
        dl::key_pose::kStop, dl::key_pose::kWalkRight, dl::key_pose::kWalkLeft, dl::key_pose::kWalkStop,
        dl::key_pose::kAvoidanceBack, dl::key_pose::kSqueeze, dl::key_pose::kProne, dl::key_pose::kDashRight,
        dl::key_pose::kDashLeft, dl::key_pose::kDashStop, dl::key_pose::kReachOut90, dl::key_pose::kReachOut,
        dl::key_pose::kAvoidance90, dl::key_pose::kAvoidance270, dl::key_pose::kSideSwing1,
        dl::key_pose::kSideSwing2, dl::key_pose::kSideSwing3, dl::key_pose::kVerticalSwing1,
        dl::key_pose::kVerticalSwing2, dl::key_pose::kVerticalSwing3, dl::key_pose::kKickUp1,
        dl::key_pose::kKickUp2, dl::key_pose::kPlayTheGuitar1, dl::key_pose::kPlayTheGuitar2};
    const char* const steps[] = {
        dl::kFinishStep, dl::kLoopStep, dl::step::kStand, dl::step::kWalk1, dl::step::kWalk2, dl::step::kWalk3,
        dl::step::kAvoidance1, dl::step::kAvoidance2, dl::step::kAvoidance3, dl::step::kAvoidance4,
        dl::step::kAvoidance5, dl::step::kDash1, dl::step::kDash2, dl::step::kDash3, dl::step::kKnockback,
        dl::step::kDead1, dl::step::kReachOut90, dl::step::kReachOut, dl::step::kPutAway, dl::step::kPutAway90,
        dl::step::kSideSwing1, dl::step::kSideSwing2, dl::step::kSideSwing3, dl::step::kVerticalSwing1,
        dl::step::kVerticalSwing2, dl::step::kVerticalSwing3, dl::step::kKickUp1, dl::step::kKickUp2,
        dl::step::kKickUp3, dl::step::kPlayTheGuitar1, dl::step::kPlayTheGuitar2, dl::step::kPlayTheGuitar3};
    const char* const attacks[] = {
        dl::attack::kSideSwing1, dl::attack::kSideSwing2, dl::attack::kVerticalSwing1,
        dl::attack::kVerticalSwing2, dl::attack::kKickUp1, dl::attack::kKickUp2, dl::attack::kPlayTheGuitar1,
        dl::attack::kPlayTheGuitar2, dl::attack::kSoundAttack1, dl::attack::kSoundAttack2};
    std::vector<std::string> list;
    for (const char* name : keyPoses) list.push_back(dl::kKeyPoseFolder + std::string(name) + dl::kRecordExtension);
    for (const char* name : steps) {
      list.push_back(PlayerAnime::PoseIdPath(name));
      list.push_back(PlayerAnime::StepRecordPath(name));
    }
    for (const char* name : attacks) list.push_back(PlayerAnime::AttackRecordPath(name));
    std::sort(list.begin(), list.end());
    return list;
  }();
  return files;
}

}  // namespace fuzz
