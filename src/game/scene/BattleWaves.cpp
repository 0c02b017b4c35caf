// The battle's waves and stoppers. A wave is spawned once, on the first
// frame its lists are loaded; its stopper opens while the kill points meet
// the quota (in the boss wave that is the win instead), and an open stopper
// breaks when the player, with the stage gauge full, walks past its point
// on both x and z. Breaking it deletes the wave's enemies and spawns the
// next wave.
#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "game/battle/Quest.h"
#include "game/enemy/EnemyFactory.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"
#include "game/stage/Stage.h"

namespace {

constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};

// A wave led by an id past the common enemies is the boss's.
bool IsBossWave(const Quest& quest) {
  return !quest.GetEnemyTypes().empty() && quest.GetEnemyTypes()[0] > kLastCommonEnemyTypeId;
}

}  // namespace

// An id the factory does not create adds nothing, and its spawn point goes
// with it: only created enemies get a spawned entry and a spawn request, from
// their own index's point, so the enemy list and spawnedHp stay in step.
void BattleScene::SpawnEnemy(int32_t index) {
  std::unique_ptr<Enemy> enemy = CreateEnemy(quest->GetEnemyTypes()[index]);
  if (enemy != nullptr) {
    enemy->SetSpawnPosition(quest->GetSpawnPoints()[index]);
    spawnedHp.push_back(enemy->GetHp());
    enemyList.push_back(std::move(enemy));
  }
  for (const std::unique_ptr<Enemy>& e : enemyList) {
    e->SetStage(stage.get());
    e->SetPlayer(player.get());
  }
}

void BattleScene::SpawnWave() {
  const int32_t count = static_cast<int32_t>(quest->GetEnemyTypes().size());
  for (int32_t i = 0; i < count; ++i) SpawnEnemy(i);
}

void BattleScene::UpdateWave() {
  if (spawnedHp.empty()) {
    if (!quest->GetEnemyTypes().empty()) SpawnWave();
    return;
  }
  auto it = enemyList.begin();
  for (size_t i = 0; i < spawnedHp.size() && it != enemyList.end(); ++i, ++it) (*it)->SetSpawnPosition(kZero);
  if (killPoints < quest->GetKillQuota()) {
    stopperOpen = false;
  } else if (IsBossWave(*quest)) {
    bossBeaten = true;
  } else {
    stopperOpen = true;
  }
}

void BattleScene::UpdateStopper() {
  if (stopperOpen && player->IsStageGaugeFull()) {
    const Vector3& p = quest->GetStopperPoint();
    const Vector3& at = player->GetPosition();
    if (!(p == kZero) && at.x > p.x && at.z > p.z) {
      stopperOpen = false;
      advancePending = true;
      stopperPassed = true;
    }
  }
  if (!advancePending) return;
  advancePending = false;
  stopperBroken = true;
  enemyList.clear();
  spawnedHp.clear();
  ++waveCounter;
  killPoints = 0;
  stage->SetKillRatio(0.0f);
  player->SetKillRatio(0.0f);
  quest->SetWave(waveCounter);
  quest->LoadWave();
  SpawnWave();
  SoundCache::GetInstance().PlaySound(data_layout::kStopperBreakSound.c_str(), 1.0f, false);
  // The stage gauge belongs to the waves with a stopper; the boss wave has none.
  if (IsBossWave(*quest)) player->HideStageGauge();
}
