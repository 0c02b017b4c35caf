// Owner of the game's three shaders (lit models, unlit effects, 2D sprites),
// the effect shader's batched form for quads, and the camera and light
// constants that all of them share.
//
// Promises:
// - Init starts the standard, effect and sprite shaders in that order
//   (ignoring their results: a shader that fails leaves its drawing without
//   effect), creates the camera constants and binds them to slot 7 of both
//   stages, sets the start-up view (eye at (0, 0, -5) looking along +z) and
//   the 60-degree perspective of the back buffer's aspect, then creates the
//   light constants and binds them to slot 8, then starts the quad batch
//   shader. Nothing else binds slots 7 and 8.
// - CameraData and LightData are the write access: they mark the copy for
//   upload, also when the caller only reads. UploadCamera and UploadLight
//   send a changed copy up; the current scene's begin-draw step uploads the
//   camera once per frame, the battle's start the lights.
// - Release frees the shaders and both GPU buffers and marks both copies for
//   upload; the CPU copies keep their values. It may be called any number of
//   times, and the destructor at process exit finds nothing left to free.
//
// Lifecycle: one process-wide object, constructed with the defaults on the
// first GetInstance; Init once the GPU device exists, Release before the
// device goes. Main thread only.
#pragma once

#include "framework/graphics/FwConstantBuffer.h"
#include "framework/shader/FwEffectShader.h"
#include "framework/shader/FwQuadBatchShader.h"
#include "framework/shader/FwSpriteShader.h"
#include "framework/shader/FwStandardShader.h"
#include "framework/shader/SharedConstants.h"

class FwShaderManager {
 public:
  static FwShaderManager& GetInstance();
  ~FwShaderManager();
  FwShaderManager(const FwShaderManager&) = delete;
  FwShaderManager& operator=(const FwShaderManager&) = delete;

  void Init();
  void Release();

  FwStandardShader& GetStandardShader() { return standardShader_; }
  FwEffectShader& GetEffectShader() { return effectShader_; }
  FwSpriteShader& GetSpriteShader() { return spriteShader_; }

  cbCamera& CameraData() { return cameraConstants_.Data(); }
  const cbCamera& ReadCameraData() const { return cameraConstants_.Read(); }
  void UploadCamera() { cameraConstants_.UploadIfDirty(); }
  bool IsCameraDirty() const { return cameraConstants_.IsDirty(); }
  gpu::Buffer* GetCameraBuffer() const { return cameraConstants_.GetGpuBuffer(); }

  cbLight& LightData() { return lightConstants_.Data(); }
  const cbLight& ReadLightData() const { return lightConstants_.Read(); }
  void UploadLight() { lightConstants_.UploadIfDirty(); }
  bool IsLightDirty() const { return lightConstants_.IsDirty(); }
  gpu::Buffer* GetLightBuffer() const { return lightConstants_.GetGpuBuffer(); }

  FwQuadBatchShader& GetQuadBatchShader() { return quadBatchShader_; }

 private:
  FwShaderManager() = default;
  void CreateCameraConstants();
  void CreateLightConstants();

  FwStandardShader standardShader_;
  FwEffectShader effectShader_;
  FwSpriteShader spriteShader_;
  FwConstantBuffer<cbCamera> cameraConstants_;
  FwConstantBuffer<cbLight> lightConstants_;
  FwQuadBatchShader quadBatchShader_;
};
