// Turns a readable description of a posture into the seven parts of a pose
// record, keeping every limb on its joint.
//
// A posture is built in three layers: the figure (the whole character,
// turned about the point between its feet and lifted), the torso (the body
// part, turned about the middle of the hips on top of the figure), and the
// limbs: the arms turn about their shoulders on top of the torso, the legs
// about their hips on top of the figure. A limb turned by R about its joint J
// lies at J − J·R before the layers below it move it along.
#pragma once
#include "anim/PlayerRig.h"
#include "framework/resource/DataLayout.h"

namespace anim {

// How a pose holds the pick or the guitar, relative to the hand that carries
// it.
struct Held {
  enum class Mode { kRest, kLocal, kAim, kAsOnBack };
  Mode mode = Mode::kRest;
  Angles local{};  // kLocal: the prop's own turn in the hand
  Vec3 neck{};     // kAim: where the prop's +z points, in the figure's frame
  Vec3 side{};     // kAim: roughly where its +x points
};
inline Held RestInHand() { return {}; }
inline Held TurnedInHand(Angles a) { return {Held::Mode::kLocal, a, {}, {}}; }
inline Held AimedAlong(Vec3 neck, Vec3 side) { return {Held::Mode::kAim, {}, neck, side}; }
// The guitar held the way it hangs on the back.
inline Held AsOnBack() { return {Held::Mode::kAsOnBack, {}, {}, {}}; }

struct PoseSpec {
  const char* record = nullptr;  // "Stop/Stop"
  Angles figure{};
  Vec3 lift{};
  Angles torso{};
  Angles rightArm{};
  Angles leftArm{};
  Angles rightLeg{};
  Angles leftLeg{};
  Held pick{};
  Held guitar{};
};

struct PartRecord {
  Vec3 position;
  Angles angles;
};

// Body, right arm, left arm, right leg, left leg, pick, guitar.
inline constexpr int kRecordParts = static_cast<int>(data_layout::kKeyPoseParts);
struct SolvedPose {
  PartRecord parts[kRecordParts];
};

SolvedPose SolvePose(const PoseSpec& posture);

// The 24 postures of the game, in the order of their key-pose ids.
const PoseSpec* KeyPoses(int& count);

}  // namespace anim
