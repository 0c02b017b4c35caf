/*
 * Empty defaults for the hooks a stage may leave alone.
 */
#include "game/stage/Stage.h"

void Stage::Update(bool& /*stopperBroken*/) {}

void Stage::Draw() {}

void Stage::DrawEffects(const Vector3* /*eye*/) {}

void Stage::SetKillRatio(float /*ratio*/) {}
