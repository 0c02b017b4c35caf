// The enemies that fight, driven frame by frame against a real player and
// the real states: the factory's table, the choice of state by distance, the
// knock-back slide and the wall that stops it, the attack published a frame
// late, the hop cue, the hit flash, and death with its fade.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "game/enemy/BossDoni.h"
#include "game/enemy/Doni.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/EnemyPlayerFixture.h"
#include "game/enemy/ModelDrawRecorder.h"
#include "game/enemy/Reni.h"
#include "game/enemy/ai/EnemyAI.h"

namespace {

using namespace enemy_ai;
using enemytest::ModelDrawRecorder;

// Each test drives real enemies through Update with the rig's player as the target. Spawned hands
// over an enemy that has already taken its place, and Until steps one forward to a condition. The
// enemies keep raw pointers to the rig's player and stage, so a test that swaps the rig must do so
// before it makes an enemy.
class EnemyClassesTest : public enemytest::EnemyPlayerFixture {
 protected:
  // The enemy with its first update done at `at`, the player at `player`.
  template <class T>
  std::unique_ptr<T> Spawned(const Vector3& at, const Vector3& playerAt = {0, 0, 0}, float timeScale = 1.0f) {
    rig->player->SetPosition(playerAt);
    auto enemy = std::make_unique<T>();
    enemy->SetPlayer(rig->player.get());
    enemy->SetStage(&rig->stage);
    enemy->SetTimeScale(timeScale);
    // The spawn request is applied on every update while it stands, so it is set for one update
    // and then cleared to zero; left in place it would pin the enemy to the spot and undo each hop
    // or slide.
    enemy->SetSpawnPosition(at);
    enemy->Update(Target());
    enemy->SetSpawnPosition({0, 0, 0});
    return enemy;
  }
  // Updates until done() or the limit; whether done() held.
  bool Until(FightingEnemy& e, const std::function<bool()>& done, int limit = 600) {
    // The condition is checked before each update, so an enemy that already meets it is not
    // updated at all, and it is asked again on return so that the last update counts too. It must
    // therefore have no side effects.
    for (int i = 0; i < limit && !done(); ++i) e.Update(Target());
    return done();
  }
};

TEST(EnemyFactory, EachTypeIdGivesItsClassOrNothing) {
  struct Row {
    EnemyTypeId id;
    bool created;
    int hp, kind, killPoints;
    float radius, gaugeRate;
  };
  // Ids 2 to 6 give an inert enemy with every value zero; 7, -1 and 9 give null, and their other
  // columns are left out because the loop skips them.
  const Row rows[] = {
      {2, true, 0, 0, 0, 0.0f, 0.0f}, {3, true, 0, 0, 0, 0.0f, 0.0f}, {4, true, 0, 0, 0, 0.0f, 0.0f},
      {5, true, 0, 0, 0, 0.0f, 0.0f}, {6, true, 0, 0, 0, 0.0f, 0.0f}, {7, false},
      {-1, false},                    {9, false},
  };
  for (const Row& row : rows) {
    std::unique_ptr<Enemy> e = CreateEnemy(row.id);
    ASSERT_EQ(e != nullptr, row.created) << "id " << row.id;
    if (!e) continue;
    EXPECT_EQ(e->GetHp(), row.hp) << row.id;
    EXPECT_EQ(e->GetKind(), row.kind) << row.id;
    EXPECT_EQ(e->GetKillPoints(), row.killPoints) << row.id;
    EXPECT_EQ(e->GetRadius(), row.radius) << row.id;
    EXPECT_EQ(e->GetGaugeRate(), row.gaugeRate) << row.id;
    EXPECT_EQ(e->GetYaw(), 0.0f);
    EXPECT_TRUE(e->GetBeamMatrices().empty());
    EXPECT_EQ(e->GetBeamRadius(), 0.0f);
    // No player or stage has been set here, so an inert enemy must get through Update and Draw
    // without either.
    e->SetSpawnPosition({5, 0, 5});
    e->Update(Matrix::Identity);
    e->Draw();
    EXPECT_EQ(e->GetHp(), 0) << "an inert enemy keeps its values";
  }
}

TEST_F(EnemyClassesTest, TheFightingClassesCarryTheirTuning) {
  struct Row {
    EnemyTypeId id;
    int hp, kind, killPoints;
    float radius, gaugeRate;
  };
  for (const Row& row : {Row{0, 250, 0, 2, 4.0f, 1.0f}, Row{1, 400, 1, 3, 4.0f, 2.0f}, Row{8, 1000, 8, 10, 10.0f, 1.0f}}) {
    std::unique_ptr<Enemy> e = CreateEnemy(row.id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetHp(), row.hp);
    EXPECT_EQ(e->GetKind(), row.kind);
    EXPECT_EQ(e->GetKillPoints(), row.killPoints);
    EXPECT_EQ(e->GetRadius(), row.radius);
    EXPECT_EQ(e->GetGaugeRate(), row.gaugeRate);
    EXPECT_EQ(e->GetYaw(), 180.0f);
    // State id 0 marks the starting state, which is distinct from kApproaching although it
    // approaches too; other tests wait for the id to leave 0 to see the first choice.
    EXPECT_EQ(static_cast<FightingEnemy&>(*e).GetStateId(), 0);
  }
}

// The first change of state, made on the ground once the starting
// Approaching allows it, follows the band of the distance to the player.
TEST_F(EnemyClassesTest, TheFirstChoiceFollowsTheDistanceBand) {
  struct Row {
    EnemyTypeId id;
    float distance;
    int expected;
  };
  // The starting state can move the enemy before the choice is made, so the distances lie well
  // inside their bands: the Doni's 40 sits between limits of 20 and 60. The exact limits are
  // tested in EnemyChoiceTest.
  const Row rows[] = {
      {0, 12.0f, kBodyAttack}, {0, 40.0f, kApproaching}, {0, 90.0f, kWandering},
      {1, 10.0f, kSlash},      {1, 40.0f, kApproaching}, {1, 90.0f, kWandering},
      {8, 30.0f, kRotateAttack}, {8, 75.0f, kSharpBeam}, {8, 150.0f, kApproaching},
  };
  for (const Row& row : rows) {
    rig->player->SetPosition({0, 0, 0});
    std::unique_ptr<Enemy> made = CreateEnemy(row.id);
    auto& e = static_cast<FightingEnemy&>(*made);
    e.SetPlayer(rig->player.get());
    e.SetTimeScale(1.0f);
    e.SetSpawnPosition({0, 0, row.distance});
    e.Update(Target());
    e.SetSpawnPosition({0, 0, 0});
    ASSERT_TRUE(Until(e, [&] { return e.GetStateId() != 0; })) << row.id << " at " << row.distance;
    EXPECT_EQ(e.GetStateId(), row.expected) << row.id << " at " << row.distance;
  }
}

TEST_F(EnemyClassesTest, AStrongPushSlidesOverFiveFramesAndAWeakOneAtOnce) {
  // A time scale of 0 keeps the enemy's own movement out of the measured steps; the slide must go
  // on regardless of it.
  auto e = Spawned<Doni>({0, 0, 0}, {0, 0, 200}, 0.0f);
  e->SetKnockback({10, 0, 0}, true);
  e->Update(Target());
  // The push is withdrawn after one update, so the later steps can come only from the slide the
  // enemy keeps for itself.
  e->SetKnockback({0, 0, 0}, false);
  std::vector<float> steps{e->GetPosition().x};
  for (int i = 0; i < 5; ++i) {
    const float before = e->GetPosition().x;
    e->Update(Target());
    steps.push_back(e->GetPosition().x - before);
  }
  // Step k of a push of length 10 is 10 / (10 + 5k): 1, 0.667, 0.5, 0.4 and 0.333, then nothing. A
  // strong push thus moves the enemy 2.9 in all, not the full 10.
  const float expected[] = {1.0f, 10.0f / 15.0f, 0.5f, 0.4f, 10.0f / 30.0f, 0.0f};
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-4f) << "frame " << i;

