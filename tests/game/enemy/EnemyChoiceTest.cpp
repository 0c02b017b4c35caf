// How a fighting enemy picks its next state, with the distance and the
// moment of choice pinned: the enemy is held at a spot by its spawn request
// (applied before the choice on every update), measures from a pinned
// player position, and runs a state of the test's own that stays put and
// allows a change or not. Covers the distance
// bands at their limits, the conditions that hold a change back, the
// reactions by hit kind, the boss's drawn reactions and its back-step once
// the combo is over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/enemy/EnemyFactory.h"
#include "game/enemy/EnemyPlayerFixture.h"
#include "game/enemy/FightingEnemy.h"
#include "game/enemy/ai/MovementStates.h"
#include "game/enemy/ai/ReactionStates.h"
#include "platform/Random.h"

namespace {

using namespace enemy_ai;

constexpr EnemyTypeId kDoniId = 0;
constexpr EnemyTypeId kReniId = 1;
constexpr EnemyTypeId kBossId = 8;

// A state that never moves its enemy and allows a change or not.
std::unique_ptr<EnemyAI> HeldState(bool canChange) {
  auto state = std::make_unique<EnemyAI>();
  state->SetCanChangeState(canChange);
  return state;
}

std::string NameOf(EnemyTypeId id) { return id == kDoniId ? "Doni" : id == kReniId ? "Reni" : "BossDoni"; }

class EnemyChoiceTest : public enemytest::EnemyPlayerFixture {
 protected:
  void TearDown() override {
    enemy.reset();
    EnemyPlayerFixture::TearDown();
  }

  // A new enemy of the id running a held state.
  FightingEnemy& Make(EnemyTypeId id, bool canChange = true) {
    enemy = CreateEnemy(id);
    enemy->SetPlayer(rig->player.get());
    enemy->SetTimeScale(1.0f);
    enemy->SetState(HeldState(canChange));
    auto& fighting = static_cast<FightingEnemy&>(*enemy);
    fighting.SetPlayerPositionForTest(playerAt);
    return fighting;
  }
  // One update with the enemy standing `along` straight out from the
  // player on +z at the given height, so that the distance at the moment of
  // choice is exact.
  void UpdateAt(float along, float height = 0.0f) {
    enemy->SetSpawnPosition({playerAt.x, height, playerAt.z + along});
    enemy->Update(Target());
  }

