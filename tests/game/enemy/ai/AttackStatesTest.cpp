// The attack states: phase lengths and codes, when they may be left, when
// they are armoured and harmful, the charge sound and the spin's knock-back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/SoundCache.h"
#include "game/enemy/ai/AttackStates.h"
#include "game/enemy/ai/StateDriver.h"
#include "support/MathTestUtil.h"

namespace {

using enemy_ai::BodyAttack;
using enemy_ai::RotateAttack;
using enemy_ai::Slash;
using enemytest::Frame;
using enemytest::Runs;
using enemytest::StateDriver;

struct PhaseRun {
  int phase;
  int updates;
};

// Groups consecutive updates with the same phase code. Parts of a cycle that report the same code
// merge into one run, so a wait followed by a turn counts as a single phase 0 run.
std::vector<PhaseRun> PhaseRuns(const std::vector<Frame>& frames) {
  std::vector<PhaseRun> runs;
  for (const auto& [phase, length] : Runs(frames, [](const Frame& f) { return f.phase; }))
    runs.push_back({phase, length});
  return runs;
}

// ---- Body attack ----

struct SoundCall {
  std::string path;
  Vector3 position;
  float volume;
  bool loop;
  float distance;
};

// Collects the 3D sounds requested during a test. The calls add up over the whole test, across
// cycles and state objects, so the tests check the running total.
class ChargeSound : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundCache::GetInstance().SetSound3DRecorderForTest(
        [this](const std::string& path, const Vector3& position, float volume, bool loop, float distance) {
          calls.push_back({path, position, volume, loop, distance});
        });
  }
  // The recorder captures this fixture, and the cache is reached through a global instance, so it
  // has to be taken out before the fixture is destroyed.
  void TearDown() override { SoundCache::GetInstance().SetSound3DRecorderForTest(nullptr); }

  std::vector<SoundCall> calls;
};

TEST_F(ChargeSound, BodyAttackCyclePhasesAndOneSoundPerCharge) {
  BodyAttack state;
  StateDriver driver(state, enemytest::kDoni);
  driver.position = {3, 0, 4};
  driver.yaw = 180;  // facing away from the player, so the turn shows
  driver.target = Matrix::CreateTranslation(3, 0, 20);
  // In order: 28 waiting updates, 40 turning, 60 charging and 24 for the jump with its landing.
  // The charge therefore covers indices 68 to 127 and the jump 128 to 151.
  const std::vector<Frame> first = driver.Run(28 + 40 + 60 + 24);

  for (int i = 0; i < 28; ++i) ASSERT_EQ(first[i].yaw, 180.0f) << "waiting, update " << i;
  EXPECT_EQ(first[28].yaw, 190.0f) << "the turn starts after 28 waiting updates";
  const std::vector<PhaseRun> runs = PhaseRuns(first);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].phase, 0);
  EXPECT_EQ(runs[0].updates, 28 + 40);
  EXPECT_EQ(runs[1].phase, 2);
  EXPECT_EQ(runs[1].updates, 60);
  EXPECT_EQ(runs[2].phase, 1);
  EXPECT_EQ(runs[2].updates, 24) << "23 jump frames and the landing";
  // The state may be left while it waits or turns. From the first charging update up to and
  // including the landing it is locked.
  for (int i = 0; i < 68; ++i) EXPECT_TRUE(first[i].canChange) << i;
  for (int i = 68; i < 152; ++i) EXPECT_FALSE(first[i].canChange) << i;

  // The wobble of the charge nets 0; the jump flies 0.7 per update and
  // lands exactly on the ground, harmful on every jump frame before.
  EXPECT_NEAR(std::remainder(first[127].yaw - first[67].yaw, 360.0f), 0.0f, 1e-4f);
  for (int i = 128; i < 151; ++i) {
    EXPECT_EQ(first[i].power, 10) << i;
    EXPECT_EQ(first[i].knock, Vector3(0, 0, 30));
    EXPECT_NEAR(Vector3(first[i].move.x, 0, first[i].move.z).Length(), 0.7f, 1e-5f);
  }
  EXPECT_EQ(first[151].power, 0);
  EXPECT_EQ(first[151].position.y, 0.0f);
  EXPECT_GT(first[140].position.y, 7.0f);

  ASSERT_EQ(calls.size(), 1u) << "once per charge";
  EXPECT_EQ(calls[0].path, "Data/SoundData/bodyAttackPowerCharge.wav");
  EXPECT_EQ(calls[0].position, Vector3(3, 0, 4)) << "at the enemy";
  EXPECT_EQ(calls[0].volume, 1.0f);
  EXPECT_FALSE(calls[0].loop);
  EXPECT_EQ(calls[0].distance, 50.0f);

  // Kept after the landing, the state waits 29 updates and charges again.
  const std::vector<Frame> second = driver.Run(29 + 40 + 60 + 24);
  const std::vector<PhaseRun> again = PhaseRuns(second);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].updates, 29 + 40);
  EXPECT_EQ(again[1].updates, 60);
  EXPECT_EQ(again[2].updates, 24);
  ASSERT_EQ(calls.size(), 2u) << "again in the next cycle";
  EXPECT_TRUE(VecNear(calls[1].position, first.back().position)) << "where the enemy now is";

  // A new object (the enemy was knocked out of the state) starts afresh.
  BodyAttack next;
  StateDriver other(next, enemytest::kDoni);
  other.position = {-5, 0, 0};
  // The last of these 69 updates is the first charging one, and by then the sound must have been
  // requested.
  other.Run(28 + 40 + 1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].position, Vector3(-5, 0, 0));
}

