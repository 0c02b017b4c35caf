#include "game/stage/Sky.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/shader/FwShaderManager.h"

namespace {

constexpr float kScale = 1.5f;
constexpr float kTurnPerFrame = 0.02f;

}  // namespace

Sky::Sky() : model(ModelCache::GetInstance().GetModel(data_layout::kSkyModel)) {}

void Sky::Update(const Vector3& centre) {
  world = Matrix::CreateScale(kScale, kScale, kScale) * Matrix::CreateRotationY(angle * kDegreesToRadians) *
          Matrix::CreateTranslation(centre);
  angle += kTurnPerFrame;
}

void Sky::Draw() {
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.SetToDevice();
  const float plain[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  shader.World = world;
  shader.DrawModel(model, plain, nullptr);
}
