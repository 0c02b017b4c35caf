// The shipped animation data, checked numerically: the limbs stay on the
// body in every key pose, no blend between neighbouring poses is close to a
// half turn (the blend would flip round the other way), the step rules the
// game relies on hold, and the combo's blows come on time with one hit frame
// each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "game/player/PlayerAnimeClips.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerKeyPoses.h"

namespace {

using namespace player_clips;

const int kPoseIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109};

// The rig: joints in the body's and in each limb's model coordinates, and the
// pivots the game adds to the limbs.
struct Joint {
  const char* name;
  int part;
  Vector3 onBody;
  Vector3 onLimb;
  Vector3 pivot;
};
const Joint kJoints[] = {
    {"right shoulder", 1, {1.35f, 6.3f, 0}, {1.35f, 0, 0}, {0, 6.3f, 0}},
    {"left shoulder", 2, {-1.35f, 6.3f, 0}, {-1.35f, 0, 0}, {0, 6.3f, 0}},
    {"right hip", 3, {0.5f, 3.5f, 0}, {0.5f, 0, 0}, {0, 3.5f, 0}},
    {"left hip", 4, {-0.5f, 3.5f, 0}, {-0.5f, 0, 0}, {0, 3.5f, 0}},
};

std::unique_ptr<PlayerKeyFrame> Pose(int id) { return std::unique_ptr<PlayerKeyFrame>(CreatePlayerKeyFrame(id)); }

TEST(AnimData, EveryKeyPoseKeepsItsLimbsOnTheBody) {
  for (int id : kPoseIds) {
    std::unique_ptr<PlayerKeyFrame> pose = Pose(id);
    ASSERT_TRUE(pose);
    const Matrix* parts = pose->GetBodyParts();
    ASSERT_NE(parts[0], Matrix::Identity) << "pose " << id << " was not read";
    for (const Joint& joint : kJoints) {
      const Vector3 onBody = Vector3::Transform(joint.onBody, parts[0]);
      const Vector3 onLimb = Vector3::Transform(joint.onLimb, parts[joint.part]) + joint.pivot;
      EXPECT_LT(Vector3::Distance(onBody, onLimb), 1e-3f) << "pose " << id << ", " << joint.name;
    }
    // No foot sinks into the ground.
    for (int leg : {3, 4}) {
      const float hip = leg == 3 ? 0.5f : -0.5f;
      const Vector3 sole = Vector3::Transform({hip, -3.5f, 0}, parts[leg]) + Vector3(0, 3.5f, 0);
      EXPECT_GT(sole.y, -0.2f) << "pose " << id << ", leg " << leg;
    }
    // The pick shows in the attack and solo poses only.
    EXPECT_EQ(*pose->GetPickPose() == Matrix::Identity, id < 100) << "pose " << id;
  }
}

// The angle of the rotation that takes a to b, in degrees.
float TurnBetween(const Matrix& a, const Matrix& b) {
  const Quaternion qa = Quaternion::CreateFromRotationMatrix(a);
  const Quaternion qb = Quaternion::CreateFromRotationMatrix(b);
  const float cosHalf = std::fmin(1.0f, std::fabs(qa.Dot(qb)));
  return 2.0f * std::acos(cosHalf) * kRadiansToDegrees;
}

struct ClipCase {
  int id;
  std::function<PlayerAnime*()> make;
};
const std::vector<ClipCase>& Clips() {
  static const std::vector<ClipCase> clips = {
      {0, [] { return new Stand(); }},          {1, [] { return new Walk(); }},
      {2, [] { return new Avoidance(); }},      {3, [] { return new Dash(); }},
      {4, [] { return new Knockback(); }},      {5, [] { return new Dead(); }},
      {100, [] { return new SideSwing(); }},    {101, [] { return new VerticalSwing(); }},
      {102, [] { return new KickUp(); }},       {103, [] { return new PlayTheGuitar(); }},
      {104, [] { return new PlayTheGuitarFinish(); }}, {105, [] { return new PlayTheGuitarFinish2(); }},
      {106, [] { return new SoundAttack(); }},
  };
  return clips;
}