TEST_F(ChargeSound, BodyAttackCounterIgnoresTheTimeScaleButTheJumpSlows) {
  BodyAttack state;
  StateDriver driver(state, enemytest::kDoni);
  // 128 updates cover the wait, the turn and the charge, although the scale is a tenth. The next
  // step is therefore the first jump frame.
  const std::vector<Frame> frames = driver.Run(128, 0.1f);
  EXPECT_EQ(frames[67].phase, 0);
  EXPECT_EQ(frames[68].phase, 2) << "the charge starts on the same update as at full speed";
  const Frame jump = driver.Step(0.1f);
  EXPECT_EQ(jump.phase, 1);
  // Here the scale does count: 0.12 is a tenth of 1.2, and the forward 0.07 below is a tenth of
  // the 0.7 flown at full speed.
  EXPECT_FLOAT_EQ(jump.move.y, 0.12f);
  EXPECT_NEAR(Vector3(jump.move.x, 0, jump.move.z).Length(), 0.07f, 1e-6f);
}

// ---- Slash ----

enum class Swing { Aim, WindUp, Spin, SpinLate, Slash, Recover };

// Names the part of the cycle from what a frame shows. The order of the tests matters: the spin
// and the slash are pitched forward too, so phase and armour must be looked at before the pitch,
// or those frames would count as wind-up.
Swing SwingPart(const Frame& f) {
  if (f.phase == 4) return Swing::Slash;
  if (f.armoured) return f.phase == 3 ? Swing::SpinLate : Swing::Spin;
  if (!f.canChange) return Swing::Recover;
  return f.pitch > 0 ? Swing::WindUp : Swing::Aim;
}

