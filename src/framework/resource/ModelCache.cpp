#include "framework/resource/ModelCache.h"

ModelCache& ModelCache::GetInstance() {
  static ModelCache instance;
  return instance;
}

void ModelCache::ReleaseAll() {}
