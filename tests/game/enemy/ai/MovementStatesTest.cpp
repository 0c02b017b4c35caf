// The hop cycle of Wandering and Approaching, and the boss's back-step: phase
// lengths in updates, the landing, the slowed battle and the turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemy/ai/MovementStates.h"
#include "game/enemy/ai/StateDriver.h"
#include "platform/Random.h"

namespace {

using enemy_ai::Approaching;
using enemy_ai::BackStep;
using enemy_ai::Wandering;
using enemytest::Frame;
using enemytest::Runs;
using enemytest::StateDriver;
using enemytest::Tuning;

// The parts of one hop: waiting, the crouch before the take-off, and the flight together with its
// landing.
enum class Hop { Idle, Settle, Flight };

// Idle updates move nothing, settle updates only up or down, flights forward.
Hop HopPart(const Frame& f) {
  // The forward move is tested first because a flight also moves up and down. The landing still
  // moves forward, so it counts as flight.
  if (f.move.x != 0 || f.move.z != 0) return Hop::Flight;
  return f.move.y == 0 ? Hop::Idle : Hop::Settle;
}

// The values that differ between the kinds of enemy. The landing update is not in flightFrames, so
// the tests add 1 for it.
struct HopCase {
  Tuning tuning;
  int flightFrames;  // before the landing
  float forward;     // per update
};

TEST(HopCycle, PhaseLengthsLandingAndRepeatAtFullSpeed) {
  const std::vector<HopCase> cases = {
      {enemytest::kDoni, 13, 1.05f}, {enemytest::kReni, 13, 0.75f}, {enemytest::kBoss, 15, 1.5f}};
  for (const HopCase& c : cases) {
    SCOPED_TRACE("period " + std::to_string(c.tuning.period));
    Approaching state;
    StateDriver driver(state, c.tuning);
    driver.target = Matrix::CreateTranslation(0, 0, 100);  // straight ahead: no turn
    // Idle, settle, flight and landing. For a period of 30 and 13 flight frames that is 29 + 9 +
    // 13 + 1 = 52 updates.
    const int cycle = c.tuning.period - 1 + 9 + c.flightFrames + 1;
    // The extra update opens a third cycle. It closes the second flight as a run of its own and
    // supplies the seventh run asked for below.
    const std::vector<Frame> frames = driver.Run(2 * cycle + 1);

    const auto runs = Runs(frames, HopPart);
    ASSERT_GE(runs.size(), 7u);
    // The runs repeat in threes, so the parts of a hop start at 3 * hop. The second hop must have
    // the same lengths as the first.
    for (int hop = 0; hop < 2; ++hop) {
      EXPECT_EQ(runs[3 * hop].first, Hop::Idle);
      EXPECT_EQ(runs[3 * hop].second, c.tuning.period - 1);
      EXPECT_EQ(runs[3 * hop + 1].first, Hop::Settle);
      EXPECT_EQ(runs[3 * hop + 1].second, 9);
      EXPECT_EQ(runs[3 * hop + 2].first, Hop::Flight);
      EXPECT_EQ(runs[3 * hop + 2].second, c.flightFrames + 1) << "the flight plus its landing";
    }
    // The landing keeps its forward move and puts the enemy exactly on the
    // ground; every flight frame moves the same distance forward.
    const Frame& landing = frames[cycle - 1];
    EXPECT_EQ(landing.position.y, 0.0f);
    EXPECT_FLOAT_EQ(landing.move.z, c.forward);
    EXPECT_FLOAT_EQ(frames[cycle - 2].move.z, c.forward);
    EXPECT_GT(frames[cycle - 8].position.y, 1.0f) << "in the air mid-flight";
    // The crouch comes back to about the ground before the take-off.
    EXPECT_NEAR(frames[c.tuning.period - 1 + 8].position.y, 0.0f, 1e-5f);
    // A hop has no protected part: on each update it can be interrupted, does no harm and wears no
    // armour.
    for (const Frame& f : frames) {
      EXPECT_TRUE(f.canChange);
      EXPECT_EQ(f.power, 0);
      EXPECT_FALSE(f.armoured);
      EXPECT_EQ(f.phase, 0);
    }
  }
}

TEST(HopCycle, SlowedBattleFreezesTheIdleCounter) {
  Approaching state;
  StateDriver driver(state, enemytest::kDoni);
  driver.target = Matrix::CreateTranslation(0, 0, 100);
  // Ten of the 29 idle updates are used up here, which leaves the 19 expected after the slowed
  // stretch.
  driver.Run(10);
  for (const Frame& f : driver.Run(500, 0.1f)) ASSERT_EQ(f.move, Vector3(0, 0, 0));
  // Back at full speed the wait goes on where it stopped: 19 more updates.
  const auto runs = Runs(driver.Run(40), HopPart);
  EXPECT_EQ(runs[0].first, Hop::Idle);
  EXPECT_EQ(runs[0].second, 19);
  EXPECT_EQ(runs[1].first, Hop::Settle);
}

TEST(HopCycle, SlowedSettleAndFlightScaleTheirMoves) {
  Approaching state;
  StateDriver driver(state, enemytest::kDoni);
  driver.target = Matrix::CreateTranslation(0, 0, 100);
  // Uses up the idle updates at full speed, since the idle counter would not advance in a slowed
  // battle. The next step is the first settle frame.
  driver.Run(29);
  const Frame first = driver.Step(0.5f);
  EXPECT_FLOAT_EQ(first.move.y, -0.2f) << "settle -0.4 at half speed";
  // Both the move and its change are scaled: the settle speed rises by 0.1 per full update, here
  // by 0.05 to -0.35, and half of that is moved. At full speed it runs from -0.4 to 0.4 in nine
  // updates, which brings the enemy back to its height.
  const Frame second = driver.Step(0.5f);
  EXPECT_FLOAT_EQ(second.move.y, -0.35f * 0.5f) << "the settle rose by 0.05";
}

TEST(Approaching, TurnsTowardThePlayerOnlyWhileSettling) {
  Approaching state;
  StateDriver driver(state, enemytest::kDoni);
  driver.yaw = 180;  // facing away from a player ahead along +z
  driver.target = Matrix::CreateTranslation(0, 0, 100);
  const std::vector<Frame> frames = driver.Run(29 + 9 + 1);
  for (int i = 0; i < 29; ++i) ASSERT_EQ(frames[i].yaw, 180.0f) << i;
  // Nine steps of 10 degrees lead from 180 to 270. The player is still 90 degrees off then, so the
  // limit holds on each step and the end of the settle stops the turn.
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(frames[29 + i].yaw, 180 + 10.0f * (i + 1)) << "settle " << i;
  EXPECT_EQ(frames[38].yaw, frames[37].yaw) << "no turn in flight";
}

// The seed of the game's generator whose next draws give the wanted heading
// steps (rand % 20 - 10).
uint32_t SeedGiving(int firstStep, bool secondNonZero) {
  // Tries seeds from 1 upward, with no upper bound. The search leaves the generator two draws past
  // the seed it returns, so a caller must seed again before using it.
  for (uint32_t seed = 1;; ++seed) {
    platform::GameSrand(seed);
    const int first = platform::GameRand() % 20 - 10;
    const int second = platform::GameRand() % 20 - 10;
    if (first == firstStep && (second != 0) == secondNonZero) return seed;
  }
}

TEST(Wandering, ADrawOfZeroIsDrawnAgainAndEachHopDrawsAnew) {
  // The first draw has to be 0 to show the repeat, and the second must not be, or the state would
  // draw once more and the expected steps would no longer fit.
  const uint32_t seed = SeedGiving(0, true);
  // Plays the sequence ahead to learn the draws. The first is thrown away because it is known to
  // be 0, and the seeding further down gives the state the same sequence from its start.
  platform::GameSrand(seed);
  platform::GameRand();
  const int second = platform::GameRand() % 20 - 10;
  const int third = platform::GameRand() % 20 - 10;

  platform::GameSrand(seed);
  Wandering state;
  StateDriver driver(state, enemytest::kDoni);
  driver.yaw = 100;
  const int cycle = 29 + 9 + 14;
  // One hop of 52 updates, the next wait of 29, and the first settle frame of the second hop,
  // where the third draw must show.
  const std::vector<Frame> frames = driver.Run(cycle + 29 + 1);
  EXPECT_EQ(frames[28].yaw, 100.0f) << "no turn while idle";
  EXPECT_EQ(frames[29].yaw, 100.0f) << "the first settle frame drew 0";
  for (int i = 1; i < 9; ++i) EXPECT_EQ(frames[29 + i].yaw, 100.0f + i * second) << "settle " << i;
  const float afterHop = frames[cycle - 1].yaw;
  // Eight steps and not nine, because the settle frame that drew 0 did not turn. With a step of 4,
  // say, the yaw goes from 100 to 132.
  EXPECT_EQ(afterHop, 100.0f + 8 * second) << "no turn in flight";
  EXPECT_EQ(frames[cycle + 29].yaw, afterHop + third) << "the next hop drew again";
}

// ---- Back-step ----

TEST(BackStep, SettleTurnFlightLandingAndItsAttack) {
  // A player on either side, to show that the turn does not depend on where he stands.
  for (float playerX : {-40.0f, 40.0f}) {
    SCOPED_TRACE(playerX);
    BackStep state;
    StateDriver driver(state, enemytest::kBoss);
    driver.clampToGround = true;
    driver.target = Matrix::CreateTranslation(playerX, 0, 30);
    // 16 settle updates, then 61 in flight and the landing, then 3 more to see the state rest on
    // the ground.
    const std::vector<Frame> frames = driver.Run(16 + 62 + 3);

    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(frames[i].phase, 0);
      EXPECT_FLOAT_EQ(frames[i].yaw, 10.0f * (i + 1)) << "+10 per settle frame, whatever the side";
      EXPECT_EQ(frames[i].move.x, 0.0f);
    }
    float highest = 0;
    for (int i = 16; i < 16 + 62; ++i) {
      EXPECT_EQ(frames[i].phase, 10) << i;
      EXPECT_NEAR(Vector3(frames[i].move.x, 0, frames[i].move.z).Length(), 0.5f, 1e-5f) << i;
      highest = std::fmax(highest, frames[i].position.y);
    }
    EXPECT_NEAR(highest, 48, 1.0f);
    EXPECT_GT(frames[16 + 60].position.y, 0.0f) << "61 flight frames";
    EXPECT_EQ(frames[16 + 61].position.y, 0.0f) << "then the landing, exactly on the ground";

    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_TRUE(frames[i].armoured) << i;
      // A frame holds the position after its update, so the height the update started from is that
      // of the frame before.
      const float heightBefore = i == 0 ? 0 : frames[i - 1].position.y;
      const bool falling = i > 0 && frames[i].move.y < 0 && i >= 16 && i < 16 + 61;
      // A stricter condition than falling below 5: the margin of 0.05 leaves out frames near the
      // top of the arc or close to rounding. Any harm must come from a falling frame below 5, and
      // a frame that meets this condition must do harm.
      const bool harmful = falling && heightBefore < 5 && frames[i].move.y < -0.05f;
      if (frames[i].power != 0) {
        EXPECT_EQ(frames[i].power, 20);
        EXPECT_EQ(frames[i].knock, Vector3(0, 0, 50));
        EXPECT_TRUE(falling) << i;
        EXPECT_LT(heightBefore, 5.0f) << i;
      } else {
        EXPECT_FALSE(harmful) << i;
      }
      // Index 77 is the landing, and the state is still locked on it. It can be left from index 78
      // on.
      EXPECT_EQ(frames[i].canChange, i >= 16 + 62) << "from the update after the landing, " << i;
    }
    EXPECT_EQ(frames.back().phase, 10);
    EXPECT_EQ(frames.back().move, Vector3(0, 0, 0)) << "held on the ground";
  }
}

}  // namespace