// Within a clip the blends stay clearly short of a half turn; a knock-back
// can start from any pose and may swing a limb further, but never so near a
// half turn that rounding could pick the way round.
void ExpectGentleBlend(int from, int to, const char* where, float limit = 170.0f) {
  std::unique_ptr<PlayerKeyFrame> a = Pose(from), b = Pose(to);
  ASSERT_TRUE(a && b) << from << " -> " << to;
  for (int part = 0; part < PlayerKeyFrame::kPartCount; ++part) {
    EXPECT_LT(TurnBetween(a->GetBodyParts()[part], b->GetBodyParts()[part]), limit)
        << where << ": pose " << from << " -> " << to << ", part " << part;
  }
  if (from >= 99 && to >= 99) {
    EXPECT_LT(TurnBetween(*a->GetGuitarPose(), *b->GetGuitarPose()), limit) << where << ": guitar";
  }
}

// The pose a clip starts from: standing, or for the combo's later steps and
// the solo's finishes, the pose of the step that lets them in.
int StartingPose(int clipId) {
  switch (clipId) {
    case 101: return 102;  // after the side swing's blow
    case 102: return 105;  // after the overhead blow
    case 106: return 108;  // after the kick
    case 104:
    case 105: return 109;  // a failed solo
    default: return 0;
  }
}

TEST(AnimData, NeighbouringPosesAreLessThanAHalfTurnApart) {
  for (const ClipCase& c : Clips()) {
    std::unique_ptr<PlayerAnime> clip(c.make());
    std::vector<int> ids(clip->GetPoseIds().begin(), clip->GetPoseIds().end() - 1);
    const bool loops = clip->GetPoseIds().back() == -2;
    const std::string where = "clip " + std::to_string(c.id);
    ExpectGentleBlend(StartingPose(c.id), ids.front(), where.c_str());
    for (std::size_t s = 0; s + 1 < ids.size(); ++s) ExpectGentleBlend(ids[s], ids[s + 1], where.c_str());
    ExpectGentleBlend(ids.back(), loops ? ids.front() : 0, where.c_str());
  }
  // Walking and dashing change into each other, and any pose can be hit.
  for (int from : {1, 2, 3, 7, 8, 9}) {
    for (int to : {1, 7}) ExpectGentleBlend(from, to, "walk and dash");
  }
  // Knocked back from anything but the dodge, which cannot be hurt.
  for (int from : kPoseIds) {
    if (from != 4 && from != 12 && from != 13) ExpectGentleBlend(from, 5, "knocked back", 175.0f);
  }
}

// Runs a clip at full speed from standing; per update whether it was a hit
// frame, until the clip has finished. The solo's finishes start from a solo.
std::vector<bool> RunClip(int clipId, std::vector<int>* stepAtUpdate = nullptr) {
  const Matrix parts[PlayerAnimator::kPartCount];
  PlayerAnimator animator;
  if (clipId == 104 || clipId == 105) {
    animator.ChangeAnime(103, parts);
    animator.FinishPlayTheGuitar(clipId == 104 ? 5 : 0);
  } else {
    animator.ChangeAnime(clipId, parts);
  }
  std::vector<bool> hits;
  while (!animator.IsClipFinished() && hits.size() < 10000) {
    animator.Update(parts);
    hits.push_back(animator.IsHitFrame());
    if (stepAtUpdate) stepAtUpdate->push_back(animator.GetStepIndex());
  }
  return hits;
}

