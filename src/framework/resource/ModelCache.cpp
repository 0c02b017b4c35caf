/*
 * Serves each model from a map keyed by path, filled on first request and emptied by ReleaseAll.
 */
#include "framework/resource/ModelCache.h"

ModelCache& ModelCache::GetInstance() {
  static ModelCache instance;
  return instance;
}

FwModel* ModelCache::GetModel(const std::string& path) {
  const auto found = models_.find(path);
  if (found != models_.end()) return found->second.get();
  auto model = std::make_unique<FwModel>();
  model->Load(path);  // a failed load stays cached as the empty model
  // Taken before the move below empties model; the object stays where it is, so the pointer
  // remains good.
  FwModel* result = model.get();
  models_.emplace(path, std::move(model));
  return result;
}

void ModelCache::ReleaseAll() {
  for (auto& entry : models_) {
    entry.second->Nodes.clear();
    entry.second->RootNodes.clear();
    entry.second->Materials.clear();
  }
  models_.clear();
}
