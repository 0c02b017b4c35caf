/*
 * Sets up the graphics device with its window surfaces and default states, makes render states on
 * request, and draws vertices straight from CPU memory. Init works from factory to device, swap
 * chain, back buffer and depth buffer, and a failure among these goes through Fail, which frees
 * what was made so far. FwBuffer fetches the device and context from this singleton, so both must
 * be set before the vertex pool is created. DrawVertices then relies on that pool and on the one
 * overflow buffer beside it.
 */
#include "framework/graphics/FwDirect3D.h"

#include <limits>

FwDirect3D& FwDirect3D::GetInstance() {
  static FwDirect3D instance;
  return instance;
}

// Returns false so that each failing step can report, clean up and leave Init in a single
// statement. Release copes with a half-finished Init because resetting an empty member does
// nothing.
bool FwDirect3D::Fail(std::string& errorText, const char* text) {
  errorText = text;
  Release();
  return false;
}

bool FwDirect3D::Init(platform::WindowHandle windowHandle, int width, int height, bool debugDevice,
                      std::string& errorText) {
  factory_ = gpu::Factory::Create();
  if (!factory_) return Fail(errorText, "ファクトリー作成失敗");

  device_ = factory_->CreateDevice(windowHandle, debugDevice);
  if (!device_) return Fail(errorText, "Direct3D11デバイス作成失敗");
  context_ = gpu::Ref<gpu::Context>::Share(device_->GetImmediateContext());

  gpu::SwapChainDesc chainDesc;
  chainDesc.width = static_cast<uint32_t>(width);
  chainDesc.height = static_cast<uint32_t>(height);
  chainDesc.format = gpu::Format::R8G8B8A8_UNorm;
  chainDesc.bufferCount = 2;
  // The shader-resource flag lets the finished picture be read as a texture as well as drawn to.
  chainDesc.bufferUsage = gpu::Bind::RenderTarget | gpu::Bind::ShaderResource;
  chainDesc.outputWindow = windowHandle;
  swapChain_ = factory_->CreateSwapChain(device_.Get(), chainDesc);
  if (!swapChain_) return Fail(errorText, "スワップチェイン作成失敗");

  gpu::Ref<gpu::Texture2D> buffer0 = swapChain_->GetBuffer(0);
  if (!buffer0) return Fail(errorText, "バックバッファ取得失敗");

  backBuffer_ = std::make_shared<FwTexture>();
  if (!backBuffer_->Create(buffer0.Get())) return Fail(errorText, "バックバッファ作成失敗");
  buffer0.Reset();

  gpu::Texture2DDesc depthDesc;
  depthDesc.width = static_cast<uint32_t>(width);
  depthDesc.height = static_cast<uint32_t>(height);
  depthDesc.mipLevels = 1;
  depthDesc.arraySize = 1;
  // Typeless, because the same memory is viewed as depth while drawing and as a plain float when a
  // shader samples it.
  depthDesc.format = gpu::Format::R32_Typeless;
  depthDesc.usage = gpu::Usage::Default;
  depthDesc.bindFlags = gpu::Bind::ShaderResource | gpu::Bind::DepthStencil;
  depthBuffer_ = std::make_shared<FwTexture>();
  // Where the picture is drawn straight into the window, the depth buffer is
  // the window's own: no other can pair with its colour.
  const gpu::Ref<gpu::Texture2D> windowDepth = swapChain_->GetDepthBuffer();
  const bool depthMade = windowDepth ? depthBuffer_->Create(windowDepth.Get()) : depthBuffer_->Create(depthDesc, nullptr);
  if (!depthMade) return Fail(errorText, "Zバッファ作成失敗");

  BindDefaultStates(width, height);

  const uint8_t white[4] = {255, 255, 255, 255};
  // The row pitch is 4 bytes: one pixel of four channels.
  gpu::SubresourceData whiteData{white, 4, 0};
  whiteTexture_ = std::make_shared<FwTexture>();
  whiteTexture_->Create(1, 1, gpu::Format::R8G8B8A8_UNorm, 1, &whiteData);

  // Sizes double from 80 bytes: 80, 160, 320 and so on. The rising order matters, because
  // DrawVertices takes the first buffer that is large enough.
  for (int i = 0; i < kVertexPoolSize; ++i)
    vertexPool_[i].Create(gpu::Bind::VertexBuffer, 80u << i, gpu::Usage::Dynamic, nullptr);
  return true;
}

