// The GPU device over OpenGL 4.5 core.
//
// Promises:
// - Factory::CreateDevice makes an OpenGL 4.5 core context on a window made by
//   platform::CreateNativeWindow and returns the device with its immediate
//   context; it fails (null) when no such context can be had.
// - The device creates buffers, 2D textures and their views, immutable state
//   objects, input layouts and shaders. Creation never throws: a description
//   the device cannot honour gives null.
// - Shaders are GLSL 4.50 sources without a #version line. The device puts in
//   front of each: "#version 450 core", VERTEX_SHADER or PIXEL_SHADER, and
//   the slot macros CB_SLOT(n) and TEX_SLOT(n), which turn the original
//   interface's per-stage slots into OpenGL binding points:
//     layout(std140, row_major, binding = CB_SLOT(7)) uniform cbCamera {...};
//     layout(binding = TEX_SLOT(0)) uniform sampler2D g_texture;
//   Vertex outputs and pixel inputs are matched by location. Matrices are
//   multiplied as vector * matrix (row vectors), as the game's math is.
// - Clip space is the original's: depth 0 to 1, clockwise front faces by
//   default, texture row 0 at v = 0.
// - In strict mode (test builds) a GL error, a GL debug message of error
//   severity or a shader that fails to compile aborts with a message;
//   otherwise it is reported on stderr and the object is not created.
//
// Lifecycle: Factory, Device, Context and SwapChain are reference counted
// like every other object. Release every reference to the device (and its
// context and swap chain) to tear the GL context down; objects still alive
// then become inert.
#pragma once
#include <string_view>

#include "platform/Window.h"
#include "platform/gpu/GpuObjects.h"

namespace gpu {

class Context;
class SwapChain;

void SetStrictErrors(bool strict);
bool StrictErrors();
// The compiler log of the last shader that failed, for diagnostics.
const std::string& LastShaderLog();

class Device final : public RefCounted {
 public:
  Context* GetImmediateContext() const { return context_; }

  Ref<Buffer> CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData);
  // initialData, when given, holds one entry per subresource: mip level m of
  // slice a at index a * mipLevels + m.
  Ref<Texture2D> CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData);
  Ref<ShaderResourceView> CreateShaderResourceView(Texture2D* texture,
                                                   const ShaderResourceViewDesc* desc);
  Ref<RenderTargetView> CreateRenderTargetView(Texture2D* texture, const RenderTargetViewDesc* desc);
  Ref<DepthStencilView> CreateDepthStencilView(Texture2D* texture, const DepthStencilViewDesc* desc);
  Ref<BlendState> CreateBlendState(const BlendDesc& desc);
  Ref<DepthStencilState> CreateDepthStencilState(const DepthStencilDesc& desc);
  Ref<RasterizerState> CreateRasterizerState(const RasterizerDesc& desc);
  Ref<SamplerState> CreateSamplerState(const SamplerDesc& desc);
  Ref<InputLayout> CreateInputLayout(const InputElementDesc* elements, uint32_t count,
                                     const VertexShader* shader);
  Ref<VertexShader> CreateVertexShader(std::string_view glsl, std::string_view name = "");
  Ref<PixelShader> CreatePixelShader(std::string_view glsl, const TextureSamplerMap& samplers,
                                     std::string_view name = "");

  // Identifies this device's GL context, for objects that outlive it.
  uint64_t Generation() const { return generation_; }
  const std::string& RendererName() const { return renderer_; }

 private:
  friend class Factory;
  Device() = default;
  ~Device() override;
  bool Start(platform::WindowHandle window, bool debug);
  Ref<Shader> CompileShader(Shader* shader, ShaderStage stage, std::string_view glsl);

  void* glContext_ = nullptr;
  platform::WindowHandle window_ = nullptr;
  Context* context_ = nullptr;  // owned: released with the device
  uint64_t generation_ = 0;
  std::string renderer_;
};

struct SwapChainDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  Format format = Format::R8G8B8A8_UNorm;
  uint32_t bufferCount = 2;
  uint32_t bufferUsage = Bind::RenderTarget | Bind::ShaderResource;
  platform::WindowHandle outputWindow = nullptr;
  bool windowed = true;
};

class Factory final : public RefCounted {
 public:
  // Loads the GL driver for the video system; null when there is none.
  static Ref<Factory> Create();
  Ref<Device> CreateDevice(platform::WindowHandle window, bool debug);
  Ref<SwapChain> CreateSwapChain(Device* device, const SwapChainDesc& desc);

 private:
  Factory() = default;
  static Ref<Texture2D> WindowBuffer(const Texture2DDesc& desc);
};

}  // namespace gpu
