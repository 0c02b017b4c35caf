// The battle's hit tests between the player and the enemies, once per frame
// after everything has moved: the guitar's swing against the enemies, then
// the enemies against each other (kept apart) and against the player (body
// contact, slashes and beams), with the dodge that starts slow motion.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/math/Angles.h"
#include "framework/math/FanHitTest.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "game/battle/Quest.h"
#include "game/camera/Camera.h"
#include "game/effect/EffectManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/scene/BattleScene.h"
#include "game/stage/Stage.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
// The assist turns the player at most this far a frame.
constexpr float kAssistStep = 10.0f;
// Beams are measured from this height above the player's ground point.
constexpr float kBeamTestHeight = 2.0f;

// k turned about the vertical axis by the yaw a (degrees).
Vector3 RotatedByYaw(const Vector3& k, float yawDeg) {
  const float a = yawDeg * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {k.x * c + k.z * s, k.y, -k.x * s + k.z * c};
}

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// The unit horizontal vector from `from` to `to`; the zero vector when both
// stand on the same spot.
Vector3 UnitHorizontal(const Vector3& from, const Vector3& to) { return Horizontal(to - from).Normalized(); }

float HorizontalDistance(const Vector3& a, const Vector3& b) { return Horizontal(a - b).Length(); }

const char* ComboStepSound(int32_t step) {
  switch (step) {
    case 1: return data_layout::kGuitarAttack1Sound.c_str();
    case 2: return data_layout::kGuitarAttack2Sound.c_str();
    case 3: return data_layout::kGuitarAttack3Sound.c_str();
    default: return nullptr;
  }
}

// The angle the player must turn to face the enemy: the enemies' turning
// rule with the player as the turner; 0 straight ahead.
float AssistAngle(const Vector3& playerPos, const Vector3& enemyPos, const Vector3& forward) {
  const float a = AngleBetweenXZ(playerPos - enemyPos, forward);
  return a >= 0.0f ? 180.0f - a : -(a + 180.0f);
}

}  // namespace

void BattleScene::HitTestPlayerAttack() {
  defeatList.clear();
  const Vector3 playerPos = player->GetPosition();
  const Matrix& body = *player->GetBodyWorld();
  const Vector3 forward{body._31, body._32, body._33};
  SoundCache& sounds = SoundCache::GetInstance();
  for (const std::unique_ptr<Enemy>& enemy : enemyList) {
    if (!player->IsRhythmActive()) enemy->SetInCombo(false);
    enemy->SetHitFrame(animator->IsHitFrame());
    if (enemy->GetHp() <= 0) continue;
    if (enemy->IsArmored() || !animator->IsHitFrame()) {
      enemy->SetKnockback(kZero, false);
      enemy->SetDamage(0);
      continue;
    }
    float reach = 0.0f;
    int halfAngle = 0;
    int damage = 0;
    Vector3 knockback;
    animator->GetAttackInfo(reach, halfAngle, damage, knockback);
    const Vector3 enemyPos = enemy->GetPosition();
    const bool hit = FanHitTest(forward, playerPos, enemyPos, reach, enemy->GetRadius(), halfAngle);
    if (!player->IsNotBigMiss() || bigMissForTest) return;
    if (!hit) {
      enemy->SetKnockback(kZero, false);
      enemy->SetDamage(0);
      continue;
    }
    enemy->SetKnockback(RotatedByYaw(knockback, YawAngle(enemyPos - playerPos)), true);
    enemy->SetDamage(damage);
    enemy->SetInCombo(true);
    enemy->SetHitKind(player->GetComboStep());
    ++combo;
    if (!player->IsSoloPlaying()) {
      const float gain = static_cast<float>((combo / 10) * 10 + 50) * enemy->GetGaugeRate();
      player->AddMp(static_cast<int32_t>(gain));
    }
    effectManager->OnGuitarHit(enemyPos, enemy->GetKind());
    sounds.PlaySound(data_layout::kPlayerAttackSound.c_str(), 1.0f, false);
    if (const char* stepSound = ComboStepSound(player->GetComboStep())) sounds.PlaySound(stepSound, 0.3f, false);
    if (enemy->GetHp() - damage > 0) {
      turnAssist = AssistAngle(playerPos, enemyPos, forward);
    } else {
      killPoints += enemy->GetKillPoints();
      const float ratio =
          std::min(1.0f, static_cast<float>(killPoints) / static_cast<float>(quest->GetKillQuota()));
      stage->SetKillRatio(ratio);
      player->SetKillRatio(ratio);
    }
  }
  StepTurnAssist();
}

