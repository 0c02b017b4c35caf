// The unlit shader of the 3D effects, the blob shadows and the stage's grass
// and stoppers: per-vertex colour times one texture, placed by a world matrix
// and seen through the shared camera (cbCamera, slot 7). No light, no fog.
//
// Promises:
// - SetToDevice binds the two shaders, the FwEffectVertex input layout and
//   the per-object constants (slot 0 of both stages); it uploads nothing and
//   touches no texture, sampler, blend, depth or rasterizer state. Each user
//   then writes g_mW (and whatever else it needs) through PerObjectData,
//   uploads with UploadPerObject, binds its vertex buffer, topology and
//   texture (pixel slot 0, sampled with whatever sampler is in slot 0) and
//   draws.
// - The texture coordinate is texCoord × g_UVTiling + g_UVOffset; a pixel
//   whose alpha (texel × vertex colour) is at or below g_AlphaTestThreshold
//   is discarded. All four per-object values keep what the last user wrote.
//
// Lifecycle: owned by the shader manager; empty until Init; Init on a used
// shader starts clean; a failed Init leaves it empty (draws then show
// nothing). Release frees everything and marks the constants for upload; it
// may be called any number of times. Main thread only.
#pragma once
#include <cstddef>

#include "framework/graphics/FwConstantBuffer.h"
#include "framework/shader/FwShaderProgram.h"
#include "platform/gpu/Gpu.h"
#include "platform/math/MathTypes.h"

// Per-object constants, slot 0 of both stages.
struct cbPerObject {
  Matrix g_mW;
  Vector2 g_UVOffset{0.0f, 0.0f};
  Vector2 g_UVTiling{1.0f, 1.0f};
  float g_AlphaTestThreshold = 0.0f;
  float padding[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(cbPerObject) == 96);
static_assert(offsetof(cbPerObject, g_UVOffset) == 64);
static_assert(offsetof(cbPerObject, g_UVTiling) == 72);
static_assert(offsetof(cbPerObject, g_AlphaTestThreshold) == 80);

// The vertex of every effect mesh: one buffer slot, 36 bytes.
struct FwEffectVertex {
  Vector3 position;
  Vector2 texCoord;
  Vector4 color;  // r, g, b, a
};
static_assert(sizeof(FwEffectVertex) == 36);
static_assert(offsetof(FwEffectVertex, texCoord) == 12);
static_assert(offsetof(FwEffectVertex, color) == 20);

class FwEffectShader {
 public:
  FwEffectShader() = default;
  ~FwEffectShader() { Release(); }
  FwEffectShader(const FwEffectShader&) = delete;
  FwEffectShader& operator=(const FwEffectShader&) = delete;

  bool Init();
  void Release();
  void SetToDevice();

  // Write access to the per-object constants: marks them for upload.
  cbPerObject& PerObjectData() { return perObjectConstants_.Data(); }
  const cbPerObject& ReadPerObjectData() const { return perObjectConstants_.Read(); }
  // Uploads the per-object constants if they changed since the last upload.
  void UploadPerObject() { perObjectConstants_.UploadIfDirty(); }
  bool IsPerObjectDirty() const { return perObjectConstants_.IsDirty(); }

  gpu::VertexShader* GetVertexShader() const { return program_.GetVertexShader(); }
  gpu::PixelShader* GetPixelShader() const { return program_.GetPixelShader(); }
  gpu::InputLayout* GetInputLayout() const { return program_.GetInputLayout(); }

  // The GLSL sources, for tests that compile or inspect them.
  static const char* VertexShaderSource();
  static const char* PixelShaderSource();

  // The GLSL declaration of the per-object block, for shaders that read the
  // same constants.
  static const char* PerObjectBlockSource();
  // The per-object constants' GPU buffer, for shaders that bind it too.
  gpu::Buffer* PerObjectBuffer() const { return perObjectConstants_.GetGpuBuffer(); }

 private:
  FwShaderProgram program_;
  FwConstantBuffer<cbPerObject> perObjectConstants_;
};
