#include "game/effect/EffectManager.h"

EffectManager::EffectManager(SceneBase*, Player*, const EnemyList*) {}

EffectManager::~EffectManager() = default;

void EffectManager::Update(const EnemyList&) {}

void EffectManager::Draw() {}

void EffectManager::OnPlayerHit() {}

void EffectManager::OnGuitarHit(const Vector3&, int) {}

void EffectManager::StartSlowMotion() {}
