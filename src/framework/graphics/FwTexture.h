// The game's one texture object: a 2D texture with the views its binding
// allows, the description it was created with and the file it came from.
// A texture loaded from a file knows whether every texel is fully opaque (a
// draw of it can then skip blending); textures made otherwise never claim it.
// Lifecycle: empty when constructed; every Create (and Load) first empties it,
// and a failure leaves it empty. The views hold the texture resource; the
// object holds only the views. Release and the destructor drop them.
#pragma once
#include <string>

#include "platform/gpu/Gpu.h"

class FwTexture {
 public:
  FwTexture() = default;
  ~FwTexture() { Release(); }
  FwTexture(const FwTexture&) = delete;
  FwTexture& operator=(const FwTexture&) = delete;

  bool Create(const gpu::Texture2DDesc& description, const gpu::SubresourceData* initialData);
  bool Create(uint32_t width, uint32_t height, gpu::Format format, uint32_t arraySize,
              const gpu::SubresourceData* initialData);
  // Wraps an existing texture; the caller keeps its own reference.
  bool Create(gpu::Texture2D* texture);
  // Loads an image file (path relative to the working directory).
  bool Load(const std::string& path, bool renderTarget, bool depthStencil, bool generateMips);
  void Release();

  gpu::ShaderResourceView* GetShaderResourceView() const { return shaderResourceView_.Get(); }
  gpu::RenderTargetView* GetRenderTargetView() const { return renderTargetView_.Get(); }
  gpu::DepthStencilView* GetDepthStencilView() const { return depthStencilView_.Get(); }
  const gpu::Texture2DDesc& GetDescription() const { return description_; }
  const std::string& GetPath() const { return path_; }
  // True when the texture was loaded from an image whose every alpha is 255.
  bool IsOpaque() const { return opaque_; }
  // For a texture loaded from an image and never drawn into: the smallest
  // rectangle (left, top, right, bottom, in texels of level 0) holding every
  // texel whose alpha is not 0, all zero when there is none. Null for any
  // other texture.
  const gpu::Rect* VisibleTexels() const {
    const bool drawnInto = (description_.bindFlags & (gpu::Bind::RenderTarget | gpu::Bind::DepthStencil)) != 0;
    return path_.empty() || drawnInto ? nullptr : &visibleTexels_;
  }

 private:
  bool AdoptViews(gpu::Texture2D* texture);

  gpu::Ref<gpu::ShaderResourceView> shaderResourceView_;
  gpu::Ref<gpu::RenderTargetView> renderTargetView_;
  gpu::Ref<gpu::DepthStencilView> depthStencilView_;
  gpu::Texture2DDesc description_{};
  std::string path_;
  bool opaque_ = false;
  gpu::Rect visibleTexels_{};
};

// Creates the views a texture's bind flags allow into the given slots (each
// may be null). Views made before a failure stay in their slots.
bool CreateTextureViews(gpu::Texture2D* texture, gpu::Ref<gpu::ShaderResourceView>* srvOut,
                        gpu::Ref<gpu::RenderTargetView>* rtvOut, gpu::Ref<gpu::DepthStencilView>* dsvOut);

// Reads an image file into a new texture; null when it cannot be read.
// allOpaque, when given, is set to whether every texel's alpha is 255;
// visibleTexels to the smallest rectangle holding every texel whose alpha
// is not 0 (all zero when there is none).
gpu::Ref<gpu::Texture2D> LoadTextureFile(const std::string& path, uint32_t bindFlags, bool generateMips,
                                         gpu::Usage usage, uint32_t cpuAccessFlags, uint32_t miscFlags,
                                         bool* allOpaque = nullptr, gpu::Rect* visibleTexels = nullptr);
