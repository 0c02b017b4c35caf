// The battle's waves and stoppers. For now no wave is spawned and no stopper
// opens: the script loads nothing, so these do nothing.
#include "game/scene/BattleScene.h"

void BattleScene::SpawnEnemy(int32_t) {}

void BattleScene::UpdateWave() {}

void BattleScene::UpdateStopper() {}