TEST(AnimData, EveryBlowOfTheComboHasOneHitFrameAfterTheRingDelay) {
  struct Case {
    int clip;
    int windUpStep;  // the step during which the rings come
    int blowPose;
  };
  for (const Case& c : {Case{100, 2, 101}, Case{101, 0, 104}, Case{102, 0, 107}}) {
    std::unique_ptr<PlayerAnime> clip;
    for (const ClipCase& known : Clips())
      if (known.id == c.clip) clip.reset(known.make());
    const std::vector<int32_t>& ids = clip->GetPoseIds();
    const std::vector<int32_t>& damages = clip->GetDamages();
    ASSERT_EQ(damages.size() + 1, ids.size());
    for (std::size_t s = 0; s < damages.size(); ++s) {
      EXPECT_EQ(damages[s] > 0, ids[s] == c.blowPose) << "clip " << c.clip << " step " << s;
      EXPECT_EQ(clip->GetRingDelays()[s], 15) << "one ring delay for every attack";
      if (damages[s] == 0) continue;
      EXPECT_GE(clip->GetReaches()[s], 8.0f);
      EXPECT_LE(clip->GetReaches()[s], 10.0f);
      EXPECT_GE(clip->GetHalfAngles()[s], 60);
      EXPECT_LE(clip->GetHalfAngles()[s], 90);
      EXPECT_FALSE(clip->GetInterruptibleFlags()[s]) << "the blow cannot be interrupted";
      EXPECT_FALSE(clip->GetInterruptibleFlags()[s - 1]) << "nor its wind-up";
      EXPECT_TRUE(clip->GetInterruptibleFlags()[s + 1]) << "what follows can";
    }
    std::vector<int> steps;
    const std::vector<bool> hits = RunClip(c.clip, &steps);
    int hitFrames = 0;
    for (bool hit : hits) hitFrames += hit;
    EXPECT_EQ(hitFrames, 1) << "clip " << c.clip;
    if (c.windUpStep > 0) {
      // The rhythm score sends the rings on the update on which its frame
      // count, 1 on the clip's first update, exceeds the ring delay + 1; that
      // should be the wind-up's first update, the one after the update that
      // entered it.
      int entered = 0;
      while (steps[entered] < c.windUpStep) ++entered;
      const int windUpFirstUpdate = (entered + 1) + 1;
      EXPECT_EQ(windUpFirstUpdate, 15 + 2) << "clip " << c.clip;
    }
  }
  // The finisher and the solo strike as often as their entries say.
  for (auto [clip, strikes] : {std::pair{106, 1}, std::pair{103, 4}, std::pair{104, 0}, std::pair{105, 2}}) {
    int hitFrames = 0;
    for (bool hit : RunClip(clip)) hitFrames += hit;
    EXPECT_EQ(hitFrames, strikes) << "clip " << clip;
  }
}

TEST(AnimData, TheStepRulesTheGameReliesOnHold) {
  for (const ClipCase& c : Clips()) {
    std::unique_ptr<PlayerAnime> clip(c.make());
    const std::size_t steps = clip->GetPoseIds().size() - 1;
    for (std::size_t s = 0; s < steps; ++s) {
      const std::string where = "clip " + std::to_string(c.id) + " step " + std::to_string(s);
      // k frames at the rate 1.0015 / k.
      const float frames = 1.0015f / clip->GetBlendRates()[s];
      EXPECT_NEAR(frames, std::round(frames), 1e-3f) << where;
      const bool strum = clip->GetPoseIds()[s] == 108 || clip->GetPoseIds()[s] == 109;
      const bool mustHold = c.id == 2 || c.id == 4 || c.id == 5 || (c.id == 103 && strum);
      if (mustHold) {
        EXPECT_FALSE(clip->GetInterruptibleFlags()[s]) << where;
      }
      if (c.id == 0) {
        EXPECT_NE(clip->GetMoveScales()[s], 0.0f) << "walking starts from standing";
      }
      if (c.id == 1 || c.id == 3) {
        EXPECT_TRUE(clip->GetInterruptibleFlags()[s]) << where;
        EXPECT_EQ(clip->GetMoveScales()[s], c.id == 1 ? 1.0f : 2.0f) << where;
      }
      // Attack and solo steps may run in slow time, where a step move would
      // still be applied every frame.
      if (c.id >= 100) {
        EXPECT_EQ(clip->GetStepMoves()[s], Vector3::Zero) << where;
      }
    }
  }
  // The dodge lasts about half a second and takes the player back.
  std::unique_ptr<PlayerAnime> dodge(new Avoidance());
  float frames = 0, back = 0;
  for (std::size_t s = 0; s + 1 < dodge->GetPoseIds().size(); ++s) {
    const float k = std::round(1.0015f / dodge->GetBlendRates()[s]);
    frames += k;
    back -= k * dodge->GetStepMoves()[s].z;
  }
  EXPECT_NEAR(frames, 30.0f, 3.0f);
  EXPECT_GT(back, 5.0f);
}

}  // namespace
