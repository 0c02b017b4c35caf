// The process-wide owner of the GPU device: device, immediate context, swap
// chain, back and depth buffers, the default pipeline states, a 1 x 1 white
// texture, the state factories and an immediate draw of small vertex arrays
// through a pool of dynamic vertex buffers.
// Lifecycle: empty until Init, complete after it, empty again after Release
// (safe to call any number of times; the destructor calls it once more).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/FwBuffer.h"
#include "framework/graphics/FwTexture.h"
#include "platform/Window.h"
#include "platform/gpu/Gpu.h"

class FwDirect3D {
 public:
  static constexpr int kVertexPoolSize = 10;

  static FwDirect3D& GetInstance();
  ~FwDirect3D() { Release(); }

  bool Init(platform::WindowHandle windowHandle, int width, int height, bool debugDevice, std::string& errorText);
  void Release();

  // The integer modes the state factories take.
  static constexpr int kBlendOpaque = 0, kBlendAlpha = 1, kBlendAdditive = 2;
  // The rasterizer's modes are the device's own values, passed through.
  static constexpr int kCullNone = static_cast<int>(gpu::CullMode::None);
  static constexpr int kCullFront = static_cast<int>(gpu::CullMode::Front);
  static constexpr int kCullBack = static_cast<int>(gpu::CullMode::Back);
  static constexpr int kFillWireframe = static_cast<int>(gpu::FillMode::Wireframe);
  static constexpr int kFillSolid = static_cast<int>(gpu::FillMode::Solid);
  static constexpr int kFilterPoint = 0, kFilterLinear = 1, kFilterAnisotropic = 2;
  static constexpr int kAddressWrap = 0, kAddressClamp = 1;

  // A blend mode other than the three gives null.
  gpu::Ref<gpu::BlendState> CreateBlendState(int mode);
  gpu::Ref<gpu::DepthStencilState> CreateDepthStencilState(bool depthEnable, bool depthWrite);
  gpu::Ref<gpu::RasterizerState> CreateRasterizerState(int cullMode, int fillMode, bool depthClipEnable,
                                                       bool scissorEnable);
  // Any filter above linear is anisotropic, any address mode but clamp wraps.
  gpu::Ref<gpu::SamplerState> CreateSamplerState(int filter, uint32_t maxAnisotropy, int addressMode,
                                                 bool comparison);
  void DrawVertices(gpu::Topology topology, uint32_t vertexCount, const void* vertexData, uint32_t stride);

  // The buffer the last DrawVertices wrote to, for tests.
  const FwBuffer* GetLastDrawBuffer() const { return lastDrawBuffer_; }

  gpu::Device* GetDevice() const { return device_.Get(); }
  gpu::Context* GetContext() const { return context_.Get(); }
  gpu::SwapChain* GetSwapChain() const { return swapChain_.Get(); }
  const std::shared_ptr<FwTexture>& GetBackBuffer() const { return backBuffer_; }
  const std::shared_ptr<FwTexture>& GetDepthBuffer() const { return depthBuffer_; }
  const std::shared_ptr<FwTexture>& GetWhiteTexture() const { return whiteTexture_; }
  const FwBuffer& GetVertexPoolBuffer(int index) const { return vertexPool_[index]; }
  const FwBuffer& GetOverflowBuffer() const { return overflowBuffer_; }

 private:
  FwDirect3D() = default;
  bool Fail(std::string& errorText, const char* text);
  void BindDefaultStates(int width, int height);

  gpu::Ref<gpu::Device> device_;
  gpu::Ref<gpu::Context> context_;
  gpu::Ref<gpu::Factory> factory_;
  gpu::Ref<gpu::SwapChain> swapChain_;
  std::shared_ptr<FwTexture> backBuffer_;
  std::shared_ptr<FwTexture> depthBuffer_;
  FwBuffer vertexPool_[kVertexPoolSize];
  FwBuffer overflowBuffer_;
  std::shared_ptr<FwTexture> whiteTexture_;
  const FwBuffer* lastDrawBuffer_ = nullptr;
};
