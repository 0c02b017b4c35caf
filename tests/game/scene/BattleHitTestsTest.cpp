// The battle's hit tests on the real scene and player, with enemies of the
// test's own whose attack, beams and radius are set by hand: the swing's
// damage, magic points, kill ratio and turn assist, and the enemies' body
// contact, slashes and beams with their pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/battle/Quest.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerHud.h"
#include "game/scene/BattleTestRig.h"
#include "game/stage/Stage1.h"

namespace {

using battletest::BattleInputFixture;

// An enemy that stands where it is put, with a hand-set attack and beams,
// and records the inputs the hit tests give it.
class ArmedEnemy : public Enemy {
 public:
  ArmedEnemy(const Vector3& at, int hp = 100, float radius = 4.0f) {
    SetHp(hp);
    SetRadius(radius);
    SetPosition(at);
    SetGaugeRate(1.0f);
  }
  void SetDamage(int damage) override {
    Enemy::SetDamage(damage);
    if (damage > 0) ++hits;
  }
  void SetKnockback(const Vector3& push, bool strong) override {
    Enemy::SetKnockback(push, strong);
    lastPush = push;
  }
  const std::vector<Matrix>& GetBeamMatrices() const override { return beams; }
  float GetBeamRadius() const override { return beamRadius; }
  bool IsArmored() const override { return armoured; }

  int hits = 0;
  bool armoured = false;
  Vector3 lastPush{9, 9, 9};
  std::vector<Matrix> beams;
  float beamRadius = 0.0f;
};

class BattleHitTestsTest : public BattleInputFixture {
 protected:
  void TearDown() override {
    EndBattle();
    BattleInputFixture::TearDown();
  }
  // A battle without waves, its player settled at the start (0, 0, 15)
  // facing +z.
  void NewBattle() {
    EndBattle();
    battle = std::make_unique<BattleScene>();
    battle->Init();
    battle->GetQuest()->SetWaveLists({}, {});
    battle->Update();
    battle->Update();
    at = battle->GetPlayer()->GetPosition();
  }
  void EndBattle() {
    if (battle) battle->Release();
    battle.reset();
  }
  ArmedEnemy* Add(const Vector3& offset, int hp = 100) {
    auto enemy = std::make_unique<ArmedEnemy>(at + offset, hp);
    ArmedEnemy* raw = enemy.get();
    battle->AddEnemyForTest(std::move(enemy));
    return raw;
  }
  // Clicks once and runs frames up to the swing's hit frame (whose hit test
  // has run when this returns true).
  bool StrikeToHitFrame() {
    platform::InjectKeyState(platform::kVkLButton, true);
    battle->Update();
    platform::InjectKeyState(platform::kVkLButton, false);
    for (int i = 0; i < 300; ++i) {
      if (battle->GetPlayer()->GetAnimator()->IsHitFrame()) return true;
      battle->Update();
    }
    return battle->GetPlayer()->GetAnimator()->IsHitFrame();
  }

  // The player's heading in degrees, positive toward +x.
  float Heading() const {
    const Matrix& o = battle->GetPlayer()->GetOrientation();
    return std::atan2(o._31, o._33) / kDegToRad;
  }
  // A point `distance` from the player along the body's forward turned by
  // `degrees` (positive toward +x), on the ground.
  Vector3 AlongBody(float degrees, float distance) const {
    const Matrix& body = *battle->GetPlayer()->GetBodyWorld();
    const float f = std::atan2(body._31, body._33) + degrees * kDegToRad;
    const Vector3 p = battle->GetPlayer()->GetPosition();
    return {p.x + distance * std::sin(f), 0.0f, p.z + distance * std::cos(f)};
  }

