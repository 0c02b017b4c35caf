// The surface of one model material: colour factors and the three textures
// the standard shader samples (plus a normal texture nothing samples yet).
// Plain record. The default textures are the device's shared white texture,
// so an untextured material shows its factors; the normal texture is null.
#pragma once
#include <memory>
#include <string>

#include "framework/graphics/FwTexture.h"

struct FwMaterial {
  FwMaterial();

  std::string Name;
  std::shared_ptr<FwTexture> BaseColorTexture;
  float BaseColor[4] = {1, 1, 1, 1};
  std::shared_ptr<FwTexture> MetallicRoughnessTexture;
  float Metallic = 0.0f;
  float Roughness = 1.0f;
  std::shared_ptr<FwTexture> EmissiveTexture;
  float Emissive[3] = {0, 0, 0};
  std::shared_ptr<FwTexture> NormalTexture;
};