  // With the flag false the whole offset is applied in a single update.
  e->SetKnockback({0, 0, -10}, false);
  const float z = e->GetPosition().z;
  e->Update(Target());
  EXPECT_NEAR(e->GetPosition().z - z, -10.0f, 1e-4f);
}

TEST_F(EnemyClassesTest, AWallStopsTheSlideAStepShortOfIt) {
  rig = std::make_unique<playertest::PlayerRig>(playertest::Wall(Matrix::CreateTranslation(0, 0, 0.5f)));
  auto e = Spawned<Doni>({0, 0, 0}, {0, 0, -200}, 0.0f);
  // A step of 1 from z = 0 would cross the wall at 0.5. The enemy is put 1.0 in front of the wall
  // instead, at 0.5 - 1.0 = -0.5, which is behind where it started.
  e->SetKnockback({0, 0, 1}, false);
  e->Update(Target());
  EXPECT_NEAR(e->GetPosition().z, -0.5f, 1e-4f) << "1.0 from the wall at 0.5";
}

TEST_F(EnemyClassesTest, TheAttackIsPublishedAFrameAfterTheStateSetsIt) {
  struct Row {
    EnemyTypeId id;
    float distance;
    int power;
    Vector3 knock;
    float range;
    int angle;
  };
  // The boss's knock column is only a filler; the offset is compared for ids 0 and 1 alone.
  const Row rows[] = {{0, 12.0f, 40, {0, 0, 36}, 0.0f, 0},
                      {1, 10.0f, 50, {0, 0, 60}, 13.0f, 180},
                      {8, 30.0f, 40, {0, 0, 0}, 0.0f, 0},
                      {8, 75.0f, 80, {0, 0, 0}, 0.0f, 0}};
  for (const Row& row : rows) {
    std::unique_ptr<Enemy> made = CreateEnemy(row.id);
    auto& e = static_cast<FightingEnemy&>(*made);
    rig->player->SetPosition({0, 0, 0});
    e.SetPlayer(rig->player.get());
    e.SetTimeScale(1.0f);
    e.SetSpawnPosition({0, 0, row.distance});
    e.Update(Target());
    e.SetSpawnPosition({0, 0, 0});
    int stateSet = -1;
    int published = -1;
    for (int frame = 0; frame < 800 && published < 0; ++frame) {
      // The state's power is read before the update, so it is what the previous frame left. If the
      // state sets it during update 9, stateSet becomes 10, and the enemy must publish in update
      // 10. Publishing at once would end the loop with stateSet still -1.
      const bool setBefore = e.GetState()->GetAttackPower() != 0;
      e.Update(Target());
      if (setBefore && stateSet < 0) stateSet = frame;
      if (e.GetAttackPower() != 0) published = frame;
    }
    ASSERT_GE(published, 0) << row.id << " at " << row.distance;
    EXPECT_EQ(published, stateSet) << "the state's attack of the previous frame";
    EXPECT_EQ(e.GetAttackPower(), row.power) << row.id;
    EXPECT_EQ(e.GetAttackRange(), row.range) << row.id;
    EXPECT_EQ(e.GetAttackAngle(), row.angle) << row.id;
    if (row.id != 8) {
      EXPECT_NEAR(e.GetKnockOffset().z, row.knock.z, 1e-4f) << row.id;
    }
  }
}