  static constexpr float kDegToRad = 0.017453292f;
  std::unique_ptr<BattleScene> battle;
  Vector3 at;
};

// Magic points per hit: ((combo / 10) × 10 + 50) × the enemy's gauge rate,
// with the combo after the hit's increment.
TEST_F(BattleHitTestsTest, TheSwingGivesMagicPointsByComboAndGaugeRate) {
  struct Row {
    int comboBefore;
    float gaugeRate;
    int gain;
  };
  for (const Row& row : {Row{0, 1.0f, 50}, Row{8, 1.0f, 50}, Row{9, 1.0f, 60}, Row{9, 2.0f, 120}, Row{19, 1.0f, 70}}) {
    NewBattle();
    ArmedEnemy* e = Add({0, 0, 8});
    e->SetGaugeRate(row.gaugeRate);
    battle->SetComboForTest(row.comboBefore);
    const int mp = battle->GetPlayer()->GetMp();
    battle->GetPlayer()->SetPosition(at);
    ASSERT_TRUE(StrikeToHitFrame());
    EXPECT_EQ(e->hits, 1) << row.comboBefore;
    EXPECT_EQ(battle->GetCombo(), row.comboBefore + 1);
    EXPECT_EQ(battle->GetPlayer()->GetMp() - mp, row.gain) << "combo " << row.comboBefore << " rate " << row.gaugeRate;
    EXPECT_EQ(e->GetDamage(), 70) << "the first side swing";
    EXPECT_TRUE(e->IsInCombo());
    EXPECT_GT(e->lastPush.z, 0.0f) << "knocked away from the player";
  }
}

TEST_F(BattleHitTestsTest, OneSwingHitsTwoEnemiesAndAKillCreditsItsPoints) {
  NewBattle();
  ArmedEnemy* near = Add({-3, 0, 8});
  ArmedEnemy* killed = Add({3, 0, 8}, 50);
  killed->SetKillPoints(10);
  ArmedEnemy* behind = Add({0, 0, -10});
  ASSERT_TRUE(StrikeToHitFrame());
  EXPECT_EQ(near->hits, 1);
  EXPECT_EQ(killed->hits, 1);
  EXPECT_EQ(behind->hits, 0);
  EXPECT_EQ(behind->GetDamage(), 0);
  EXPECT_EQ(battle->GetCombo(), 2);
  EXPECT_EQ(battle->GetKillPoints(), 10);
}

// The assist turns the player toward the enemy it hit, at most 10 degrees
// a frame, the stored angle shrinking by as much. The angle is measured
// from the body's forward on the hit frame, which the swing itself turns,
// so the test follows the steps and the side.
TEST_F(BattleHitTestsTest, TheTurnAssistTurnsTowardASurvivingEnemyTenDegreesAFrame) {
  for (float side : {1.0f, -1.0f}) {
    NewBattle();
    // The side swing's body faces some 30 degrees left of the heading.
    const float a = (side > 0.0f ? 30.0f : 70.0f) * 0.017453292f;
    ArmedEnemy* e = Add({side * 8.0f * std::sin(a), 0, 8.0f * std::cos(a)});
    const auto heading = [&] {
      const Matrix& o = battle->GetPlayer()->GetOrientation();
      return std::atan2(o._31, o._33) / 0.017453292f;
    };
    const float start = heading();
    ASSERT_TRUE(StrikeToHitFrame());
    ASSERT_EQ(e->hits, 1);
    float left = battle->GetTurnAssist();
    ASSERT_GT(left * side, 0.0f) << "turns toward the enemy's side";
    float turned = heading() - start;
    EXPECT_NEAR(turned, 10.0f * side, 1e-3f) << "the hit frame's step";
    for (int i = 0; i < 30 && left != 0.0f; ++i) {
      battle->Update();
      const float now = battle->GetTurnAssist();
      const float step = std::fabs(left) > 10.0f ? 10.0f * side : left;
      EXPECT_NEAR(now, left - step, 1e-3f);
      left = now;
    }
    EXPECT_EQ(left, 0.0f);
  }
}

TEST_F(BattleHitTestsTest, EnemyAttacksByCase) {
  struct Row {
    const char* name;
    Vector3 offset;  // enemy from the player
    int power;
    float range;
    int angle;
    float beamRadius;
    Vector3 beamFromPlayer;
    bool slowMotion;
    bool hurts;
    Vector3 knock;  // expected knock-back of the player, (9, 9, 9): none
  };
  const Vector3 none{9, 9, 9};
  const Row rows[] = {
      {"harmless body pushes out", {3, 0, 0}, 0, 0, 0, 0, {}, false, false, {-3, 0, 0}},
      {"harmless on the same spot: no push", {0, 0, 0}, 0, 0, 0, 0, {}, false, false, none},
      {"body attack hits and knocks away", {3, 0, 0}, 40, 0, 0, 0, {}, false, true, {-36, 0, 0}},
      // The yaw of a zero vector is 90: the knock turns to +x, and nothing is NaN.
      {"body attack on the same spot", {0, 0, 0}, 40, 0, 0, 0, {}, false, true, {36, 0, 0}},
      {"slow motion only pushes", {3, 0, 0}, 40, 0, 0, 0, {}, true, false, {-3, 0, 0}},
      {"slash in front", {0, 0, -10}, 50, 13, 30, 0, {}, false, true, {0, 0, 36}},
      {"slash facing away", {0, 0, 10}, 50, 13, 30, 0, {}, false, false, none},
      {"slash under way never pushes", {3, 0, 0}, 50, 13, 30, 0, {}, false, false, none},
      {"beam from height 2", {0, 0, 60}, 80, 0, 0, 3.0f, {0, 6.5f, 0}, false, true, {36, 0, 0}},
      {"beam beside", {0, 0, 60}, 80, 0, 0, 3.0f, {0, 2.0f, 4.5f}, false, true, {0, 0, -36}},
      {"beam just out of reach", {0, 0, 60}, 80, 0, 0, 3.0f, {0, 7.0f, 0}, false, false, none},
      {"beam in slow motion", {0, 0, 60}, 80, 0, 0, 3.0f, {0, 2.0f, 0}, true, false, none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewBattle();
    ArmedEnemy* e = Add(row.offset);
    e->SetAttack(row.power, {0, 0, 36}, row.range, row.angle);
    e->beamRadius = row.beamRadius;
    if (row.beamRadius > 0.0f) e->beams = {Matrix::CreateTranslation(at + row.beamFromPlayer)};
    if (row.slowMotion) battle->SetSlowMotionForTest();
    battle->SetComboForTest(5);
    Player& player = *battle->GetPlayer();
    const int hp = player.GetHp();
    const Vector3 before = player.GetKnockVector();
    battle->HitTestEnemyAttacks();
    EXPECT_EQ(player.GetHp() < hp, row.hurts);
    EXPECT_EQ(battle->GetCombo(), row.hurts ? 0 : 5);
    const Vector3 knock = player.GetKnockVector();
    EXPECT_FALSE(std::isnan(knock.x) || std::isnan(knock.z));
    if (row.knock == none) {
      EXPECT_EQ(knock, before) << "no push";
    } else {
      EXPECT_NEAR(knock.x, row.knock.x, 1e-3f);
      EXPECT_NEAR(knock.z, row.knock.z, 1e-3f);
    }
  }
}

TEST_F(BattleHitTestsTest, OverlappingEnemiesArePushedHalfTheOverlapEachAndTheSameSpotNotAtAll) {
  NewBattle();
  ArmedEnemy* a = Add({-50, 0, 50});
  ArmedEnemy* b = Add({-44, 0, 50});
  ArmedEnemy* c = Add({50, 0, 50});
  ArmedEnemy* d = Add({50, 0, 50});
  battle->HitTestEnemyAttacks();
  EXPECT_NEAR(a->lastPush.x, -1.0f, 1e-4f);
  EXPECT_NEAR(b->lastPush.x, 1.0f, 1e-4f);
  EXPECT_EQ(c->lastPush, (Vector3{0, 0, 0}));
  EXPECT_EQ(d->lastPush, (Vector3{0, 0, 0}));
}

// What one pass of the swing leaves an enemy with. Before the pass each
// enemy holds a marker: damage 99, a strong push (9, 9, 9) and the opposite
// of the pass's hit-frame flag, so that an enemy the pass never reached is
// told apart from one it reset or hit.
// kSkipped and kStopped: the pass gave the hit-frame flag and went on
// (no hit points) or ended there (a big miss).
enum class Outcome { kHit, kReset, kSkipped, kStopped, kUntouched };

TEST_F(BattleHitTestsTest, TheSwingPassByCase) {
  struct Placed {
    Vector3 offset;  // from the player, along the body's forward for +z
    int hp;
    bool armoured;
    Outcome outcome;
  };
  struct Row {
    const char* name;
    bool hitFrame;
    bool bigMiss;
    std::vector<Placed> enemies;
  };
  const Vector3 inReach{0, 0, 8};
  const Vector3 outOfReach{0, 0, 30};
  const Row rows[] = {
      {"off the hit frame every living enemy is reset",
       false,
       false,
       {{inReach, 100, false, Outcome::kReset},
        {inReach, 100, true, Outcome::kReset},
        {inReach, 0, false, Outcome::kSkipped}}},
      {"an armoured enemy is reset, its unarmoured neighbour hit",
       true,
       false,
       {{inReach, 100, true, Outcome::kReset}, {inReach, 100, false, Outcome::kHit}}},
      {"out of reach is reset",
       true,
       false,
       {{outOfReach, 100, false, Outcome::kReset}, {inReach, 100, false, Outcome::kHit}}},
      {"a big miss ends the pass at the first living unarmoured enemy, even one out of reach",
       true,
       true,
       {{inReach, 0, false, Outcome::kSkipped},
        {inReach, 100, true, Outcome::kReset},
        {outOfReach, 100, false, Outcome::kStopped},
        {inReach, 100, false, Outcome::kUntouched}}},
      {"a big miss off the hit frame changes nothing of the resets",
       false,
       true,
       {{inReach, 100, false, Outcome::kReset}, {inReach, 100, false, Outcome::kReset}}},
  };
  const Vector3 marker{9, 9, 9};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewBattle();
    ASSERT_TRUE(StrikeToHitFrame());
    if (!row.hitFrame) {
      battle->Update();
      ASSERT_FALSE(battle->GetPlayer()->GetAnimator()->IsHitFrame());
    }
    battle->SetBigMissForTest(row.bigMiss);
    const Vector3 playerAt = battle->GetPlayer()->GetPosition();
    std::vector<ArmedEnemy*> enemies;
    for (const Placed& placed : row.enemies) {
      auto enemy = std::make_unique<ArmedEnemy>(AlongBody(0.0f, placed.offset.z), placed.hp);
      enemy->armoured = placed.armoured;
      enemy->SetDamage(99);
      enemy->SetKnockback(marker, true);
      enemy->SetHitFrame(!row.hitFrame);
      enemy->hits = 0;
      enemies.push_back(enemy.get());
      battle->AddEnemyForTest(std::move(enemy));
    }
    const int combo = battle->GetCombo();
    const float assist = battle->GetTurnAssist();
    sounds.clear();
    battle->HitTestPlayerAttack();

    int hits = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
      SCOPED_TRACE("enemy " + std::to_string(i));
      const ArmedEnemy& e = *enemies[i];
      switch (row.enemies[i].outcome) {
        case Outcome::kHit:
          ++hits;
          EXPECT_EQ(e.GetDamage(), 70);
          EXPECT_TRUE(e.IsKnockStrong());
          EXPECT_GT(e.lastPush.Dot(e.GetPosition() - playerAt), 0.0f) << "pushed away from the player";
          EXPECT_EQ(e.IsHitFrame(), row.hitFrame);
          break;
        case Outcome::kReset:
          EXPECT_EQ(e.GetDamage(), 0);
          EXPECT_EQ(e.lastPush, (Vector3{0, 0, 0}));
          EXPECT_FALSE(e.IsKnockStrong());
          EXPECT_EQ(e.IsHitFrame(), row.hitFrame);
          break;
        case Outcome::kSkipped:
        case Outcome::kStopped:
          EXPECT_EQ(e.GetDamage(), 99);
          EXPECT_EQ(e.lastPush, marker);
          EXPECT_EQ(e.IsHitFrame(), row.hitFrame);
          break;
        case Outcome::kUntouched:
          EXPECT_EQ(e.GetDamage(), 99);
          EXPECT_EQ(e.lastPush, marker);
          EXPECT_TRUE(e.IsKnockStrong());
          EXPECT_EQ(e.IsHitFrame(), !row.hitFrame);
          break;
      }
    }
    EXPECT_EQ(battle->GetCombo(), combo + hits);
    EXPECT_EQ(SoundsOf("Data/SoundData/playerAttack.wav").size(), static_cast<size_t>(hits));
    if (row.bigMiss) EXPECT_EQ(battle->GetTurnAssist(), assist) << "no assist step on a big miss";
  }
}

