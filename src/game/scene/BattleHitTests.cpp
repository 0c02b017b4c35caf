// The battle's hit tests between the player and the enemies. For now no
// attack lands either way: the player's test only forgets the positions of
// the enemies whose death finished this frame (the effect manager has read
// them by then), and the enemies' test does nothing.
#include "game/scene/BattleScene.h"

void BattleScene::HitTestPlayerAttack() { defeatList.clear(); }

void BattleScene::HitTestEnemyAttacks() {}
