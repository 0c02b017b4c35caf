#include "game/scene/BattleScene.h"

BattleScene::BattleScene() { SetCursorVisible(false); }

BattleScene::~BattleScene() { SetCursorVisible(true); }

void BattleScene::Update() { SetReadyToLeave(true); }
