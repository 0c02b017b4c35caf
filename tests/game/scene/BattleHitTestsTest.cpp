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
#include "game/scene/BattleTestRig.h"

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

  int hits = 0;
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

}  // namespace
