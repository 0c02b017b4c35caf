#include "framework/shader/FwShaderManager.h"

FwShaderManager& FwShaderManager::GetInstance() {
  static FwShaderManager instance;
  return instance;
}

// The shaders and shared constants arrive with the drawing code; until then
// there is nothing to start or stop.
void FwShaderManager::Init() {}
void FwShaderManager::Release() {}
