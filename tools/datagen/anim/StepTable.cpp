// The player's animation steps and attack entries, and the writer of their
// files: per step a text file with its key-pose id and a record of six
// floats, per attack entry a record of seven floats, all little-endian.
//
// Timing rules the values follow:
// - A step of k frames has the blend rate 1.0015 / k: the blend parameter
//   must pass 1.001 on the k-th frame, and a plain 1 / k can fall short of it
//   by rounding.
// - Every attack waits the same ring delay (15 frames) before its rings are
//   sent; the steps before each wind-up last 16 frames counted from the click
//   that starts the combo step, so the rings come out, and time slows down,
//   as the wind-up begins. After a ring is hit the wind-up's last 10 frames and
//   the 6-frame blow follow; the next clip takes over two frames later, again
//   16 frames after the click.
// - Only the steps after a blow can be interrupted; the wind-up and the blow,
//   the dodge, the knock-back, death and the solo cannot.
// - Steps that can run in slow time (all the attack and solo steps) have no
//   step move: it is applied every frame whatever the time scale. The dodge
//   moves the player back by its step moves.
// - Standing, walking and dashing have movement scales 1, 1 and 2; walking
//   can only begin from a step whose scale is not 0.
#include <cstdint>
#include <string>
#include <vector>

#include "DataTree.h"
#include "anim/RecordBytes.h"
#include "framework/resource/DataLayout.h"

