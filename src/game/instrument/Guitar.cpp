/*
 * The constructor passes two cached models and their fixed offsets to the base class, whose
 * setters both take the pick first.
 */
#include "game/instrument/Guitar.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"

Guitar::Guitar() {
  FwModel* guitar = ModelCache::GetInstance().GetModel(data_layout::kGuitarModel);
  FwModel* pick = ModelCache::GetInstance().GetModel(data_layout::kPickModel);
  SetModels(pick, guitar);
  SetOffsets(Matrix::CreateTranslation(1.4f, -2.3f, 0.0f), Matrix::CreateTranslation(-1.3f, -2.6f, 0.3f));
}
