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
#include <cstring>
#include <string>
#include <vector>

#include "DataTree.h"

namespace anim {
namespace {

constexpr int kRingDelay = 15;

struct StepSpec {
  const char* name;
  int poseId;  // -1 ends the clip, -2 loops it
  int frames;
  bool interruptible;
  float moveScale;
  float moveX, moveY, moveZ;
};

// clang-format off
const StepSpec kSteps[] = {
  {"Stand/Stand",                   0, 60, true,  1.0f, 0, 0, 0},
  {"Walk/Walk1",                    1, 12, true,  1.0f, 0, 0, 0},
  {"Walk/Walk2",                    2, 12, true,  1.0f, 0, 0, 0},
  {"Walk/Walk3",                    3, 12, true,  1.0f, 0, 0, 0},
  // The dodge: crouch, a spinning hop back, land; 30 frames, about 11 back.
  {"Avoidance/Avoidance3",          5,  4, false, 0.0f, 0, 0, -0.2f},
  {"Avoidance/Avoidance4",         12,  6, false, 0.0f, 0, 0, -0.5f},
  {"Avoidance/Avoidance1",          4,  6, false, 0.0f, 0, 0, -0.5f},
  {"Avoidance/Avoidance5",         13,  6, false, 0.0f, 0, 0, -0.5f},
  {"Avoidance/Avoidance2",          5,  8, false, 0.0f, 0, 0, -0.15f},
  {"Dash/Dash1",                    7,  8, true,  2.0f, 0, 0, 0},
  {"Dash/Dash2",                    8,  8, true,  2.0f, 0, 0, 0},
  {"Dash/Dash3",                    9,  8, true,  2.0f, 0, 0, 0},
  {"Knockback/Knockback",           5, 24, false, 0.0f, 0, 0, 0},
  {"Dead/Dead1",                    6, 40, false, 0.0f, 0, 0, 0},
  // Drawing and putting away the guitar; 1000 and 1001 hold it in the hand.
  {"PutAway/ReachOut90",           10,  8, true,  0.3f, 0, 0, 0},
  {"PutAway/ReachOut",           1001,  8, true,  0.3f, 0, 0, 0},
  {"PutAway/PutAway",            1000, 10, true,  0.3f, 0, 0, 0},
  {"PutAway/PutAway90",          1001,  8, true,  0.3f, 0, 0, 0},
  {"SideSwing/SideSwing1",        100, 12, false, 0.1f, 0, 0, 0},
  {"SideSwing/SideSwing2",        101,  6, false, 0.1f, 0, 0, 0},
  {"SideSwing/SideSwing3",        102, 10, true,  0.1f, 0, 0, 0},
  {"VerticalSwing/VerticalSwing1", 103, 12, false, 0.1f, 0, 0, 0},
  {"VerticalSwing/VerticalSwing2", 104,  6, false, 0.1f, 0, 0, 0},
  {"VerticalSwing/VerticalSwing3", 105, 10, true,  0.1f, 0, 0, 0},
  {"KickUp/KickUp1",              106, 12, false, 0.1f, 0, 0, 0},
  {"KickUp/KickUp2",              107,  6, false, 0.1f, 0, 0, 0},
  // After the kick; also the held stance of the sound attack.
  {"KickUp/KickUp3",              108, 10, true,  0.1f, 0, 0, 0},
  // The solo runs in slow time throughout (20 frames per frame of blend).
  {"PlayTheGuitar/PlayTheGuitar3", 108,  4, false, 0.0f, 0, 0, 0},
  {"PlayTheGuitar/PlayTheGuitar1", 108,  2, false, 0.0f, 0, 0, 0},
  {"PlayTheGuitar/PlayTheGuitar2", 109,  2, false, 0.0f, 0, 0, 0},
  {"Finish",                       -1,  1, true,  1.0f, 0, 0, 0},
  {"Loop",                         -2,  1, true,  1.0f, 0, 0, 0},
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
  {"SideSwing/SideSwing1",           0.0f,   0,   0,  0.0f},
  {"SideSwing/SideSwing2",           9.0f,  80,  70, 10.0f},
  {"VerticalSwing/VerticalSwing1",   0.0f,   0,   0,  0.0f},
  {"VerticalSwing/VerticalSwing2",   9.5f,  60,  85, 12.0f},
  {"KickUp/KickUp1",                 0.0f,   0,   0,  0.0f},
  {"KickUp/KickUp2",                 8.0f,  70, 100, 16.0f},
  {"PlayTheGuitar/PlayTheGuitar1",   0.0f,   0,   0,  0.0f},
  {"PlayTheGuitar/PlayTheGuitar2",  28.0f, 180,  80, 12.0f},
  {"SoundAttack/SoundAttack1",       0.0f,   0,   0,  0.0f},
  {"SoundAttack/SoundAttack2",      27.0f, 180, 100, 20.0f},
};
// clang-format on

void AppendLittleEndian(std::vector<uint8_t>& bytes, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

std::vector<uint8_t> Record(std::initializer_list<float> values) {
  std::vector<uint8_t> bytes;
  for (float v : values) AppendLittleEndian(bytes, v);
  return bytes;
}

bool WriteStep(DataTree& tree, const StepSpec& step) {
  const std::string file = std::string(step.name) + ".txt";
  const float rate = 1.0015f / static_cast<float>(step.frames);
  const std::vector<uint8_t> record = Record(
      {rate, step.interruptible ? 1.0f : 0.0f, step.moveScale, step.moveX, step.moveY, step.moveZ});
  return tree.WriteText("Data/ValueData/PlayerAnimeData/" + file, std::to_string(step.poseId) + "\n") &&
         tree.WriteBytes("Data/ValueData.Dat/PlayerAnimeData/" + file, record.data(), record.size());
}

bool WriteAttack(DataTree& tree, const AttackSpec& attack) {
  const std::vector<uint8_t> record =
      Record({static_cast<float>(kRingDelay), attack.reach, static_cast<float>(attack.halfAngle),
              static_cast<float>(attack.damage), 0.0f, 0.0f, attack.knockZ});
  return tree.WriteBytes(std::string("Data/ValueData.dat/PlayerAttackData/") + attack.name + ".txt", record.data(),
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
