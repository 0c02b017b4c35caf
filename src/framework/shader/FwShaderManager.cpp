/*
 * Brings the game's shaders and the camera and light constants they share up and down together.
 * Init binds both shared buffers as it creates them, because a shader such as the effect shader
 * binds just its own slot 0 and relies on the camera already being in place. The start-up view is
 * written to the CPU copy and reaches the GPU at the next UploadCamera.
 */
#include "framework/shader/FwShaderManager.h"

#include "framework/graphics/FwDirect3D.h"

namespace {

constexpr float kFieldOfViewY = 60.0f * kDegreesToRadians;
constexpr float kNearZ = 0.01f;
constexpr float kFarZ = 1000.0f;

void BindToBothStages(uint32_t slot, gpu::Buffer* buffer) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  context->VSSetConstantBuffers(slot, 1, &buffer);
  context->PSSetConstantBuffers(slot, 1, &buffer);
}

// Both sizes become float before the division to keep the fraction: 1280 by 720 gives about 1.78,
// where integers would give 1. Without a back buffer the view is square.
float BackBufferAspect() {
  const std::shared_ptr<FwTexture>& backBuffer = FwDirect3D::GetInstance().GetBackBuffer();
  if (!backBuffer) return 1.0f;
  const gpu::Texture2DDesc& desc = backBuffer->GetDescription();
  return static_cast<float>(desc.width) / static_cast<float>(desc.height);
}

}  // namespace

FwShaderManager& FwShaderManager::GetInstance() {
  static FwShaderManager instance;
  return instance;
}

FwShaderManager::~FwShaderManager() {
  cameraConstants_.Release();
  lightConstants_.Release();
}

void FwShaderManager::Init() {
  standardShader_.Init();
  effectShader_.Init();
  spriteShader_.Init();
  CreateCameraConstants();
  CreateLightConstants();
  quadBatchShader_.Init();
}

void FwShaderManager::CreateCameraConstants() {
  cameraConstants_.Create(nullptr);
  BindToBothStages(kCameraConstantsSlot, cameraConstants_.GetGpuBuffer());
  cbCamera& camera = cameraConstants_.Data();
  // The inverse of an eye placed at (0, 0, -5): a view along +z.
  camera.g_mV = Matrix::CreateTranslation(0.0f, 0.0f, -5.0f).Invert();
  // The aspect is taken from the back buffer as it is now, so the back buffer should exist before
  // Init.
  camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(kFieldOfViewY, BackBufferAspect(), kNearZ, kFarZ);
}

void FwShaderManager::CreateLightConstants() {
  lightConstants_.Create(nullptr);
  BindToBothStages(kLightConstantsSlot, lightConstants_.GetGpuBuffer());
}

void FwShaderManager::Release() {
  standardShader_.Release();
  effectShader_.Release();
  spriteShader_.Release();
  // The GPU copies go; the CPU copies stay and must go up again after a new
  // Init.
  cameraConstants_.Release();
  cameraConstants_.Data();
  lightConstants_.Release();
  lightConstants_.Data();
  quadBatchShader_.Release();
}
