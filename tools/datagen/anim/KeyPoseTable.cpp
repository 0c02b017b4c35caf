// The player's 24 key poses and the writer of their records.
//
// Angles are {pitch about x, yaw about y, roll about z} in degrees. For a
// hanging limb a negative pitch swings it forward (−90 points it ahead, −180
// straight up), a positive pitch backward; a positive roll lifts the right
// arm out to the right, a negative roll the left arm out to the left. A
// positive yaw turns toward the character's right. Consecutive poses of a
// clip stay well under half a turn apart, because the blend always takes the
// shorter way round.
#include <cstdint>
#include <string>
#include <vector>

#include "DataTree.h"
#include "anim/PoseSolver.h"
#include "anim/RecordBytes.h"
#include "framework/resource/DataLayout.h"

namespace anim {
namespace {

namespace key_pose = data_layout::key_pose;

// The pick shows in the right hand in the attack and solo poses only.
const Held kPickInHand = TurnedInHand({10.0, 90.0, 30.0});
// Swinging, the guitar carries on from the forearm, tipped forward.
const Held kGuitarSwung = TurnedInHand({60.0, 0.0, 0.0});
// Played: the neck runs from the left hand down across to the right hip, the
// strings toward the audience.
const Held kGuitarPlayed = AimedAlong({0.85, -0.3, -0.35}, {0.0, 0.0, -1.0});

// clang-format off
const PoseSpec kPoses[] = {
  // 0: standing, weight settled.
  {.record = key_pose::kStop,
   .torso = {3, 0, 0},
   .rightArm = {-5, 0, 10}, .leftArm = {-5, 0, -10},
   .rightLeg = {0, 0, 4}, .leftLeg = {0, 0, -4}},
  // 1: walking, right foot ahead, arms swinging against the legs.
  {.record = key_pose::kWalkRight,
   .lift = {0, -0.2, 0}, .torso = {6, -6, 0},
   .rightArm = {25, 0, 6}, .leftArm = {-30, 0, -6},
   .rightLeg = {-25, 0, 0}, .leftLeg = {20, 0, 0}},
  // 2: walking, left foot ahead.
  {.record = key_pose::kWalkLeft,
   .lift = {0, -0.2, 0}, .torso = {6, 6, 0},
   .rightArm = {-30, 0, 6}, .leftArm = {25, 0, -6},
   .rightLeg = {20, 0, 0}, .leftLeg = {-25, 0, 0}},
  // 3: walking, legs passing.
  {.record = key_pose::kWalkStop,
   .lift = {0, 0.05, 0}, .torso = {5, 0, 0},
   .rightArm = {0, 0, 8}, .leftArm = {0, 0, -8},
   .rightLeg = {-4, 0, 0}, .leftLeg = {4, 0, 0}},
  // 4: dodge, airborne and turned right round.
  {.record = key_pose::kAvoidanceBack,
   .figure = {0, 180, 0}, .lift = {0, 2.2, 0}, .torso = {5, 0, 0},
   .rightArm = {-50, -40, 20}, .leftArm = {-50, 40, -20},
   .rightLeg = {-40, 0, 0}, .leftLeg = {-20, 0, 0}},
  // 5: crouched, the arms crossed up in front: the dodge's take-off and
  // landing, and the flinch of a hit.
  {.record = key_pose::kSqueeze,
   .lift = {0, -0.8, 0}, .torso = {25, 0, 0},
   .rightArm = {-80, -45, 0}, .leftArm = {-80, 45, 0},
   .rightLeg = {0, 0, 40}, .leftLeg = {0, 0, -40}},
  // 6: dead, face down, one arm flung out.
  {.record = key_pose::kProne,
   .figure = {90, 0, 0}, .lift = {0, 0.75, 0},
   .rightArm = {0, 0, 55}, .leftArm = {0, 0, -25},
   .rightLeg = {0, 0, 10}, .leftLeg = {0, 0, -14}},
  // 7: dashing, leaning in, arms streaming back, right foot ahead.
  {.record = key_pose::kDashRight,
   .lift = {0, -0.6, 0}, .torso = {28, -8, 0},
   .rightArm = {60, 0, 12}, .leftArm = {55, 0, -12},
   .rightLeg = {-45, 0, 0}, .leftLeg = {35, 0, 0}},
  // 8: dashing, left foot ahead.
  {.record = key_pose::kDashLeft,
   .lift = {0, -0.6, 0}, .torso = {28, 8, 0},
   .rightArm = {55, 0, 12}, .leftArm = {60, 0, -12},
   .rightLeg = {35, 0, 0}, .leftLeg = {-45, 0, 0}},
  // 9: dashing, legs passing.
  {.record = key_pose::kDashStop,
   .lift = {0, -0.05, 0}, .torso = {26, 0, 0},
   .rightArm = {58, 0, 12}, .leftArm = {58, 0, -12},
   .rightLeg = {-8, 0, 0}, .leftLeg = {10, 0, 0}},
  // 10 (and 1000 with the guitar in hand): the left hand reaches up over
  // the shoulder to where the guitar hangs.
  {.record = key_pose::kReachOut90,
   .torso = {-3, 0, 0},
   .rightArm = {-10, 0, 12}, .leftArm = {160, 0, -15},
   .rightLeg = {0, 0, 6}, .leftLeg = {0, 0, -6},
   .guitar = AsOnBack()},
  // 11 (and 1001): the guitar drawn and held up, ready.
  {.record = key_pose::kReachOut,
   .lift = {0, -0.05, 0}, .torso = {4, -15, 0},
   .rightArm = {-45, -30, 0}, .leftArm = {-65, -10, -10},
   .rightLeg = {0, 0, 8}, .leftLeg = {0, 0, -8},
   .guitar = AimedAlong({0.25, 0.85, 0.45}, {1.0, 0.0, 0.0})},
  // 12: dodge, airborne, a quarter turn round.
  {.record = key_pose::kAvoidance90,
   .figure = {0, 90, 0}, .lift = {0, 1.6, 0}, .torso = {10, 0, 0},
   .rightArm = {-55, -40, 10}, .leftArm = {-55, 40, -10},
   .rightLeg = {-35, 0, 0}, .leftLeg = {-15, 0, 0}},
  // 13: dodge, airborne, three quarters round.
  {.record = key_pose::kAvoidance270,
   .figure = {0, 270, 0}, .lift = {0, 1.4, 0}, .torso = {10, 0, 0},
   .rightArm = {-55, -40, 10}, .leftArm = {-55, 40, -10},
   .rightLeg = {-25, 0, 0}, .leftLeg = {-10, 0, 0}},
  // 100: side swing, wound up to the left.
  {.record = key_pose::kSideSwing1,
   .figure = {0, -20, 0}, .lift = {0, -0.15, 0}, .torso = {5, -10, 0},
   .rightArm = {-70, -40, 0}, .leftArm = {10, 0, -80},
   .rightLeg = {-10, 0, 14}, .leftLeg = {8, 0, -14},
   .pick = kPickInHand, .guitar = kGuitarSwung},
  // 101: side swing, the blow across the front.
  {.record = key_pose::kSideSwing2,
   .figure = {0, 10, 0}, .lift = {0, -0.15, 0}, .torso = {10, 10, 0},
   .rightArm = {-30, 0, 30}, .leftArm = {-85, 0, 0},
   .rightLeg = {-10, 0, 14}, .leftLeg = {8, 0, -14},
   .pick = kPickInHand, .guitar = kGuitarSwung},
  // 102: side swing, following through up to the right.
  {.record = key_pose::kSideSwing3,
   .figure = {0, 25, 0}, .lift = {0, -0.1, 0}, .torso = {-5, 15, 0},
   .rightArm = {-20, 0, 15}, .leftArm = {-140, 30, 0},
   .rightLeg = {-6, 0, 10}, .leftLeg = {6, 0, -10},
   .pick = kPickInHand, .guitar = kGuitarSwung},
  // 103: overhead swing, raised high and leaning back.
  {.record = key_pose::kVerticalSwing1,
   .lift = {0, -0.1, 0}, .torso = {-12, 0, 0},
   .rightArm = {-40, 0, 40}, .leftArm = {-170, 0, 5},
   .rightLeg = {-15, 0, 6}, .leftLeg = {12, 0, -6},
   .pick = kPickInHand, .guitar = kGuitarSwung},
  // 104: overhead swing, brought down in front.
  {.record = key_pose::kVerticalSwing2,
   .lift = {0, -0.3, 0}, .torso = {30, 0, 0},
   .rightArm = {-70, 0, 0}, .leftArm = {-80, 0, 0},
   .rightLeg = {-25, 0, 0}, .leftLeg = {25, 0, 0},
   .pick = kPickInHand, .guitar = kGuitarSwung},
  // 105: overhead swing, recovering with the guitar lifted again.
  {.record = key_pose::kVerticalSwing3,
   .lift = {0, -0.2, 0}, .torso = {15, 0, 0},
   .rightArm = {-30, 0, 10}, .leftArm = {-120, 0, -5},
   .rightLeg = {-15, 0, 0}, .leftLeg = {15, 0, 0},
   .pick = kPickInHand, .guitar = TurnedInHand({80.0, 0.0, 0.0})},
  // 106: kick, the right leg drawn back.
  {.record = key_pose::kKickUp1,
   .torso = {-5, -10, 0},
   .rightArm = {-20, 0, 40}, .leftArm = {-50, 0, -30},
   .rightLeg = {35, 0, 0}, .leftLeg = {0, 0, -5},
   .pick = kPickInHand, .guitar = TurnedInHand({40.0, 0.0, 0.0})},
  // 107: kick, the right foot up high, leaning back.
  {.record = key_pose::kKickUp2,
   .torso = {-22, 0, 0},
   .rightArm = {0, 0, 60}, .leftArm = {-30, 0, -45},
   .rightLeg = {-105, 0, 0}, .leftLeg = {10, 0, -3},
   .pick = kPickInHand, .guitar = TurnedInHand({40.0, 0.0, 0.0})},
  // 108: playing, the right hand striking down across the strings.
  {.record = key_pose::kPlayTheGuitar1,
   .lift = {0, -0.1, 0}, .torso = {5, 10, 0},
   .rightArm = {-55, -20, 5}, .leftArm = {-70, -25, -10},
   .rightLeg = {0, 0, 14}, .leftLeg = {0, 0, -14},
   .pick = kPickInHand, .guitar = kGuitarPlayed},
  // 109: playing, the right hand back up, the head nodding.
  {.record = key_pose::kPlayTheGuitar2,
   .lift = {0, -0.1, 0}, .torso = {8, 12, 0},
   .rightArm = {-72, -25, 5}, .leftArm = {-70, -25, -10},
   .rightLeg = {0, 0, 14}, .leftLeg = {0, 0, -14},
   .pick = kPickInHand, .guitar = kGuitarPlayed},
};
// clang-format on

// Negative zero would read back the same, but plain zeros keep the records
// easy to compare.
float RecordValue(double value) {
  const float f = static_cast<float>(value);
  return f == 0.0f ? 0.0f : f;
}

std::vector<uint8_t> PoseRecord(const SolvedPose& pose) {
  std::vector<uint8_t> bytes;
  for (const PartRecord& part : pose.parts) {
    for (double v : {part.position.x, part.position.y, part.position.z}) AppendLittleEndian(bytes, RecordValue(v));
    for (double v : {part.angles.pitch, part.angles.yaw, part.angles.roll}) AppendLittleEndian(bytes, RecordValue(v));
  }
  return bytes;
}

bool WriteKeyPoses(DataTree& tree) {
  for (const PoseSpec& posture : kPoses) {
    const std::vector<uint8_t> record = PoseRecord(SolvePose(posture));
    const std::string path = data_layout::kKeyPoseFolder + (posture.record + std::string(data_layout::kRecordExtension));
    if (!tree.WriteBytes(path, record.data(), record.size())) return false;
  }
  return true;
}

}  // namespace

const PoseSpec* KeyPoses(int& count) {
  count = static_cast<int>(sizeof kPoses / sizeof kPoses[0]);
  return kPoses;
}

}  // namespace anim

TOLVAREN_DATA_WRITER("player key poses", anim::WriteKeyPoses);