namespace anim {
namespace {

namespace step = data_layout::step;
namespace attack = data_layout::attack;
using data_layout::kFinishPoseId;
using data_layout::kFinishStep;
using data_layout::kLoopPoseId;
using data_layout::kLoopStep;

constexpr int kRingDelay = 15;

struct StepSpec {
  const char* name;
  int poseId;  // kFinishPoseId ends the clip, kLoopPoseId loops it
  int frames;
  bool interruptible;
  float moveScale;
  float moveX, moveY, moveZ;
};

// clang-format off
const StepSpec kSteps[] = {
  {step::kStand,                      0, 60, true,  1.0f, 0, 0,      0},
  {step::kWalk1,                      1, 12, true,  1.0f, 0, 0,      0},
  {step::kWalk2,                      2, 12, true,  1.0f, 0, 0,      0},
  {step::kWalk3,                      3, 12, true,  1.0f, 0, 0,      0},
  // The dodge: crouch, a spinning hop back, land; 30 frames, about 11 back.
  {step::kAvoidance3,                 5,  4, false, 0.0f, 0, 0,  -0.2f},
  {step::kAvoidance4,                12,  6, false, 0.0f, 0, 0,  -0.5f},
  {step::kAvoidance1,                 4,  6, false, 0.0f, 0, 0,  -0.5f},
  {step::kAvoidance5,                13,  6, false, 0.0f, 0, 0,  -0.5f},
  {step::kAvoidance2,                 5,  8, false, 0.0f, 0, 0, -0.15f},
  {step::kDash1,                      7,  8, true,  2.0f, 0, 0,      0},
  {step::kDash2,                      8,  8, true,  2.0f, 0, 0,      0},
  {step::kDash3,                      9,  8, true,  2.0f, 0, 0,      0},
  {step::kKnockback,                  5, 24, false, 0.0f, 0, 0,      0},
  {step::kDead1,                      6, 40, false, 0.0f, 0, 0,      0},
  // Drawing and putting away the guitar; 1000 and 1001 hold it in the hand.
  {step::kReachOut90,                10,  8, true,  0.3f, 0, 0,      0},
  {step::kReachOut,                1001,  8, true,  0.3f, 0, 0,      0},
  {step::kPutAway,                 1000, 10, true,  0.3f, 0, 0,      0},
  {step::kPutAway90,               1001,  8, true,  0.3f, 0, 0,      0},
  {step::kSideSwing1,               100, 12, false, 0.1f, 0, 0,      0},
  {step::kSideSwing2,               101,  6, false, 0.1f, 0, 0,      0},
  {step::kSideSwing3,               102, 10, true,  0.1f, 0, 0,      0},
  {step::kVerticalSwing1,           103, 12, false, 0.1f, 0, 0,      0},
  {step::kVerticalSwing2,           104,  6, false, 0.1f, 0, 0,      0},
  {step::kVerticalSwing3,           105, 10, true,  0.1f, 0, 0,      0},
  {step::kKickUp1,                  106, 12, false, 0.1f, 0, 0,      0},
  {step::kKickUp2,                  107,  6, false, 0.1f, 0, 0,      0},
  // After the kick; also the held stance of the sound attack.
  {step::kKickUp3,                  108, 10, true,  0.1f, 0, 0,      0},
  // The solo runs in slow time throughout (20 frames per frame of blend).
  {step::kPlayTheGuitar3,           108,  4, false, 0.0f, 0, 0,      0},
  {step::kPlayTheGuitar1,           108,  2, false, 0.0f, 0, 0,      0},
  {step::kPlayTheGuitar2,           109,  2, false, 0.0f, 0, 0,      0},
  {kFinishStep,           kFinishPoseId,  1, true,  1.0f, 0, 0,      0},
  {kLoopStep,               kLoopPoseId,  1, true,  1.0f, 0, 0,      0},
};

struct AttackSpec {
  const char* name;
  float reach;
  int halfAngle;
  int damage;  // 0: the step is no attack
  float knockZ;  // along the line from the player to the enemy
};

// Enemies have 250, 400 and 1000 hit points; the reach adds to the enemy's
// radius.
const AttackSpec kAttacks[] = {
  {attack::kSideSwing1,      0.0f,   0,   0,  0.0f},
  {attack::kSideSwing2,      9.0f,  80,  70, 10.0f},
  {attack::kVerticalSwing1,  0.0f,   0,   0,  0.0f},
  {attack::kVerticalSwing2,  9.5f,  60,  85, 12.0f},
  {attack::kKickUp1,         0.0f,   0,   0,  0.0f},
  {attack::kKickUp2,         8.0f,  70, 100, 16.0f},
  {attack::kPlayTheGuitar1,  0.0f,   0,   0,  0.0f},
  {attack::kPlayTheGuitar2, 28.0f, 180,  80, 12.0f},
  {attack::kSoundAttack1,    0.0f,   0,   0,  0.0f},
  {attack::kSoundAttack2,   27.0f, 180, 100, 20.0f},
};
// clang-format on

bool WriteStep(DataTree& tree, const StepSpec& row) {
  using namespace data_layout;
  float fields[kStepRecordFields];
  fields[kStepBlendRate] = 1.0015f / static_cast<float>(row.frames);
  fields[kStepInterruptible] = row.interruptible ? 1.0f : 0.0f;
  fields[kStepMoveScale] = row.moveScale;
  fields[kStepMoveX] = row.moveX;
  fields[kStepMoveY] = row.moveY;
  fields[kStepMoveZ] = row.moveZ;
  const std::vector<uint8_t> record = RecordBytes(fields);
  const std::string file = row.name + std::string(kRecordExtension);
  return tree.WriteText(kPoseIdFolder + file, std::to_string(row.poseId) + "\n") &&
         tree.WriteBytes(kStepRecordFolder + file, record.data(), record.size());
}

bool WriteAttack(DataTree& tree, const AttackSpec& row) {
  using namespace data_layout;
  float fields[kAttackRecordFields];
  fields[kAttackRingDelay] = static_cast<float>(kRingDelay);
  fields[kAttackReach] = row.reach;
  fields[kAttackHalfAngle] = static_cast<float>(row.halfAngle);
  fields[kAttackDamage] = static_cast<float>(row.damage);
  fields[kAttackKnockX] = 0.0f;
  fields[kAttackKnockY] = 0.0f;
  fields[kAttackKnockZ] = row.knockZ;
  const std::vector<uint8_t> record = RecordBytes(fields);
  return tree.WriteBytes(kAttackRecordFolder + (row.name + std::string(kRecordExtension)), record.data(),
                         record.size());
}

bool WriteAnimationSteps(DataTree& tree) {
  for (const StepSpec& step : kSteps)
    if (!WriteStep(tree, step)) return false;
  for (const AttackSpec& attack : kAttacks)
    if (!WriteAttack(tree, attack)) return false;
  return true;
}

}  // namespace
}  // namespace anim

TOLVAREN_DATA_WRITER("player animation steps", anim::WriteAnimationSteps);
