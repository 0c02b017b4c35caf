#include "game/scene/SceneManager.h"

#include "framework/graphics/FwDirect3D.h"

SceneManager::~SceneManager() = default;

void SceneManager::Init() {}

void SceneManager::Update() {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  if (!context || !d3d.GetBackBuffer() || !d3d.GetDepthBuffer()) return;
  const float grey[4] = {0.3f, 0.3f, 0.3f, 1.0f};
  context->ClearRenderTargetView(d3d.GetBackBuffer()->GetRenderTargetView(), grey);
  context->ClearDepthStencilView(d3d.GetDepthBuffer()->GetDepthStencilView(), gpu::Clear::Depth, 1.0f, 0);
}

void SceneManager::Release() {}