  std::unique_ptr<Enemy> enemy;
  const Vector3 playerAt{3.0f, 0.0f, 0.0f};
};

TEST_F(EnemyChoiceTest, TheDistanceBandsSwitchExactlyAtTheirLimits) {
  struct Row {
    EnemyTypeId id;
    float distance;
    int expected;
  };
  const Row rows[] = {
      {kDoniId, 19.0f, kBodyAttack},    {kDoniId, 19.99f, kBodyAttack},   {kDoniId, 20.0f, kApproaching},
      {kDoniId, 59.9f, kApproaching},   {kDoniId, 60.0f, kWandering},     {kReniId, 14.9f, kSlash},
      {kReniId, 15.0f, kApproaching},   {kReniId, 59.9f, kApproaching},   {kReniId, 60.0f, kWandering},
      {kBossId, 49.9f, kRotateAttack},  {kBossId, 50.0f, kSharpBeam},     {kBossId, 99.9f, kSharpBeam},
      {kBossId, 100.0f, kApproaching},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(NameOf(row.id) + " at " + std::to_string(row.distance));
    FightingEnemy& e = Make(row.id);
    UpdateAt(row.distance);
    EXPECT_EQ(e.GetStateId(), row.expected);
  }
}

// The choice is made only on the ground, when the running state allows it
// and when the band's state is not the one already running; the Doni's and
// the Reni's snap of a tiny height to the ground comes first, the boss has
// none.
TEST_F(EnemyChoiceTest, AChangeWaitsForTheGroundTheStatesLeaveAndANewBand) {
  struct Row {
    const char* name;
    EnemyTypeId id;
    float height;
    bool canChange;
    bool changes;
  };
  const Row rows[] = {
      {"Doni on the ground", kDoniId, 0.0f, true, true},
      {"Doni in the air", kDoniId, 0.5f, true, false},
      {"Doni just above the snap", kDoniId, 0.011f, true, false},
      {"Doni within the snap", kDoniId, 0.01f, true, true},
      {"Doni within the snap below the ground", kDoniId, -0.01f, true, true},
      {"Reni within the snap", kReniId, 0.005f, true, true},
      {"boss barely off the ground", kBossId, 0.005f, true, false},
      {"boss on the ground", kBossId, 0.0f, true, true},
      {"Doni whose state holds on", kDoniId, 0.0f, false, false},
      {"boss whose state holds on", kBossId, 0.0f, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FightingEnemy& e = Make(row.id, row.canChange);
    const EnemyAI* held = e.GetState();
    UpdateAt(12.0f, row.height);
    EXPECT_EQ(e.GetStateId() != 0, row.changes);
    EXPECT_EQ(e.GetState() != held, row.changes) << "the state object is replaced with the id";
  }

  // Once a band's state runs, the same band keeps the running object; a
  // new band replaces it.
  FightingEnemy& e = Make(kDoniId);
  UpdateAt(12.0f);
  ASSERT_EQ(e.GetStateId(), kBodyAttack);
  e.SetState(HeldState(true));
  const EnemyAI* held = e.GetState();
  UpdateAt(19.0f);
  EXPECT_EQ(e.GetState(), held) << "same band, same object";
  EXPECT_EQ(e.GetStateId(), kBodyAttack);
  UpdateAt(20.0f);
  EXPECT_EQ(e.GetStateId(), kApproaching);
  EXPECT_NE(dynamic_cast<const Approaching*>(e.GetState()), nullptr);
}

// In the combo a new hit (damage on a hit frame) replaces any state, even
// one that holds on, by a reaction; without one the state runs on and the
// distance is not looked at.
TEST_F(EnemyChoiceTest, InTheComboOnlyANewHitChangesTheStateAndItsKindPicksTheReaction) {
  struct Row {
    const char* name;
    EnemyTypeId id;
    bool hitFrame;
    int damage;
    int hitKind;
    int expected;  // 0: the held state runs on
    bool knockback2;
  };
  const Row rows[] = {
      {"Doni, side swing", kDoniId, true, 70, 1, kKnockback, false},
      {"Doni, vertical swing", kDoniId, true, 70, 2, kKnockback, false},
      {"Doni, kick", kDoniId, true, 70, 3, kKnockback2, true},
      {"Doni, sound attack", kDoniId, true, 70, 4, kKnockback, false},
      {"Reni, kick", kReniId, true, 70, 3, kKnockback2, true},
      {"Reni, side swing", kReniId, true, 70, 1, kKnockback, false},
      {"Doni, damage off the hit frame", kDoniId, false, 70, 3, 0, false},
      {"Doni, hit frame without damage", kDoniId, true, 0, 3, 0, false},
      {"boss, hit frame without damage", kBossId, true, 0, 1, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FightingEnemy& e = Make(row.id, false);
    const EnemyAI* held = e.GetState();
    e.SetInCombo(true);
    e.SetHitFrame(row.hitFrame);
    e.SetDamage(row.damage);
    e.SetHitKind(row.hitKind);
    UpdateAt(12.0f);
    EXPECT_EQ(e.GetStateId(), row.expected);
    if (row.expected == 0) {
      EXPECT_EQ(e.GetState(), held) << "no choice by distance during the combo";
      continue;
    }
    EXPECT_EQ(dynamic_cast<const EnemyKnockback2*>(e.GetState()) != nullptr, row.knockback2);
    EXPECT_EQ(dynamic_cast<const EnemyKnockback*>(e.GetState()) != nullptr, !row.knockback2);
  }
}

// The boss's reaction is one draw of the game generator modulo 3: 0 the
// knock-back, 1 the second reaction (both under id 8), 2 the first
// reaction (id 10). Exactly one number is drawn.
TEST_F(EnemyChoiceTest, TheBossDrawsItsReactionOnceFromTheGenerator) {
  bool seen[3] = {false, false, false};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    platform::GameSrand(seed);
    const int draw = platform::GameRand() % 3;
    const int next = platform::GameRand();
    seen[draw] = true;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw));

    FightingEnemy& e = Make(kBossId, false);
    e.SetInCombo(true);
    e.SetHitFrame(true);
    e.SetDamage(10);
    e.SetHitKind(1);
    platform::GameSrand(seed);
    UpdateAt(12.0f);
    EXPECT_EQ(platform::GameRand(), next) << "one draw only";
    const EnemyAI* state = e.GetState();
    switch (draw) {
      case 0:
        EXPECT_EQ(e.GetStateId(), kKnockback);
        EXPECT_NE(dynamic_cast<const EnemyKnockback*>(state), nullptr);
        break;
      case 1:
        EXPECT_EQ(e.GetStateId(), kKnockback);
        EXPECT_NE(dynamic_cast<const BossDamageReaction2*>(state), nullptr);
        break;
      default:
        EXPECT_EQ(e.GetStateId(), kBossDamageReaction1);
        EXPECT_NE(dynamic_cast<const BossDamageReaction1*>(state), nullptr);
        break;
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "the seeds cover every reaction";
}

// Damage leaves the boss owing a back-step: the reaction runs as long as
// the combo goes on, the first update out of it starts the back-step
// whatever the distance, and once it has landed the choice follows the band
// again, with no second back-step.
TEST_F(EnemyChoiceTest, TheBossBackStepsOnTheFirstUpdateAfterTheCombo) {
  platform::GameSrand(3);
  FightingEnemy& e = Make(kBossId);
  e.SetInCombo(true);
  e.SetHitFrame(true);
  e.SetDamage(10);
  UpdateAt(30.0f);
  const int reaction = e.GetStateId();
  ASSERT_TRUE(reaction == kKnockback || reaction == kBossDamageReaction1);
  e.SetSpawnPosition({0, 0, 0});
  e.SetHitFrame(false);
  e.SetDamage(0);
  for (int i = 0; i < 40; ++i) e.Update(Target());
  EXPECT_EQ(e.GetStateId(), reaction) << "the reaction lasts as long as the combo";

  e.SetInCombo(false);
  e.Update(Target());
  EXPECT_EQ(e.GetStateId(), kBackStep);
  EXPECT_NE(dynamic_cast<const BackStep*>(e.GetState()), nullptr);

  int frames = 0;
  while (e.GetStateId() == kBackStep && frames < 400) {
    e.Update(Target());
    ++frames;
  }
  EXPECT_GT(frames, 60) << "the back-step runs to its landing";
  EXPECT_EQ(e.GetPosition().y, 0.0f);
  const float d = Vector3::Distance(e.GetPosition(), playerAt);
  const int band = d < 50.0f ? kRotateAttack : d < 100.0f ? kSharpBeam : kApproaching;
  EXPECT_EQ(e.GetStateId(), band) << "at " << d;
}

}  // namespace
