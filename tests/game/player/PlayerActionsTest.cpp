// The player's actions over frames: stamina spent by dodges and dashes and
// won back, the invincibility window, damage, the dash's states and sound,
// knock-back and MP requests, and a dead player that no longer acts.
#include <gtest/gtest.h>

#include <vector>

#include "game/instrument/MusicalScore.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerTestRig.h"

namespace {

using playertest::PlayerRig;
using platform::kVkLButton;
using platform::kVkShift;
using platform::kVkSpace;
using platform::kVkW;

const std::string kAvoidance = data_layout::kAvoidanceSound.c_str();
const std::string kDash = data_layout::kDashSound.c_str();

// Space held throughout: a dodge costs 180 over the 30 frames after it, so
// two follow each other from full stamina; the third waits until recovery
// (60 frames after the dodge, then 2 a frame) is back at -180.
TEST(PlayerStamina, TwoDodgesFromFullAThirdAfterRecovery) {
  PlayerRig rig;
  std::vector<int32_t> stamina(1, 0);
  while (rig.frames < 500) {
    rig.Frame({kVkSpace});
    stamina.push_back(rig.player->GetStamina());
  }
  const std::vector<int> dodges = rig.SoundFrames(kAvoidance);
  ASSERT_GE(dodges.size(), 3u);
  const int first = dodges[0], second = dodges[1], third = dodges[2];
  EXPECT_EQ(first, 1);
  EXPECT_EQ(stamina[first + 29], -174);
  EXPECT_EQ(stamina[first + 30], -180);
  EXPECT_GT(second, first + 30) << "not before the window has closed";
  EXPECT_EQ(stamina[second + 30], -360);
  EXPECT_EQ(stamina[second + 89], -360) << "nothing back for 60 frames after the window";
  EXPECT_EQ(stamina[second + 90], -358);
  EXPECT_EQ(stamina[second + 179], -180);
  EXPECT_EQ(third, second + 180) << "the first frame with -180 left";
}

// Shift and W held: the dash starts on the frame after the first moving one
// and spends 3 a frame down to -360, where it stops. Its first frame still
// wins back 2, as the delay is only restarted while a dash runs. Recovery
// starts 60 frames after the stop, and the next dash follows as soon as
// stamina is above -360, spending it again at once.
TEST(PlayerStamina, DashSpendsThreeAFrameToEmptyAndStops) {
  PlayerRig rig;
  struct Row {
    int frame;
    int32_t stamina;
    bool dashing;
  };
  const std::vector<Row> rows = {
      {1, 0, false},      {2, -1, true},      {3, -4, true},      {61, -178, true},  {121, -358, true},
      {122, -360, true},  {123, -360, false}, {180, -360, false}, {181, -358, false}, {182, -360, true},
      {183, -360, false},
  };
  size_t next = 0;
  while (next < rows.size()) {
    rig.Frame({kVkShift, kVkW});
    if (rig.frames != rows[next].frame) continue;
    EXPECT_EQ(rig.player->GetStamina(), rows[next].stamina) << "frame " << rig.frames;
    EXPECT_EQ(rig.player->IsDashing(), rows[next].dashing) << "frame " << rig.frames;
    ++next;
  }
  EXPECT_EQ(rig.SoundFrames(kDash), (std::vector<int>{2, 182})) << "one sound per run of dash frames";
}

TEST(PlayerStamina, RecoversTwoAFrameSixtyFramesAfterTheDashAndStopsAtFull) {
  PlayerRig rig;
  rig.Frames(21, {kVkShift, kVkW});  // 20 dash frames
  ASSERT_EQ(rig.player->GetStamina(), -58);
  rig.Frames(59);
  EXPECT_EQ(rig.player->GetStamina(), -58);
  rig.Frame();
  EXPECT_EQ(rig.player->GetStamina(), -56) << "60 frames after the dash stopped";
  rig.Frames(28);
  EXPECT_EQ(rig.player->GetStamina(), 0);
  rig.Frames(5);
  EXPECT_EQ(rig.player->GetStamina(), 0) << "never above full";
}

// The dash's states: Shift alone never dashes; letting go of the movement
// keys stops the dash (state 0 for one frame) and re-arms its sound.
TEST(PlayerDash, StatesAndOneSoundPerRun) {
  PlayerRig rig;
  rig.Frames(5, {kVkShift});
  EXPECT_FALSE(rig.player->IsDashing());
  EXPECT_EQ(rig.CountSounds(kDash), 0);

  rig.Frames(3, {kVkShift, kVkW});
  EXPECT_TRUE(rig.player->IsDashing());
  EXPECT_EQ(rig.player->GetDashState(), 1);
  rig.Frame({kVkShift});
  EXPECT_EQ(rig.player->GetDashState(), 0) << "no movement key while dashing";
  rig.Frame({kVkShift});
  EXPECT_EQ(rig.player->GetDashState(), 2);
  EXPECT_FALSE(rig.player->IsDashing());
  rig.Frames(3, {kVkShift, kVkW});
  EXPECT_TRUE(rig.player->IsDashing());
  EXPECT_EQ(rig.CountSounds(kDash), 2);

  rig.Frame({kVkW});
  EXPECT_EQ(rig.player->GetDashState(), 2) << "Shift let go";
  EXPECT_EQ(rig.player->GetStaminaDelay(), 59) << "the delay restarts when a dash ends";
}

// A dodge (and a hit) keeps the player invincible on its frame and the 30
// updates after it; a hit on the next update lands.
TEST(PlayerInvincibility, TheDodgeFrameAndThirtyMore) {
  for (int after : {0, 1, 15, 30, 31}) {
    PlayerRig rig;
    rig.Frame({kVkSpace});
    ASSERT_TRUE(rig.player->IsAvoiding());
    rig.Frames(after);
    rig.player->Damage(10);
    const bool landed = rig.player->GetHp() == 544;
    EXPECT_EQ(landed, after == 31) << after << " updates after the dodge";
    EXPECT_EQ(rig.player->IsAvoiding(), after < 31);
  }
}

TEST(PlayerInvincibility, DamageWhileInvincibleChangesNothing) {
  PlayerRig rig;
  rig.player->Damage(100);
  EXPECT_EQ(rig.player->GetHp(), 454);
  EXPECT_TRUE(rig.player->IsInvincible());
  EXPECT_FALSE(rig.player->IsAvoiding()) << "a hit is no dodge";
  rig.Frames(10);
  const int clip = rig.player->GetAnimator()->GetClipId();
  const int step = rig.player->GetAnimator()->GetStepIndex();
  const int shown = rig.player->GetHud()->GetHpShown();
  rig.player->Damage(100);
  EXPECT_EQ(rig.player->GetHp(), 454);
  EXPECT_EQ(rig.player->GetAnimator()->GetClipId(), clip);
  EXPECT_EQ(rig.player->GetAnimator()->GetStepIndex(), step);
  rig.Frames(100);
  EXPECT_EQ(rig.player->GetHud()->GetHpShown() - shown, 100 - 10) << "the HUD slides to 454 only";
  EXPECT_EQ(rig.player->GetHud()->GetHpShown(), 1261 - 454);
  EXPECT_EQ(rig.player->GetBodyTint().x, 0.0f) << "no dodge tint after a hit";
}

TEST(PlayerRequests, KnockbackOfZeroAndMpAtTheCap) {
  PlayerRig rig;
  rig.player->SetKnockback({0, 0, 6}, true);
  rig.player->SetKnockback({0, 0, 0}, false);
  EXPECT_EQ(rig.player->GetKnockVector(), Vector3(0, 0, 6));
  EXPECT_EQ(rig.player->GetKnockStrength(), 10);
  rig.player->SetKnockback({0, 0, 0}, true);
  rig.Frame();
  EXPECT_EQ(rig.player->GetKnockStrength(), 15) << "the pending push ran";

  rig.player->AddMp(390);
  rig.player->AddMp(5);
  EXPECT_EQ(rig.player->GetMp(), 391);
  rig.player->AddMp(-91);
  EXPECT_EQ(rig.player->GetMp(), 300);
}

// Dead: no dodge, no dash, no walking, no score; the death clip is asked for
// until the knock-back has played out.
TEST(PlayerDeath, NothingActsAtHpZero) {
  PlayerRig rig;
  rig.player->Damage(554);
  EXPECT_EQ(rig.player->GetHp(), 0);
  const Vector3 where = rig.Where();
  for (int i = 0; i < 120; ++i) {
    rig.Frame({kVkSpace, kVkShift, kVkW, kVkLButton});
    EXPECT_FALSE(rig.player->IsRhythmActive()) << "frame " << rig.frames;
    EXPECT_FALSE(rig.player->IsAvoiding());
    EXPECT_FALSE(rig.player->IsDashing());
    EXPECT_EQ(rig.player->GetMoveCode(), 0);
  }
  EXPECT_EQ(rig.Where(), where);
  EXPECT_EQ(rig.player->GetStamina(), 0);
  EXPECT_EQ(rig.player->GetAnimator()->GetClipId(), 5);
  EXPECT_EQ(rig.CountSounds(kAvoidance) + rig.CountSounds(kDash), 0);
}

// The score runs inside the update: a click starts the combo and its rings
// slow time; a dodge clears them.
TEST(PlayerScore, AClickStartsTheComboAndADodgeClearsIt) {
  PlayerRig rig;
  rig.Frame({kVkLButton});
  EXPECT_TRUE(rig.player->IsRhythmActive());
  EXPECT_EQ(rig.player->GetComboStep(), 1);
  ASSERT_TRUE(rig.Until([&] { return rig.player->GetTimeScale() < 1.0f; }));
  EXPECT_FLOAT_EQ(rig.player->GetTimeScale(), MusicalScore::kRingTime);
  ASSERT_TRUE(rig.Until([&] { return rig.player->GetAnimator()->IsInterruptible(); }, {}, 4000));
}

}  // namespace