// Needs the back buffer and depth buffer in place. No reference to the states made here is kept,
// so the code relies on the context to hold what is bound.
void FwDirect3D::BindDefaultStates(int width, int height) {
  gpu::RenderTargetView* target = backBuffer_->GetRenderTargetView();
  context_->OMSetRenderTargets(1, &target, depthBuffer_->GetDepthStencilView());

  gpu::Viewport viewport;
  viewport.width = static_cast<float>(width);
  viewport.height = static_cast<float>(height);
  viewport.minDepth = 0.0f;
  viewport.maxDepth = 1.0f;
  context_->RSSetViewports(1, &viewport);

  const float zero[4] = {0, 0, 0, 0};
  // The zero blend factor has no effect, as none of the blend modes made here refers to it; the
  // full mask lets every sample be written.
  if (auto blend = CreateBlendState(kBlendAlpha)) context_->OMSetBlendState(blend.Get(), zero, 0xffffffffu);

  // Slot 0 wraps, slot 1 clamps. The geometry and compute stages of the
  // original have no counterpart here.
  gpu::SamplerDesc sampler;
  sampler.filter = gpu::Filter::Anisotropic;
  sampler.maxAnisotropy = 4;
  sampler.addressU = sampler.addressV = sampler.addressW = gpu::AddressMode::Wrap;
  sampler.comparisonFunc = gpu::Comparison::Always;
  sampler.mipLODBias = 0.0f;
  sampler.minLOD = 0.0f;
  // No upper limit, so the whole mip chain can be used.
  sampler.maxLOD = std::numeric_limits<float>::max();
  for (float& c : sampler.borderColor) c = 0.0f;
  if (auto wrap = device_->CreateSamplerState(sampler)) {
    gpu::SamplerState* s = wrap.Get();
    context_->VSSetSamplers(0, 1, &s);
    context_->PSSetSamplers(0, 1, &s);
  }
  // The same description is used again with only the address mode changed, so both slots filter
  // alike.
  sampler.addressU = sampler.addressV = sampler.addressW = gpu::AddressMode::Clamp;
  if (auto clamp = device_->CreateSamplerState(sampler)) {
    gpu::SamplerState* s = clamp.Get();
    context_->VSSetSamplers(1, 1, &s);
    context_->PSSetSamplers(1, 1, &s);
  }

  if (auto rasterizer = CreateRasterizerState(kCullBack, kFillSolid, true, false))
    context_->RSSetState(rasterizer.Get());
  if (auto depth = CreateDepthStencilState(true, true)) context_->OMSetDepthStencilState(depth.Get(), 0);
}

// Surfaces and buffers are let go before the context and device they came from. The pool's buffer
// objects remain as empty members, so a later Init can fill them again.
void FwDirect3D::Release() {
  for (FwBuffer& buffer : vertexPool_) buffer.Release();
  overflowBuffer_.Release();
  backBuffer_.reset();
  depthBuffer_.reset();
  whiteTexture_.reset();
  // It points at one of the buffers just emptied, so it must not outlast them.
  lastDrawBuffer_ = nullptr;
  swapChain_.Reset();
  factory_.Reset();
  context_.Reset();
  device_.Reset();
}

gpu::Ref<gpu::BlendState> FwDirect3D::CreateBlendState(int mode) {
  // An unknown mode gives null, which callers have to test before binding.
  if (!device_ || mode < kBlendOpaque || mode > kBlendAdditive) return nullptr;
  gpu::BlendDesc desc;
  desc.alphaToCoverageEnable = false;
  desc.independentBlendEnable = false;
  gpu::RenderTargetBlendDesc& rt = desc.renderTarget[0];
  rt.blendEnable = true;
  rt.renderTargetWriteMask = gpu::ColorWrite::All;
  rt.blendOp = rt.blendOpAlpha = gpu::BlendOp::Add;
  switch (mode) {
    // Blending stays on, but source * 1 + target * 0 is simply the source.
    case kBlendOpaque:
      rt.srcBlend = gpu::Blend::One;
      rt.destBlend = gpu::Blend::Zero;
      rt.srcBlendAlpha = gpu::Blend::One;
      rt.destBlendAlpha = gpu::Blend::Zero;
      break;
    // At source alpha 0.25 the colour is 0.25 * source + 0.75 * target. Alpha uses One for its
    // source, so coverage builds up: over a target alpha of 0.5 it becomes 0.25 + 0.75 * 0.5 =
    // 0.625.
    case kBlendAlpha:
      rt.srcBlend = gpu::Blend::SrcAlpha;
      rt.destBlend = gpu::Blend::InvSrcAlpha;
      rt.srcBlendAlpha = gpu::Blend::One;
      rt.destBlendAlpha = gpu::Blend::InvSrcAlpha;
      break;
    default:  // kBlendAdditive
      // The target is kept whole, so colour only adds up: source 0.8 at alpha 0.25 over 0.5 gives
      // 0.2 + 0.5 = 0.7.
      rt.srcBlend = gpu::Blend::SrcAlpha;
      rt.destBlend = gpu::Blend::One;
      rt.srcBlendAlpha = gpu::Blend::One;
      rt.destBlendAlpha = gpu::Blend::InvSrcAlpha;
      break;
  }
  return device_->CreateBlendState(desc);
}