void BattleScene::StepTurnAssist() {
  if (turnAssist == 0.0f) return;
  if (std::fabs(turnAssist) > kAssistStep) {
    const float step = turnAssist > 0.0f ? kAssistStep : -kAssistStep;
    player->Turn(step);
    turnAssist -= step;
  } else {
    player->Turn(turnAssist);
    turnAssist = 0.0f;
  }
}

void BattleScene::HitTestEnemyAttacks() {
  for (auto i = enemyList.begin(); i != enemyList.end(); ++i) {
    if ((*i)->GetHp() <= 0) continue;
    for (auto j = std::next(i); j != enemyList.end(); ++j) {
      if ((*j)->GetHp() <= 0) continue;
      const Vector3 a = (*i)->GetPosition();
      const Vector3 b = (*j)->GetPosition();
      const float overlap = (*i)->GetRadius() + (*j)->GetRadius() - HorizontalDistance(a, b);
      if (overlap <= 0.0f) continue;
      (*i)->SetKnockback(UnitHorizontal(b, a) * (0.5f * overlap), false);
      (*j)->SetKnockback(UnitHorizontal(a, b) * (0.5f * overlap), false);
    }
  }
  if (player->GetHp() <= 0) return;
  player->SetKnockback(kZero, false);
  const Vector3 playerPos = player->GetPosition();
  const float playerRadius = player->GetRadius();

  for (const std::unique_ptr<Enemy>& enemy : enemyList) {
    if (enemy->GetHp() <= 0) continue;
    const Vector3 enemyPos = enemy->GetPosition();
    const float overlap = enemy->GetRadius() + playerRadius - HorizontalDistance(enemyPos, playerPos);
    if (overlap <= 0.0f) continue;
    const Vector3 away = UnitHorizontal(enemyPos, playerPos);
    if (enemy->GetAttackPower() == 0 || enemy->GetBeamRadius() != 0.0f || slowMotion)
      player->SetKnockback(away * overlap, false);
    else if (!player->IsSoloPlaying() && enemy->GetAttackRange() == 0.0f)
      HitPlayer(*enemy, RotatedByYaw(enemy->GetKnockOffset(), YawAngle(away)));
  }
  if (player->IsSoloPlaying() || slowMotion) return;

  for (const std::unique_ptr<Enemy>& enemy : enemyList) {
    if (enemy->GetHp() <= 0 || enemy->GetAttackRange() == 0.0f || enemy->GetBeamRadius() != 0.0f) continue;
    const Vector3 enemyPos = enemy->GetPosition();
    const float yaw = enemy->GetYaw() * kDegToRad;
    const Vector3 facing{std::sin(yaw), 0.0f, std::cos(yaw)};
    if (FanHitTest(facing, enemyPos, playerPos, enemy->GetAttackRange(), playerRadius, enemy->GetAttackAngle()))
      HitPlayer(*enemy, RotatedByYaw(enemy->GetKnockOffset(), YawAngle(playerPos - enemyPos)));
  }

  const Vector3 beamTarget{playerPos.x, kBeamTestHeight, playerPos.z};
  for (const std::unique_ptr<Enemy>& enemy : enemyList) {
    if (enemy->GetHp() <= 0 || enemy->GetBeamRadius() == 0.0f) continue;
    const std::vector<Matrix> beams = enemy->GetBeamMatrices();
    for (const Matrix& beam : beams) {
      const Vector3 b = beam.Translation();
      if (enemy->GetBeamRadius() + playerRadius > Vector3::Distance(b, beamTarget))
        HitPlayer(*enemy, RotatedByYaw(enemy->GetKnockOffset(), YawAngle(UnitHorizontal(b, playerPos))));
    }
  }
}

// The first hurting hit makes the player invincible; later hits of the
// frame only replace the knock-back, and a hit while dodging starts slow
// motion.
void BattleScene::HitPlayer(const Enemy& enemy, const Vector3& knock) {
  if (!player->IsInvincible()) {
    effectManager->OnPlayerHit();
    combo = 0;
    SoundCache::GetInstance().PlaySound(data_layout::kEnemyAttackSound.c_str(), 0.5f, false);
    camera->StartShake();
  } else if (player->IsAvoiding()) {
    slowMotion = true;
  }
  player->SetKnockback(knock, true);
  player->Damage(enemy.GetAttackPower());
}
