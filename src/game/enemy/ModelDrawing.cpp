/*
 * Draws an enemy's model through the standard shader, or passes the call to a recorder if one is
 * set. Draw and setter share the recorder through one function-local static, built on first use.
 */
#include "game/enemy/ModelDrawing.h"

#include <utility>

#include "framework/shader/FwShaderManager.h"

namespace {

EnemyModelDrawRecorder& Recorder() {
  static EnemyModelDrawRecorder recorder;
  return recorder;
}

}  // namespace

void DrawEnemyModel(const FwModel* model, const Matrix& world, const Vector4& colour) {
  // An empty std::function tests false, so setting an empty recorder brings back the real drawing.
  if (Recorder()) {
    Recorder()(model, world, colour);
    return;
  }
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.World = world;
  const float rgba[4] = {colour.x, colour.y, colour.z, colour.w};
  shader.DrawModel(model, rgba, nullptr);
}

void SetEnemyModelDrawRecorderForTest(EnemyModelDrawRecorder recorder) { Recorder() = std::move(recorder); }