gpu::Ref<gpu::DepthStencilState> FwDirect3D::CreateDepthStencilState(bool depthEnable, bool depthWrite) {
  if (!device_) return nullptr;
  gpu::DepthStencilDesc desc;
  // With the depth test off, Direct3D writes no depth either, whatever depthWrite says.
  desc.depthEnable = depthEnable;
  desc.depthWriteMask = depthWrite ? gpu::DepthWriteMask::All : gpu::DepthWriteMask::Zero;
  // Equality passes, so the same geometry can be drawn again over itself in a second pass.
  desc.depthFunc = gpu::Comparison::LessEqual;
  desc.stencilEnable = false;
  return device_->CreateDepthStencilState(desc);
}

gpu::Ref<gpu::RasterizerState> FwDirect3D::CreateRasterizerState(int cullMode, int fillMode, bool depthClipEnable,
                                                                 bool scissorEnable) {
  const bool knownFill = fillMode == kFillWireframe || fillMode == kFillSolid;
  if (!device_ || cullMode < kCullNone || cullMode > kCullBack || !knownFill) return nullptr;
  gpu::RasterizerDesc desc;
  // The casts need the kCull and kFill constants to have the same values as the gpu enums; the
  // range check above keeps other numbers out.
  desc.cullMode = static_cast<gpu::CullMode>(cullMode);
  desc.fillMode = static_cast<gpu::FillMode>(fillMode);
  desc.frontCounterClockwise = false;
  desc.depthBias = 0;
  desc.depthBiasClamp = 0.0f;
  desc.slopeScaledDepthBias = 0.0f;
  desc.depthClipEnable = depthClipEnable;
  desc.scissorEnable = scissorEnable;
  desc.multisampleEnable = false;
  desc.antialiasedLineEnable = false;
  return device_->CreateRasterizerState(desc);
}

gpu::Ref<gpu::SamplerState> FwDirect3D::CreateSamplerState(int filter, uint32_t maxAnisotropy, int addressMode,
                                                           bool comparison) {
  if (!device_) return nullptr;
  gpu::SamplerDesc desc;
  switch (filter) {
    case kFilterPoint: desc.filter = gpu::Filter::MinMagMipPoint; desc.maxAnisotropy = 0; break;
    case kFilterLinear: desc.filter = gpu::Filter::MinMagMipLinear; desc.maxAnisotropy = 0; break;
    // Any filter value other than point or linear ends up here, and only here does maxAnisotropy
    // count.
    default: desc.filter = gpu::Filter::Anisotropic; desc.maxAnisotropy = maxAnisotropy; break;
  }
  desc.comparisonFunc = gpu::Comparison::Always;
  // Comparison replaces the filter chosen above, so the filter argument then has no say in how
  // texels are blended. The sampler returns the result of a less-or-equal test against the stored
  // value, as shadow maps use it.
  if (comparison) {
    desc.filter = gpu::Filter::ComparisonMinMagMipLinear;
    desc.comparisonFunc = gpu::Comparison::LessEqual;
  }
  // Every value other than clamp wraps.
  const gpu::AddressMode address = addressMode == kAddressClamp ? gpu::AddressMode::Clamp : gpu::AddressMode::Wrap;
  desc.addressU = desc.addressV = desc.addressW = address;
  desc.mipLODBias = 0.0f;
  desc.minLOD = 0.0f;
  desc.maxLOD = std::numeric_limits<float>::max();
  for (float& c : desc.borderColor) c = 0.0f;
  return device_->CreateSamplerState(desc);
}

// Copies the vertices into a reusable buffer, binds it to slot 0 and draws at once. Shaders and
// the other states must already be bound, as only the topology and the vertex buffer are set here.
void FwDirect3D::DrawVertices(gpu::Topology topology, uint32_t vertexCount, const void* vertexData,
                              uint32_t stride) {
  if (!context_) return;
  context_->IASetPrimitiveTopology(topology);
  const uint32_t bytes = vertexCount * stride;
  FwBuffer* chosen = nullptr;
  for (FwBuffer& buffer : vertexPool_) {
    // Strictly greater: 3 vertices of 20 bytes (60) fit the 80-byte buffer, while 4 of them (80)
    // pass it by.
    if (buffer.GetByteSize() > bytes) {
      chosen = &buffer;
      break;
    }
  }
  if (!chosen) {
    chosen = &overflowBuffer_;
    // The overflow buffer only grows; a smaller draw that still misses the pool uses it as it is.
    if (overflowBuffer_.GetByteSize() < bytes)
      overflowBuffer_.Create(gpu::Bind::VertexBuffer, bytes, gpu::Usage::Dynamic, nullptr);
  }
  // These buffers are dynamic, so the write discards the old contents and earlier draws from the
  // same buffer keep their own data.
  chosen->WriteData(vertexData, bytes);
  lastDrawBuffer_ = chosen;
  gpu::Buffer* vb = chosen->GetBuffer();
  const uint32_t offset = 0;
  context_->IASetVertexBuffers(0, 1, &vb, &stride, &offset);
  context_->Draw(vertexCount, 0);
}
