// The battle's waves and stoppers on the real scene: spawning skips the ids
// the factory does not create, the stopper opens with the quota, its pass
// test is strict and waits for the full gauge, and the advance deletes the
// wave and spawns the next.
#include <gtest/gtest.h>

#include "framework/resource/DataLayout.h"
#include "game/battle/Quest.h"
#include "game/player/PlayerHud.h"
#include "game/scene/BattleTestRig.h"

namespace {

using battletest::BattleFixture;

std::vector<Vector3> Positions(const EnemyList& list) {
  std::vector<Vector3> at;
  for (const std::unique_ptr<Enemy>& e : list) at.push_back(e->GetPosition());
  return at;
}

TEST_F(BattleFixture, AnIdWithoutClassIsSkippedWithItsSpawnPoint) {
  battle->GetQuest()->SetWaveLists({0, 7, 1}, {{10, 0, 60}, {20, 0, 60}, {-10, 0, 60}});
  Frames(1);
  ASSERT_EQ(battle->GetEnemyList()->size(), 2u);
  EXPECT_EQ(battle->GetSpawnedHp(), (std::vector<int32_t>{250, 400}));
  Frames(1);
  const std::vector<Vector3> at = Positions(*battle->GetEnemyList());
  EXPECT_NEAR(at[0].x, 10.0f, 1.0f);
  EXPECT_NEAR(at[1].x, -10.0f, 1.0f) << "the Reni at point 2, not point 1";
}

TEST_F(BattleFixture, TheStopperOpensWithTheQuotaAndBreaksOnlyPastItsPointWithTheGaugeFull) {
  Frames(1);
  ASSERT_EQ(battle->GetEnemyList()->size(), 2u);
  battle->SetKillPointsForTest(3);
  Frames(1);
  EXPECT_FALSE(battle->IsStopperOpen()) << "below the quota";
  battle->SetKillPointsForTest(4);
  player().SetPosition({0, 0, 200});
  Frames(1);
  EXPECT_TRUE(battle->IsStopperOpen());
  EXPECT_FALSE(player().IsStageGaugeFull());
  EXPECT_EQ(battle->GetWaveCounter(), 0) << "no pass before the gauge is full";

  player().SetKillRatio(1.0f);
  for (int i = 0; i < 600 && !player().IsStageGaugeFull(); ++i) {
    player().SetPosition({-200.0f, 0.0f, 200.0f});  // on the line: x must be greater
    Frames(1);
  }
  ASSERT_TRUE(player().IsStageGaugeFull());
  Frames(1);
  EXPECT_EQ(battle->GetWaveCounter(), 0) << "x = -200 does not pass";

  // The player's position is read as it stood after its last update.
  player().SetPosition({-199.0f, 0.0f, 200.0f});
  Frames(2);
  EXPECT_EQ(battle->GetWaveCounter(), 1);
  EXPECT_EQ(battle->GetKillPoints(), 0);
  EXPECT_FALSE(battle->IsStopperOpen());
  EXPECT_EQ(battle->GetQuest()->GetKillQuota(), 10);
  EXPECT_EQ(battle->GetEnemyList()->size(), 6u) << "the old wave deleted, the new one spawned at once";
  EXPECT_EQ(battle->GetSpawnedHp().size(), 6u);
  const std::vector<battletest::FiredSound> breaks = SoundsOf(data_layout::kStopperBreakSound.c_str());
  ASSERT_EQ(breaks.size(), 1u) << "one break sound, on the advance's frame";
  EXPECT_EQ(breaks[0].volume, 1.0f);
}

// Passing the second stopper leads into the boss wave, which has no stopper
// and so no stage gauge.
TEST_F(BattleFixture, TheAdvanceIntoTheBossWaveHidesTheStageGauge) {
  Frames(1);
  // Meets the quota, waits for the full gauge away from the point, then walks
  // past it until the wave changes (enemies may knock the player about).
  auto passStopper = [this](Vector3 waitAt, Vector3 past) {
    const int32_t wave = battle->GetWaveCounter();
    battle->SetKillPointsForTest(battle->GetQuest()->GetKillQuota());
    player().SetKillRatio(1.0f);
    for (int i = 0; i < 600 && !player().IsStageGaugeFull(); ++i) {
      player().SetPosition(waitAt);
      Frames(1);
    }
    for (int i = 0; i < 10 && battle->GetWaveCounter() == wave; ++i) {
      player().SetPosition(past);
      Frames(1);
    }
  };
  passStopper({-300.0f, 0.0f, 0.0f}, {-199.0f, 0.0f, 131.0f});
  ASSERT_EQ(battle->GetWaveCounter(), 1);
  passStopper({0.0f, 0.0f, -100.0f}, {201.0f, 0.0f, 1.0f});
  ASSERT_EQ(battle->GetWaveCounter(), 2);
  EXPECT_EQ(SoundsOf(data_layout::kStopperBreakSound.c_str()).size(), 2u) << "one per stopper";
  Frames(200);
  EXPECT_FALSE(player().GetHud()->IsGaugeShown()) << "hidden for good, not only while the point moves";
}

}  // namespace
