// Records the enemies' model draws in place of the standard shader, for as
// long as the recorder lives.
#pragma once
#include <vector>

#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "game/enemy/ModelDrawing.h"

namespace enemytest {

struct ModelDraw {
  const FwModel* model;
  Matrix world;
  Vector4 colour;
};

class ModelDrawRecorder {
 public:
  ModelDrawRecorder() {
    SetEnemyModelDrawRecorderForTest([this](const FwModel* model, const Matrix& world, const Vector4& colour) {
      draws.push_back({model, world, colour});
    });
  }
  ~ModelDrawRecorder() { SetEnemyModelDrawRecorderForTest(nullptr); }
  ModelDrawRecorder(const ModelDrawRecorder&) = delete;
  ModelDrawRecorder& operator=(const ModelDrawRecorder&) = delete;

  // The draws since the last call.
  std::vector<ModelDraw> Take() {
    std::vector<ModelDraw> taken;
    taken.swap(draws);
    return taken;
  }

  static const FwModel* Turret() { return ModelCache::GetInstance().GetModel(data_layout::kSharpTurretModel); }
  static const FwModel* Beam() { return ModelCache::GetInstance().GetModel(data_layout::kSharpBeamModel); }

  std::vector<ModelDraw> draws;
};

}  // namespace enemytest