TEST(Slash, CyclePhasesArmourAndTheSlashItself) {
  Slash state;
  StateDriver driver(state, enemytest::kReni);
  // Aiming, wind-up, spin, slash and recovery with its closing update, 260 in all. The run adds 50
  // aiming updates and one of wind-up to show the restart, whose aiming is one update longer than
  // the first.
  const int cycle = 49 + 35 + 85 + 10 + 80 + 1;
  const std::vector<Frame> frames = driver.Run(cycle + 50 + 1);
  const auto runs = Runs(frames, SwingPart);
  const std::vector<std::pair<Swing, int>> expected = {{Swing::Aim, 49},      {Swing::WindUp, 35}, {Swing::Spin, 6},
                                                       {Swing::SpinLate, 79}, {Swing::Slash, 10},  {Swing::Recover, 81},
                                                       {Swing::Aim, 50},      {Swing::WindUp, 1}};
  EXPECT_EQ(runs, expected) << "recovery is 80 updates and the one at counter 260";

  EXPECT_FLOAT_EQ(frames[83].pitch, 30) << "leaning back at the end of the wind-up";
  EXPECT_NEAR(frames[84].yaw - frames[83].yaw, 20, 0.1f) << "the spin reached about 20 per update";
  EXPECT_FLOAT_EQ(frames[168].pitch, 90) << "leaning forward by the end of the spin";
  // Index 169 is 49 + 35 + 85, the first update after the spin. The armour is already gone on it,
  // and the jump happens on this one frame.
  const Frame& strike = frames[169];
  EXPECT_EQ(strike.power, 10);
  EXPECT_EQ(strike.knock, Vector3(0, 0, 50));
  EXPECT_EQ(strike.range, 13.0f);
  EXPECT_EQ(strike.angle, 180);
  EXPECT_FALSE(strike.armoured);
  EXPECT_EQ(strike.move.y, 4.0f) << "a jump of 4 from the ground";
  EXPECT_EQ(frames[170].move.y, 0.0f) << "only on the first slash frame";
  EXPECT_FLOAT_EQ(frames[178].pitch, 120);
  EXPECT_EQ(frames[cycle - 1].position.y, 0.0f) << "back on the ground before the restart";
  EXPECT_EQ(frames[cycle - 1].pitch, 0.0f);
}

TEST(Slash, NoJumpWhenNotExactlyOnTheGround) {
  Slash state;
  StateDriver driver(state, enemytest::kReni);
  driver.position = {0, 0.5f, 0};
  // 170 updates end on index 169, the frame that jumps in the test above. The phase still becomes
  // 4 there, so the height suppresses the jump and not the slash.
  const std::vector<Frame> frames = driver.Run(170);
  EXPECT_EQ(frames[169].phase, 4);
  EXPECT_EQ(frames[169].move.y, 0.0f);
}

// ---- Spin attack ----

