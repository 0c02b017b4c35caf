// GPU objects: reference-counted resources, views, states, shaders and input
// layouts, in the shape of the graphics interface the game was written for.
//
// Lifecycle: every object starts with one reference, owned by whoever created
// it (hold it in a gpu::Ref). A view keeps its resource alive; the context
// keeps every object it has bound alive until something else is bound in its
// place. Objects are immutable after creation except for buffer and texture
// contents. An object that outlives its device frees nothing on the GPU (the
// device took all of it down).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/GpuTypes.h"

namespace gpu {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  uint32_t AddRef() { return ++refs_; }
  uint32_t Release() {
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  uint32_t RefCount() const { return refs_; }

 protected:
  virtual ~RefCounted() = default;

 private:
  uint32_t refs_ = 1;
};

// An owning pointer to a RefCounted object, like the original's COM pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const Ref& other) : p_(other.p_) { if (p_) p_->AddRef(); }
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) : p_(other.Get()) { if (p_) p_->AddRef(); }
  ~Ref() { Reset(); }
  Ref& operator=(Ref other) noexcept { std::swap(p_, other.p_); return *this; }

  // Takes over a reference the caller already owns.
  static Ref Adopt(T* p) { Ref r; r.p_ = p; return r; }
  // Adds a reference of its own.
  static Ref Share(T* p) { if (p) p->AddRef(); return Adopt(p); }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset() { if (p_) std::exchange(p_, nullptr)->Release(); }
  T* Detach() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) { return a.Get() == b.Get(); }
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) { return a.Get() == nullptr; }

class Device;

// Base of everything that holds GPU objects of a device.
class DeviceChild : public RefCounted {
 public:
  // Whether the device that made this object is still alive.
  bool DeviceAlive() const;
  // How many objects of any device exist right now, for tests that check a
  // loop creates none that it keeps.
  static uint64_t LiveCount();

 protected:
  DeviceChild();
  ~DeviceChild() override;
  uint64_t deviceGeneration_;
};

class Resource : public DeviceChild {};

class Buffer final : public Resource {
 public:
  const BufferDesc& GetDesc() const { return desc_; }
  uint32_t GlName() const { return name_; }

 private:
  friend class Device;
  friend class Context;
  Buffer() = default;
  ~Buffer() override;
  BufferDesc desc_;
  uint32_t name_ = 0;
  std::vector<uint8_t> mapped_;  // CPU side of a mapped dynamic or staging buffer
  MapMode mapMode_ = MapMode::Read;
  bool isMapped_ = false;
};

class Texture2D final : public Resource {
 public:
  const Texture2DDesc& GetDesc() const { return desc_; }
  uint32_t GlName() const { return name_; }
  uint32_t GlTarget() const { return target_; }
  // The window's own colour or depth buffer (see SwapChain): a target to
  // draw into, clear and read back, never sampled and without GL texture.
  bool IsWindowFramebuffer() const { return windowFramebuffer_; }

 private:
  friend class Device;
  friend class Context;
  friend class Factory;
  Texture2D() = default;
  ~Texture2D() override;
  Texture2DDesc desc_;
  uint32_t name_ = 0;
  uint32_t target_ = 0;
  bool windowFramebuffer_ = false;
};

class ShaderResourceView final : public DeviceChild {
 public:
  const ShaderResourceViewDesc& GetDesc() const { return desc_; }
  Texture2D* GetResource() const { return texture_.Get(); }

 private:
  friend class Device;
  ShaderResourceView() = default;
  ShaderResourceViewDesc desc_;
  Ref<Texture2D> texture_;
};

class RenderTargetView final : public DeviceChild {
 public:
  const RenderTargetViewDesc& GetDesc() const { return desc_; }
  Texture2D* GetResource() const { return texture_.Get(); }

 private:
  friend class Device;
  RenderTargetView() = default;
  RenderTargetViewDesc desc_;
  Ref<Texture2D> texture_;
};

class DepthStencilView final : public DeviceChild {
 public:
  const DepthStencilViewDesc& GetDesc() const { return desc_; }
  Texture2D* GetResource() const { return texture_.Get(); }

 private:
  friend class Device;
  DepthStencilView() = default;
  DepthStencilViewDesc desc_;
  Ref<Texture2D> texture_;
};

class BlendState final : public DeviceChild {
 public:
  const BlendDesc& GetDesc() const { return desc_; }

 private:
  friend class Device;
  BlendState() = default;
  BlendDesc desc_;
};

class DepthStencilState final : public DeviceChild {
 public:
  const DepthStencilDesc& GetDesc() const { return desc_; }

 private:
  friend class Device;
  DepthStencilState() = default;
  DepthStencilDesc desc_;
};

class RasterizerState final : public DeviceChild {
 public:
  const RasterizerDesc& GetDesc() const { return desc_; }

 private:
  friend class Device;
  RasterizerState() = default;
  RasterizerDesc desc_;
};

class SamplerState final : public DeviceChild {
 public:
  const SamplerDesc& GetDesc() const { return desc_; }
  uint32_t GlName() const { return name_; }

 private:
  friend class Device;
  SamplerState() = default;
  ~SamplerState() override;
  SamplerDesc desc_;
  uint32_t name_ = 0;
};

class InputLayout final : public DeviceChild {
 public:
  const std::vector<InputElementDesc>& Elements() const { return elements_; }
  uint32_t GlVertexArray() const { return vao_; }

 private:
  friend class Device;
  InputLayout() = default;
  ~InputLayout() override;
  std::vector<InputElementDesc> elements_;
  std::vector<std::string> semanticNames_;  // owns the names the elements point at
  uint32_t vao_ = 0;
};

// Which sampler slot each texture slot of a pixel shader samples with. On the
// original interface textures and samplers are bound independently; the
// shader source decides the pairing, so each shader states it here.
using TextureSamplerMap = std::array<uint8_t, kShaderResourceSlots>;
inline TextureSamplerMap AllTexturesUseSampler(uint8_t slot) {
  TextureSamplerMap map;
  map.fill(slot);
  return map;
}

enum class ShaderStage : uint32_t { Vertex = 0, Pixel = 1 };

// A constant block as the compiled program lays it out, for checking that a
// C++ structure matches its shader.
struct ConstantBlockInfo {
  std::string name;
  uint32_t slot = 0;  // the stage's constant-buffer slot
  uint32_t byteSize = 0;
  std::vector<std::pair<std::string, uint32_t>> memberOffsets;
};

class Shader : public DeviceChild {
 public:
  ShaderStage Stage() const { return stage_; }
  uint32_t GlProgram() const { return program_; }
  const TextureSamplerMap& SamplerMap() const { return samplerMap_; }
  // Bit i set when the shader samples texture slot i.
  uint32_t TextureSlotsUsed() const { return textureSlots_; }
  const std::string& Name() const { return name_; }
  const std::vector<ConstantBlockInfo>& ConstantBlocks() const { return blocks_; }

 protected:
  friend class Device;
  ~Shader() override;
  ShaderStage stage_ = ShaderStage::Vertex;
  uint32_t program_ = 0;
  TextureSamplerMap samplerMap_{};
  uint32_t textureSlots_ = 0;
  std::string name_;
  std::vector<ConstantBlockInfo> blocks_;
};

class VertexShader final : public Shader {
 private:
  friend class Device;
  VertexShader() = default;
};

class PixelShader final : public Shader {
 private:
  friend class Device;
  PixelShader() = default;
};

}  // namespace gpu
