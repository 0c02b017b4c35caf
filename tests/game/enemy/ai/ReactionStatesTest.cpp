// The reactions to a hit and the two deaths: tilts, launches, hops and spins
// update by update, and the death phases the battle waits for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemy/ai/ReactionStates.h"
#include "game/enemy/ai/StateDriver.h"
#include "support/MathTestUtil.h"

namespace {

using enemy_ai::BossDamageReaction1;
using enemy_ai::BossDamageReaction2;
using enemy_ai::BossDeath;
using enemy_ai::Death;
using enemy_ai::EnemyKnockback;
using enemy_ai::EnemyKnockback2;
using enemytest::Frame;
using enemytest::StateDriver;

// The height is dropped so that a rise or a fall does not count: a move of (0, 1.2, -0.36) gives
// 0.36. The checks that a body has stopped sliding or never slides rest on this.
float Horizontal(const Vector3& v) { return Vector3(v.x, 0, v.z).Length(); }

// Phase 0 is expected on every frame, so the two deaths, which publish 11 and 12, cannot use this
// check. An empty vector passes without testing anything, so pass it the frames of a real run.
void ExpectHarmlessAndLeavable(const std::vector<Frame>& frames) {
  for (const Frame& f : frames) {
    EXPECT_TRUE(f.canChange);
    EXPECT_FALSE(f.armoured);
    EXPECT_EQ(f.power, 0);
    EXPECT_EQ(f.phase, 0);
  }
}

TEST(EnemyKnockback, TiltBackHoldAndUprightWhileTurningToThePlayer) {
  EnemyKnockback state;
  StateDriver driver(state, enemytest::kDoni);
  driver.yaw = 180;  // facing away from the player ahead
  driver.target = Matrix::CreateTranslation(0, 0, 50);
  // Update n is recorded at index n - 1, which is why the loop over the checks subtracts 1.
  const std::vector<Frame> frames = driver.Run(50);
  // The pitch of updates 1, 2, ...: 3 degrees back per update to -30, held,
  // then 3 up per update from update 22, upright from update 31.
  const struct {
    // The pitch trails the count by one update: update 1 is still 0, update 11 is 10 × -3 = -30.
    // On the way up, update 22 is -30 + 3 = -27 and update 31 is -30 + 10 × 3 = 0.
    int update;
    float pitch;
  } checks[] = {{1, 0}, {2, -3}, {11, -30}, {15, -30}, {21, -30}, {22, -27}, {30, -3}, {31, 0}, {50, 0}};
  for (const auto& c : checks) EXPECT_EQ(frames[c.update - 1].pitch, c.pitch) << "update " << c.update;
  for (const Frame& f : frames) EXPECT_EQ(f.move, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(frames[0].yaw, 200) << "turning 20 per update";
  // The remainder makes 0 and 360 equal. The driver wraps only above 360, and nine turns of 20
  // from 180 end on exactly 360, which it leaves as it is.
  EXPECT_NEAR(std::remainder(frames.back().yaw, 360.0f), 0, 1e-3f) << "facing the player after 50 updates";
  ExpectHarmlessAndLeavable(frames);

  // A fresh state and driver are needed because the first pair has already used up its turn. Half
  // the time scale halves the 20 degrees, so 180 becomes 190.
  EnemyKnockback slowed;
  StateDriver slow(slowed, enemytest::kDoni);
  slow.yaw = 180;
  slow.target = driver.target;
  EXPECT_FLOAT_EQ(slow.Step(0.5f).yaw, 190) << "the turn follows the time scale";
}

TEST(EnemyKnockback2, LaunchedBackLandingOnUpdate29) {
  EnemyKnockback2 state;
  // The driver's ground clamp stays off here, so the exact 0 on landing has to come from the
  // state's own moves and not from the driver.
  StateDriver driver(state, enemytest::kDoni);
  driver.target = Matrix::CreateTranslation(0, 0, 50);  // faced: no turn
  const std::vector<Frame> frames = driver.Run(45);
  EXPECT_NEAR(frames[0].move.z, -0.36f, 1e-6f) << "straight back from the facing";
  EXPECT_NEAR(frames[14].position.y, 10.5f, 1e-4f) << "the top, on update 15";
  for (int i = 0; i < 28; ++i) EXPECT_GT(frames[i].position.y, 0.0f) << "update " << i + 1;
  EXPECT_EQ(frames[28].position.y, 0.0f) << "lands exactly on the ground on update 29";
  EXPECT_EQ(frames[29].position.y, 0.0f);
  for (int i = 30; i < 40; ++i) EXPECT_EQ(frames[i].move.y, 0.0f);
  // At the first update's 0.36 throughout, 40 updates would cover 14.4, so 13.2 also shows that
  // the slide loses speed on the way.
  EXPECT_NEAR(-frames[39].position.z, 13.2f, 0.05f) << "13.2 back in 40 updates";
  for (int i = 40; i < 45; ++i) EXPECT_EQ(Horizontal(frames[i].move), 0.0f) << "update " << i + 1;
  EXPECT_EQ(frames[44].position.y, 0.0f);
  ExpectHarmlessAndLeavable(frames);
}

TEST(BossDamageReaction1, HopsUpSixteenUpdatesAndDownFifteen) {
  BossDamageReaction1 state;
  StateDriver driver(state, enemytest::kBoss);
  driver.clampToGround = true;
  const std::vector<Frame> frames = driver.Run(40);
  // The rises are 0, 0.1, ... 1.5, which add up to 0.1 × 120 = 12, the height checked below. The
  // fall takes 0.1 to 1.5 off again in 15 updates and so ends at 0, give or take rounding.
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(frames[i].move.y, 0.1f * i) << "update " << i + 1;
  EXPECT_NEAR(frames[15].position.y, 12, 1e-4f);
  for (int i = 16; i < 31; ++i) EXPECT_FLOAT_EQ(frames[i].move.y, -0.1f * (i - 15)) << "update " << i + 1;
  EXPECT_NEAR(frames[30].position.y, 0, 1e-4f);
  for (int i = 31; i < 40; ++i) EXPECT_EQ(frames[i].position.y, 0.0f) << "pulled onto the ground";
  for (const Frame& f : frames) EXPECT_EQ(Horizontal(f.move), 0.0f);
  ExpectHarmlessAndLeavable(frames);
}

TEST(BossDamageReaction2, EighteenStepsOfTwentyThenTurnsAtItsOwnPace) {
  BossDamageReaction2 state;
  StateDriver driver(state, enemytest::kBoss);
  driver.yaw = 90;
  driver.target = Matrix::CreateTranslation(0, 0, -50);  // behind-left of the start
  const std::vector<Frame> frames = driver.Run(20, 0.5f);
  // The driver takes off 360 once the yaw passes it: i = 12 gives 350 and stays, i = 13 gives 370
  // and is recorded as 10. The spin keeps its full 20 per update at a time scale of 0.5.
  for (int i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(frames[i].yaw, 90 + 20.0f * (i + 1) - (i >= 13 ? 360 : 0)) << i;
  // Back at 90 after the spin, the player is 90 degrees to its right: the
  // turn is a full 20, though the time scale is 0.5.
  EXPECT_FLOAT_EQ(frames[18].yaw, 110);
  EXPECT_FLOAT_EQ(frames[19].yaw, 130);
  ExpectHarmlessAndLeavable(frames);
}

TEST(Death, DirectionFixedOnTheFirstUpdateAndPhasesElevenThenTwelve) {
  Death state;
  StateDriver driver(state, enemytest::kDoni);
  driver.clampToGround = true;
  driver.position = {10, 0, 0};
  driver.target = Matrix::CreateTranslation(0, 0, 0);  // the player at -x of the enemy
  // The first update runs alone so that the target can move between it and the rest. With the 41
  // that follow there are 42 frames, and frames[0] is the one that sets the direction.
  std::vector<Frame> frames{driver.Step()};
  driver.target = Matrix::CreateTranslation(10, 0, 30);  // the player moves: no change
  for (const Frame& f : driver.Run(41)) frames.push_back(f);

  for (int i = 0; i < 39; ++i) {
    EXPECT_TRUE(VecNear(Vector3(frames[i].move.x, 0, frames[i].move.z), {0.5f, 0, 0}, 1e-6f)) << i;
  }
  EXPECT_NEAR(frames[0].move.y, 1.4f, 1e-5f);
  // These values fit a loss of 0.1 per update up to update 18, 1.4 - 17 × 0.1 = -0.3, and of 0.05
  // after it, -0.35 - 19 × 0.05 = -1.3 on update 38.
  EXPECT_NEAR(frames[17].move.y, -0.3f, 1e-5f);
  EXPECT_NEAR(frames[18].move.y, -0.35f, 1e-5f);
  EXPECT_NEAR(frames[37].move.y, -1.3f, 1e-5f);
  for (int i = 0; i < 38; ++i) EXPECT_EQ(frames[i].phase, 0) << "update " << i + 1;
  // Phase 11 lasts one update. The sideways push of 0.5 still runs on it while the vertical move
  // is already 0; all motion ends with phase 12.
  EXPECT_EQ(frames[38].phase, 11) << "update 39";
  EXPECT_EQ(frames[38].move.y, 0.0f);
  for (int i = 39; i < 42; ++i) {
    EXPECT_EQ(frames[i].phase, 12);
    EXPECT_EQ(frames[i].move, Vector3(0, 0, 0));
  }
  for (const Frame& f : frames) EXPECT_FALSE(f.canChange);
}

TEST(BossDeath, RearsSinksToppleAndPublishesElevenOnce) {
  BossDeath state;
  StateDriver driver(state, enemytest::kBoss);
  driver.clampToGround = true;
  driver.target = Matrix::CreateTranslation(0, 0, 20);
  const std::vector<Frame> frames = driver.Run(362);

  for (int i = 0; i < 18; ++i) {
    EXPECT_FLOAT_EQ(frames[i].pitch, 2.5f + i);
    EXPECT_TRUE(VecNear(frames[i].move, {0, 0, -0.5f}, 1e-6f)) << "drifting away from the player";
  }
  EXPECT_FLOAT_EQ(frames[17].pitch, 19.5f);
  // Forty updates after 19.5 the pitch is 40 lower, an average of 1 degree per update.
  EXPECT_FLOAT_EQ(frames[57].pitch, -20.5f);
  EXPECT_EQ(frames[57].move, Vector3(0, 0, 0));
  // Each step is one degree larger than the last: 1, 2, 3, up to 11 at -86.5. A twelfth step of 12
  // would reach -98.5, so the pitch is stopped at -90.
  const float fall[] = {-21.5f, -23.5f, -26.5f, -30.5f, -35.5f, -41.5f, -48.5f, -56.5f, -65.5f, -75.5f, -86.5f, -90};
  for (int k = 0; k < 12; ++k) {
    EXPECT_FLOAT_EQ(frames[58 + k].pitch, fall[k]) << "fall update " << k + 1;
    EXPECT_FLOAT_EQ(frames[58 + k].move.y, k < 11 ? 0.01f : 0.0f);
  }
  for (int i = 70; i < 358; ++i) {
    // ASSERT ends the test at the first wrong frame, so a broken hold does not report up to 288
    // failures.
    ASSERT_EQ(frames[i].pitch, -90.0f) << i;
    ASSERT_EQ(frames[i].move, Vector3(0, 0, 0)) << i;
  }
  int elevens = 0;
  // A comparison adds 1 when true, so this counts the frames with phase 11. One that stayed for
  // two updates would give 2.
  for (const Frame& f : frames) elevens += f.phase == 11;
  EXPECT_EQ(elevens, 1);
  EXPECT_EQ(frames[357].phase, 0);
  EXPECT_EQ(frames[358].phase, 11) << "update 359";
  EXPECT_EQ(frames[359].phase, 12);
  EXPECT_EQ(frames[361].phase, 12);
}

}  // namespace