// The ratio handed to the stage and the HUD is the kill points over the
// wave's quota, never above 1; an enemy the hit leaves alive credits
// nothing.
TEST_F(BattleHitTestsTest, AKillCreditsItsPointsAndTheRatioIsCappedAtOne) {
  struct Row {
    int wave;  // its quota: 4, 10, 1
    int pointsBefore;
    int hp;
    int killPoints;
    int pointsAfter;
    float ratio;
  };
  const Row rows[] = {
      {0, 0, 50, 1, 1, 0.25f}, {0, 2, 50, 2, 4, 1.0f},  {0, 0, 50, 10, 10, 1.0f},
      {1, 7, 70, 3, 10, 1.0f}, {2, 0, 50, 10, 10, 1.0f}, {0, 2, 71, 2, 2, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("wave " + std::to_string(row.wave) + ", " + std::to_string(row.pointsBefore) + " + " +
                 std::to_string(row.killPoints) + ", hp " + std::to_string(row.hp));
    NewBattle();
    battle->GetQuest()->SetWave(row.wave);
    battle->GetQuest()->LoadWave();
    battle->GetQuest()->SetWaveLists({}, {});
    battle->SetKillPointsForTest(row.pointsBefore);
    ArmedEnemy* e = Add({0, 0, 8}, row.hp);
    e->SetKillPoints(row.killPoints);
    ASSERT_TRUE(StrikeToHitFrame());
    ASSERT_EQ(e->hits, 1);
    EXPECT_EQ(battle->GetKillPoints(), row.pointsAfter);
    EXPECT_EQ(battle->GetPlayer()->GetHud()->GetKillRatio(), row.ratio);
    EXPECT_EQ(static_cast<const Stage1*>(battle->GetStage())->GetKillRatio(), row.ratio);
  }
}

// The win is decided by the wave's quota test, which runs before the hit
// tests in the frame: the boss wave is won on the frame after the lethal
// hit.
TEST_F(BattleHitTestsTest, TheBossIsBeatenOneFrameAfterTheLethalHit) {
  NewBattle();
  battle->GetQuest()->SetWave(2);
  battle->GetQuest()->LoadWave();
  battle->Update();
  ASSERT_EQ(battle->GetSpawnedHp().size(), 1u) << "the boss wave is spawned";
  ArmedEnemy* boss = Add({0, 0, 8}, 50);
  boss->SetKillPoints(10);
  ASSERT_TRUE(StrikeToHitFrame());
  ASSERT_EQ(battle->GetKillPoints(), 10);
  EXPECT_FALSE(battle->IsBossBeaten()) << "not on the frame of the hit";
  battle->Update();
  EXPECT_TRUE(battle->IsBossBeaten());
}

// The assist's store and steps with the literal numbers: the angle is
// taken from the body's forward on the hit frame (the enemy is placed from
// it, after the swing has turned the body), a later surviving hit replaces
// it, and each frame turns the player by at most 10 degrees, the stored
// angle shrinking by as much. A big-miss frame takes no step.
TEST_F(BattleHitTestsTest, TheTurnAssistStoresTheAngleToTheEnemyAndTurnsTenDegreesAFrame) {
  struct Row {
    const char* name;
    std::vector<float> enemyAngles;  // from the body's forward, in list order
    std::vector<float> turns;        // per frame, the hit frame first
  };
  const Row rows[] = {
      {"straight ahead", {0.0f}, {}},
      {"35 degrees right", {35.0f}, {10, 10, 10, 5}},
      {"35 degrees left", {-35.0f}, {-10, -10, -10, -5}},
      {"within one step", {6.0f}, {6}},
      {"the later hit replaces the first", {35.0f, -20.0f}, {-10, -10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewBattle();
    ASSERT_TRUE(StrikeToHitFrame());
    ASSERT_EQ(battle->GetTurnAssist(), 0.0f);
    std::vector<ArmedEnemy*> enemies;
    for (float angle : row.enemyAngles) {
      auto enemy = std::make_unique<ArmedEnemy>(AlongBody(angle, 8.0f));
      enemies.push_back(enemy.get());
      battle->AddEnemyForTest(std::move(enemy));
    }
    float heading = Heading();
    battle->HitTestPlayerAttack();
    for (const ArmedEnemy* e : enemies) ASSERT_EQ(e->hits, 1);

    float stored = 0.0f;
    for (float turn : row.turns) stored += turn;
    for (size_t frame = 0; frame < row.turns.size(); ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      if (frame > 0) battle->Update();
      stored -= row.turns[frame];
      EXPECT_NEAR(battle->GetTurnAssist(), stored, 1e-3f);
      EXPECT_NEAR(Heading() - heading, row.turns[frame], 1e-3f);
      heading = Heading();
    }
    EXPECT_EQ(battle->GetTurnAssist(), 0.0f);
    battle->Update();
    EXPECT_NEAR(Heading(), heading, 1e-3f) << "no step once the angle is used up";
  }

  // On a big-miss frame the pass ends before the step.
  NewBattle();
  ASSERT_TRUE(StrikeToHitFrame());
  Add({0, 0, 0})->SetPosition(AlongBody(35.0f, 8.0f));
  battle->HitTestPlayerAttack();
  ASSERT_NEAR(battle->GetTurnAssist(), 25.0f, 1e-3f);
  const float heading = Heading();
  battle->SetBigMissForTest(true);
  battle->HitTestPlayerAttack();
  EXPECT_NEAR(battle->GetTurnAssist(), 25.0f, 1e-3f);
  EXPECT_NEAR(Heading(), heading, 1e-3f);
}

// A hit on the invincible player hurts no more and resets nothing, but
// still knocks the player back; while dodging it also starts slow motion.
// Several hits in one pass all land: the first hurts, the later ones only
// replace the knock-back.
TEST_F(BattleHitTestsTest, HitsOnAnInvinciblePlayerOnlyKnockBackAndADodgeStartsSlowMotion) {
  struct Row {
    const char* name;
    bool dodge;
    bool hitBefore;
    std::vector<Vector3> attackers;  // body attacks, from the player
    bool hurts;
    Vector3 knock;
  };
  const Row rows[] = {
      {"a plain hit", false, false, {{3, 0, 0}}, true, {-36, 0, 0}},
      {"dodging", true, false, {{3, 0, 0}}, false, {-36, 0, 0}},
      {"invincible after a hit, not dodging", false, true, {{-3, 0, 0}}, false, {36, 0, 0}},
      {"two attackers in one pass", false, false, {{3, 0, 0}, {-3, 0, 0}}, true, {36, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewBattle();
    Player& player = *battle->GetPlayer();
    if (row.dodge) {
      platform::InjectKeyState(platform::kVkSpace, true);
      battle->Update();
      platform::InjectKeyState(platform::kVkSpace, false);
      ASSERT_TRUE(player.IsAvoiding());
      ASSERT_TRUE(player.IsInvincible());
    }
    const Vector3 playerAt = player.GetPosition();
    if (row.hitBefore) {
      ArmedEnemy* first = Add({0, 0, 0});
      first->SetPosition(playerAt + Vector3{3, 0, 0});
      first->SetAttack(40, {0, 0, 36}, 0, 0);
      battle->HitTestEnemyAttacks();
      ASSERT_TRUE(player.IsInvincible());
      first->SetHp(0);
    }
    for (const Vector3& offset : row.attackers) {
      ArmedEnemy* e = Add({0, 0, 0});
      e->SetPosition(playerAt + offset);
      e->SetAttack(40, {0, 0, 36}, 0, 0);
    }
    battle->SetComboForTest(5);
    const int hp = player.GetHp();
    sounds.clear();
    battle->HitTestEnemyAttacks();
    EXPECT_EQ(hp - player.GetHp(), row.hurts ? 40 : 0);
    EXPECT_EQ(battle->GetCombo(), row.hurts ? 0 : 5);
    EXPECT_EQ(SoundsOf("Data/SoundData/enemyAttack.wav").size(), row.hurts ? 1u : 0u);
    EXPECT_EQ(battle->IsSlowMotion(), row.dodge);
    EXPECT_NEAR(player.GetKnockVector().x, row.knock.x, 1e-3f);
    EXPECT_NEAR(player.GetKnockVector().z, row.knock.z, 1e-3f);
  }
}

}  // namespace