TEST_F(EnemyClassesTest, TheHopCueComesOncePerAirborneStretch) {
  auto e = Spawned<Doni>({0, 0, 40}, {0, 0, 0});
  int stretches = 0;
  int cues = 0;
  bool airborne = false;
  for (int frame = 0; frame < 300; ++frame) {
    e->Update(Target());
    const bool up = e->GetPosition().y > 0.0f;
    // A stretch is counted on the step from ground to air, so the frames of one hop count once.
    if (up && !airborne) ++stretches;
    airborne = up;
    if (e->GetCue() == 1) {
      ++cues;
      EXPECT_TRUE(up) << "frame " << frame;
    }
    // Stop once an attack is chosen, since the Doni's leap also leaves the ground but publishes
    // cue 2 and would upset the count.
    if (e->GetStateId() != kApproaching && e->GetStateId() != 0) break;
  }
  // With a single hop, a cue given only once per enemy would pass as well.
  EXPECT_GT(stretches, 1);
  EXPECT_EQ(cues, stretches);
}

TEST_F(EnemyClassesTest, AHitInTheComboReactsAndFlashesWhiteFor20Frames) {
  for (int hitKind : {1, 3}) {
    auto e = Spawned<Doni>({0, 0, 40}, {0, 0, 0});
    e->SetInCombo(true);
    e->SetHitFrame(true);
    e->SetHitKind(hitKind);
    e->SetDamage(10);
    e->Update(Target());
    EXPECT_EQ(e->GetStateId(), hitKind == 3 ? kKnockback2 : kKnockback);
    EXPECT_EQ(e->GetHp(), 240);
    EXPECT_NEAR(e->GetTint().x, 0.855f, 1e-5f);
    // The hit frame stays set, but without damage it is no new hit, so the flash is not restarted.
    // The update above was the first of the 20 frames and the loop adds the other 19.
    e->SetDamage(0);
    for (int i = 1; i < 20; ++i) e->Update(Target());
    EXPECT_NEAR(e->GetTint().x, 0.0f, 1e-5f) << "hit kind " << hitKind;
    EXPECT_EQ(e->GetTint().w, 1.0f);
  }
}

