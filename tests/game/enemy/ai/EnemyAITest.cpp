// The base of the behaviour states: its defaults, the stored attack, and the
// turning rule and forward move the states share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/enemy/ai/AttackStates.h"
#include "game/enemy/ai/EnemyAI.h"
#include "game/enemy/ai/MovementStates.h"
#include "game/enemy/ai/ReactionStates.h"
#include "game/enemy/ai/SharpBeam.h"
#include "game/enemy/ai/StateDriver.h"
#include "support/MathTestUtil.h"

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
  float selfYaw;   // the enemy at the origin, facing this way
  Vector3 target;  // the player's position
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

struct StateTurnCase {
  const char* state;
  std::function<std::unique_ptr<EnemyAI>()> create;
  enemytest::Tuning tuning;
  int updatesBefore;  // at full speed, to reach the turning update
  float limit;
  bool scaled;
};

template <typename State>
std::unique_ptr<EnemyAI> Make() {
  return std::make_unique<State>();
}

// Each state turns with its own limit; some scale the step by the time
// scale, others turn at their own pace.
TEST(EnemyAI, TurningLimitsAndScalingOfEachState) {
  using namespace enemy_ai;
  const std::vector<StateTurnCase> cases = {
      {"Approaching, settling", Make<Approaching>, enemytest::kDoni, 29, 10, false},
      {"BodyAttack, turning", Make<BodyAttack>, enemytest::kDoni, 28, 10, false},
      {"Slash, aiming", Make<Slash>, enemytest::kReni, 0, 10, false},
      {"RotateAttack, recovering", Make<RotateAttack>, enemytest::kBoss, 259, 20, true},
      {"BossDamageReaction1", Make<BossDamageReaction1>, enemytest::kBoss, 0, 20, true},
      {"BossDamageReaction2, after its spin", Make<BossDamageReaction2>, enemytest::kBoss, 18, 20, false},
      {"EnemyKnockback", Make<EnemyKnockback>, enemytest::kDoni, 0, 20, true},
      {"EnemyKnockback2", Make<EnemyKnockback2>, enemytest::kDoni, 0, 20, true},
      {"SharpBeam, facing", Make<SharpBeam>, enemytest::kBoss, 0, 20, true},
  };
  for (const StateTurnCase& c : cases) {
    std::unique_ptr<EnemyAI> state = c.create();
    enemytest::StateDriver driver(*state, c.tuning);
    driver.target = Matrix::CreateTranslation(0, 0, 1000);
    driver.Run(c.updatesBefore);
    driver.position = {0, 0, 0};
    driver.yaw = 180;  // facing away from the player
    const float yaw = driver.Step(0.5f).yaw;
    EXPECT_FLOAT_EQ(yaw - 180, c.scaled ? c.limit * 0.5f : c.limit) << c.state;
  }
}

TEST(EnemyAI, ForwardMoveFollowsTheFacingWithItsPitch) {
  EXPECT_TRUE(VecNear(EnemyAI::ForwardMove(Place({5, 0, 5}, 0, 90), 2), {2, 0, 0}));
  EXPECT_TRUE(VecNear(EnemyAI::ForwardMove(Place({0, 0, 0}, 0, 0), 1.5f), {0, 0, 1.5f}));
  // Pitched forward by 90 degrees the facing points straight down.
  EXPECT_TRUE(VecNear(EnemyAI::ForwardMove(Place({0, 0, 0}, 90, 0), 1), {0, -1, 0}));
}

}  // namespace
