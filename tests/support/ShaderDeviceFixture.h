// A real offscreen device with the three shaders and their shared constants
// started; the caches are emptied and test input injection reset afterwards.
#pragma once
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "platform/Input.h"
#include "support/GpuFixture.h"

class ShaderDeviceFixture : public GpuFixture {
 protected:
  void SetUp() override {
    GpuFixture::SetUp();
    if (HasFatalFailure()) return;
    FwShaderManager::GetInstance().Init();
  }

  void TearDown() override {
    ModelCache::GetInstance().ReleaseAll();
    TextureCache::GetInstance().ReleaseAll();
    FwShaderManager::GetInstance().Release();
    platform::ResetInputInjection();
    GpuFixture::TearDown();
  }
};