TEST_F(EnemyClassesTest, DeathPublishesPhase11ForOneUpdateAndTheFadeRemovesOnThe20th) {
  ModelDrawRecorder draws;
  auto e = Spawned<Doni>({0, 0, 40}, {0, 0, 0});
  e->SetDamage(1000);
  e->Update(Target());
  e->SetDamage(0);
  ASSERT_LE(e->GetHp(), 0);
  std::vector<int> phases;
  int firstEleven = -1;
  int removedAt = -1;
  for (int frame = 0; frame < 400 && removedAt < 0; ++frame) {
    e->Update(Target());
    phases.push_back(e->GetDeathPhase());
    // This frame anchors the count below. If 11 is first published in frame 50, the state reached
    // it in 49 and the removal must fall in frame 68, as 68 - 49 + 1 = 20.
    if (e->GetDeathPhase() == 11 && firstEleven < 0) firstEleven = frame;
    if (e->IsRemoved()) removedAt = frame;
  }
  ASSERT_GE(firstEleven, 0);
  ASSERT_GE(removedAt, 0);
  EXPECT_EQ(phases[firstEleven + 1], 12) << "11 for one update only";
  // The state reached 11 one update before it was published.
  EXPECT_EQ(removedAt - (firstEleven - 1) + 1, 20);
  // The last entry is the phase published by the update that removed the enemy; one more update
  // must leave it as it is.
  const std::vector<int> afterRemoval = phases;
  e->Update(Target());
  EXPECT_EQ(e->GetDeathPhase(), afterRemoval.back()) << "a removed enemy is not updated";
}

TEST_F(EnemyClassesTest, TheBeatenBossLiesStillAndIsNeverRemoved) {
  ModelDrawRecorder draws;
  auto e = Spawned<BossDoni>({0, 0, 150}, {0, 0, 0});
  e->SetDamage(5000);
  e->Update(Target());
  e->SetDamage(0);
  // This is as many updates as the Doni's death is given to reach its removal.
  for (int frame = 0; frame < 400; ++frame) e->Update(Target());
  EXPECT_FALSE(e->IsRemoved());
  EXPECT_EQ(e->GetDeathPhase(), 12);
  // Drop whatever was recorded earlier, so that the next Take shows this one Draw alone.
  draws.Take();
  e->Draw();
  EXPECT_FALSE(draws.Take().empty()) << "still drawn";
}

}  // namespace
