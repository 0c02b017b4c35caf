// The base of the behaviour states: its defaults, the stored attack, and the
// turning rule and forward move the states share.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemy/ai/EnemyAI.h"
#include "game/enemy/ai/StateDriver.h"
#include "math/MathTestUtil.h"

namespace {

using enemy_ai::EnemyAI;
using enemytest::Place;

TEST(EnemyAI, BaseStandsStillHarmlessAndUnchangeableUntilTold) {
  EnemyAI state;
  float pitch = 5, yaw = 7;
  const Vector3& move = state.Update(Place({1, 2, 3}), Matrix::Identity, pitch, yaw, 1, 1, 30, 1);
  EXPECT_EQ(move, Vector3(0, 0, 0));
  EXPECT_EQ(pitch, 5);
  EXPECT_EQ(yaw, 7);
  EXPECT_EQ(state.GetPhase(), 0);
  EXPECT_FALSE(state.CanChangeState()) << "a new state may not be left before its first update";
  EXPECT_FALSE(state.IsArmored());
  EXPECT_TRUE(state.GetBeamMatrices().empty());
  EXPECT_TRUE(state.GetBeamLanded().empty());
  EXPECT_EQ(state.GetBeamRadius(), 0);

  state.SetAttack(12, {1, 2, 3}, 13, 180, true);
  state.SetCanChangeState(true);
  EXPECT_EQ(state.GetAttackPower(), 12);
  EXPECT_EQ(state.GetKnockOffset(), Vector3(1, 2, 3));
  EXPECT_EQ(state.GetAttackRange(), 13);
  EXPECT_EQ(state.GetAttackAngle(), 180);
  EXPECT_TRUE(state.IsArmored());
  EXPECT_TRUE(state.CanChangeState());
}

struct TurnCase {
  const char* what;
  float selfYaw;     // the enemy at the origin, facing this way
  Vector3 target;    // the player's position
  float limit;
  float scale;
  float expectedStep;
};

// The step brings the facing round toward the target, at most the limit,
// times the scale.
TEST(EnemyAI, TurningRuleTable) {
  const std::vector<TurnCase> cases = {
      {"facing the player", 0, {0, 0, 30}, 10, 1, 0},
      {"facing the player along -x", -90, {-30, 5, 0}, 20, 1, 0},
      {"player 5 degrees to the right", 0, {30 * 0.0871557f, 0, 30 * 0.9961947f}, 10, 1, 5},
      {"player 5 degrees to the left", 0, {-30 * 0.0871557f, 0, 30 * 0.9961947f}, 10, 1, -5},
      {"player at the right, clamped", 0, {30, 0, 0}, 10, 1, 10},
      {"player at the left, clamped", 0, {-30, 0, 0}, 20, 1, -20},
      {"facing away", 180, {0, 0, 30}, 10, 1, 10},
      {"facing away, scaled", 180, {0, 0, 30}, 20, 0.1f, 2},
      {"small step, scaled", 0, {30 * 0.0871557f, 0, 30 * 0.9961947f}, 10, 0.5f, 2.5f},
  };
  for (const TurnCase& c : cases) {
    float yaw = c.selfYaw;
    EnemyAI::TurnToward(Place({0, 0, 0}, 0, c.selfYaw), Matrix::CreateTranslation(c.target), yaw, c.limit, c.scale);
    EXPECT_NEAR(yaw - c.selfYaw, c.expectedStep, 1e-3f) << c.what;
  }
}

TEST(EnemyAI, ForwardMoveFollowsTheFacingWithItsPitch) {
  EXPECT_TRUE(VecNear(EnemyAI::ForwardMove(Place({5, 0, 5}, 0, 90), 2), {2, 0, 0}));
  EXPECT_TRUE(VecNear(EnemyAI::ForwardMove(Place({0, 0, 0}, 0, 0), 1.5f), {0, 0, 1.5f}));
  // Pitched forward by 90 degrees the facing points straight down.
  EXPECT_TRUE(VecNear(EnemyAI::ForwardMove(Place({0, 0, 0}, 90, 0), 1), {0, -1, 0}));
}

}  // namespace