TEST(RotateAttack, CyclePhasesAtFullSpeed) {
  RotateAttack state;
  StateDriver driver(state, enemytest::kBoss);
  driver.clampToGround = true;
  // Far beyond the 140 units the charge covers, so the boss does not reach the player during the
  // run.
  driver.target = Matrix::CreateTranslation(0, 0, 300);
  // Spin-up, charge, recovery and the single update in phase 0, then the next spin-up and the
  // first update of its charge. The second spin-up takes 119 updates where the first took 118.
  const std::vector<Frame> frames = driver.Run(118 + 140 + 200 + 1 + 119 + 1);
  const std::vector<PhaseRun> runs = PhaseRuns(frames);
  ASSERT_EQ(runs.size(), 6u);
  const int expected[][2] = {{5, 118}, {6, 140}, {7, 200}, {0, 1}, {5, 119}, {6, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(runs[i].phase, expected[i][0]) << i;
    EXPECT_EQ(runs[i].updates, expected[i][1]) << i;
  }
  for (const Frame& f : frames) {
    EXPECT_EQ(f.armoured, f.phase == 5);
    EXPECT_EQ(f.power, f.phase == 6 ? 10 : 0);
    // Phase 0 lasts one update per cycle, so that update is the one chance to leave the state.
    EXPECT_EQ(f.canChange, f.phase == 0);
  }
  // The spin gains 0.3 per update: 118 * 0.3 = 35.4 degrees. Index 118 is the first charging
  // update.
  EXPECT_NEAR(frames[118].yaw - frames[117].yaw, 35.4f, 1e-3f) << "the spin speed reached";
  // Index 257 is the last of the 140 charging updates, and a rise of 0.01 on each gives the height
  // of 1.4. Index 258 already belongs to phase 7.
  EXPECT_NEAR(frames[257].position.z, 140, 1e-3f) << "one unit per update at the player";
  EXPECT_NEAR(frames[257].position.y, 1.4f, 1e-3f) << "rising slowly";
  EXPECT_EQ(frames[258].position.y, 0.0f) << "back on the ground at once";
}

TEST(RotateAttack, SlowedTenfoldEveryPhaseLastsTenTimesAsLong) {
  RotateAttack state;
  StateDriver driver(state, enemytest::kBoss);
  driver.clampToGround = true;
  driver.target = Matrix::CreateTranslation(0, 0, 300);
  // The three long phases take about 1190 + 1400 + 2000 = 4590 updates; the 30 more make sure that
  // the fourth run begins and ends.
  const std::vector<Frame> frames = driver.Run(4620, 0.1f);
  const std::vector<PhaseRun> runs = PhaseRuns(frames);
  ASSERT_GE(runs.size(), 4u);
  // The counter starts at 1, so the first spin-up spans 119 counts: 118
  // updates at full speed, 1190 at a tenth.
  const int expected[][2] = {{5, 1190}, {6, 1400}, {7, 2000}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[i].phase, expected[i][0]);
    // One update of tolerance, since a counter that grows by 0.1 gathers rounding error and may
    // cross its limit an update early or late.
    EXPECT_NEAR(runs[i].updates, expected[i][1], 1) << i;
  }
  EXPECT_EQ(runs[3].phase, 0);
  EXPECT_EQ(runs[3].updates, 1);
  const int lastSpinUp = runs[0].updates - 1;
  // The yaw change of one update is itself scaled, so dividing by 0.1 gives the speed to compare
  // with the one at full speed.
  const float spinSpeed = (frames[lastSpinUp].yaw - frames[lastSpinUp - 1].yaw) / 0.1f;
  EXPECT_NEAR(spinSpeed, 35.7f, 0.05f) << "about the 35.4 of full speed: 0.03 on each of 1190 updates";
}

// The push is world-space along the charge, with its z made non-negative.
TEST(RotateAttack, SpinKnockBackAlongTheChargeNeverBackward) {
  struct Case {
    Vector3 player;
    Vector3 knock;
  };
  // For the player at (-20, 0, -20) the charge direction is (-0.707, 0, -0.707). The push is 100
  // times that with the sign of z turned: x keeps its sign, and the length stays 100.
  const std::vector<Case> cases = {
      {{0, 0, -30}, {0, 0, 100}},
      {{30, 0, 0}, {100, 0, 0}},
      {{0, 0, 30}, {0, 0, 100}},
      {{-20, 0, -20}, {-70.71068f, 0, 70.71068f}},
  };
  for (const Case& c : cases) {
    RotateAttack state;
    StateDriver driver(state, enemytest::kBoss);
    driver.target = Matrix::CreateTranslation(c.player);
    // The 118 updates of spin-up and one more, so the last frame is the first that can hurt.
    const std::vector<Frame> frames = driver.Run(119);
    ASSERT_EQ(frames.back().phase, 6);
    EXPECT_TRUE(VecNear(frames.back().knock, c.knock, 1e-3f)) << Show(c.player);
  }
  // The same rule all round the boss. The 200 updates leave 82 for the charge, so the push is
  // checked on many frames and not just on the first.
  for (int degrees = 0; degrees < 360; degrees += 15) {
    RotateAttack state;
    StateDriver driver(state, enemytest::kBoss);
    const float a = degrees * kDegreesToRadians;
    driver.target = Matrix::CreateTranslation(40 * std::sin(a), 0, 40 * std::cos(a));
    for (const Frame& f : driver.Run(200)) {
      if (f.phase != 6) continue;
      EXPECT_GE(f.knock.z, 0.0f) << degrees;
      EXPECT_NEAR(f.knock.Length(), 100, 1e-3f) << degrees;
    }
  }
}

}  // namespace
