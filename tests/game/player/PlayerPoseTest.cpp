// The pose step and the guitar's placement: each body part placed by its
// animated pose, then the player's orientation, then its pivot raised in
// world space; the guitar on the back while idle and in the hands while
// playing; the getters' addresses.
#include <gtest/gtest.h>

#include "framework/math/Angles.h"
#include "game/instrument/Instrument.h"
#include "game/player/PlayerTestRig.h"
#include "support/MathTestUtil.h"

namespace {

using playertest::PlayerRig;

const float kPivotHeights[] = {0.0f, 6.3f, 6.3f, 3.5f, 3.5f};

// The guitar hung on the back, as rows.
const Matrix kBackPose(0, 0, 1, 0, -0.70710678f, -0.70710678f, 0, 0, 0.70710678f, -0.70710678f, 0, 0, 0, 9, -1.5f, 1);
const Matrix kGuitarOffset = Matrix::CreateTranslation(-1.3f, -2.6f, 0.3f);

TEST(PlayerPose, PartsArePosedThenPlacedThenRaisedByTheirPivots) {
  PlayerRig rig;
  rig.player->SetPosition({5, 0, 7});
  rig.player->Turn(90);
  rig.Frame();
  const Matrix& orientation = rig.player->GetOrientation();
  EXPECT_TRUE(VecNear(orientation.Translation(), {5, 0, 7}));
  const Matrix* blended = rig.player->GetAnimator()->GetBlendedParts();
  for (int i = 0; i < Player::kPartCount; ++i) {
    const Vector3 expected =
        Vector3::TransformAffine(blended[i].Translation(), orientation) + Vector3(0, kPivotHeights[i], 0);
    EXPECT_TRUE(VecNear(rig.player->GetPartWorld(i)->Translation(), expected, 1e-4f)) << "part " << i;
    Matrix rotation = *rig.player->GetPartWorld(i);
    rotation.Translation({0, 0, 0});
    Matrix posed = blended[i] * orientation;
    posed.Translation({0, 0, 0});
    EXPECT_TRUE(MatNear(rotation, posed, 1e-5f)) << "part " << i;
  }
  EXPECT_EQ(rig.player->GetPosition(), rig.player->GetBodyWorld()->Translation());
}

// A pose of identities (a pose id the data does not hold, before any pose was
// read) puts the body exactly on the orientation and raises the arms by 6.3
// and the legs by 3.5 in world space, whatever the turn.
TEST(PlayerPose, AnIdentityPoseStandsOnTheOrientation) {
  playertest::TestStage stage;
  Player player(&stage);
  PlayerAnimator& animator = *player.GetAnimator();
  animator.SetSteps({-77}, {0.001f}, {false}, {1.0f}, {{0, 0, 0}});
  Matrix parts[PlayerAnimator::kPartCount];
  animator.Update(parts);
  ASSERT_FALSE(animator.IsInterruptible());
  player.SetPosition({4, 1, -2});
  player.Turn(-60);
  player.Update(0.0f);
  const Matrix& orientation = player.GetOrientation();
  for (int i = 0; i < Player::kPartCount; ++i) {
    ASSERT_TRUE(Instrument::IsIdentity(animator.GetBlendedParts()[i])) << "part " << i;
    EXPECT_EQ(*player.GetPartWorld(i), orientation * Matrix::CreateTranslation(0, kPivotHeights[i], 0)) << "part " << i;
  }
  EXPECT_EQ(player.GetPosition(), Vector3(4, 1, -2));
  TextureCache::GetInstance().ReleaseAll();
}

TEST(PlayerGuitar, OnTheBackWhileIdleInTheHandsWhilePlaying) {
  PlayerRig rig;
  rig.player->Turn(30);
  rig.Frame();
  const Matrix* guitar = rig.player->GetInstrument()->GetGuitarWorld();
  EXPECT_TRUE(MatNear(*guitar, kBackPose * kGuitarOffset * *rig.player->GetBodyWorld(), 1e-4f));

  rig.Frame({platform::kVkLButton});
  ASSERT_TRUE(rig.Until([&] { return rig.player->GetAnimator()->GetPoseId() >= 99; }));
  rig.Frame();
  ASSERT_TRUE(rig.player->IsRhythmActive());
  const Matrix inHands = *rig.player->GetAnimator()->GetGuitarLocal() * kGuitarOffset * *rig.player->GetPartWorld(2);
  EXPECT_TRUE(MatNear(*guitar, inHands, 1e-4f)) << "on the left arm";
  const Matrix pick = *rig.player->GetAnimator()->GetPickLocal() * Matrix::CreateTranslation(1.4f, -2.3f, 0) *
                      *rig.player->GetPartWorld(1);
  EXPECT_TRUE(MatNear(*rig.player->GetInstrument()->GetPickWorld(), pick, 1e-4f)) << "on the right arm";
}

TEST(PlayerPose, GettersSeeLaterUpdates) {
  PlayerRig rig;
  const Matrix* body = rig.player->GetBodyWorld();
  const Matrix* arm = rig.player->GetPartWorld(1);
  rig.Frames(5, {platform::kVkW});
  EXPECT_EQ(body->Translation(), rig.player->GetPosition());
  EXPECT_GT(body->Translation().z, 1.0f);
  EXPECT_GT(arm->Translation().z, 1.0f);
  EXPECT_EQ(rig.player->GetPositionPitch(), PitchAngle(body->Translation()));
}

}  // namespace
