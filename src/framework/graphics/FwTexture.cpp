/*
 * Makes the shader, render-target and depth views of a 2D texture and keeps them in an FwTexture.
 * Create and Load first call Release, then pass a texture to AdoptViews, which runs
 * CreateTextureViews on the object's own slots and copies the description. The device comes from
 * the FwDirect3D singleton, so a texture can be made only after its Init. Load alone also records
 * a path, the opacity and the visible rectangle.
 */
#include "framework/graphics/FwTexture.h"

#include "framework/graphics/FwDirect3D.h"

namespace {

// A depth texture that shaders also read has a typeless format, because its two views interpret
// the same texels differently: R24G8_Typeless is read as R24_UNorm_X8_Typeless here and bound for
// depth as D24_UNorm_S8_UInt by DepthViewFormat. Both switches cover the same three formats and
// have to stay in step; any other format gives Unknown.
gpu::Format ShaderViewFormat(gpu::Format format, bool depthTexture) {
  if (!depthTexture) return format;
  switch (format) {
    case gpu::Format::R32_Typeless: return gpu::Format::R32_Float;
    case gpu::Format::R24G8_Typeless: return gpu::Format::R24_UNorm_X8_Typeless;
    case gpu::Format::R16_Typeless: return gpu::Format::R16_UNorm;
    default: return gpu::Format::Unknown;
  }
}

gpu::Format DepthViewFormat(gpu::Format format) {
  switch (format) {
    case gpu::Format::R32_Typeless: return gpu::Format::D32_Float;
    case gpu::Format::R24G8_Typeless: return gpu::Format::D24_UNorm_S8_UInt;
    case gpu::Format::R16_Typeless: return gpu::Format::D16_UNorm;
    default: return gpu::Format::Unknown;
  }
}

gpu::ViewDimension ArrayDimension(uint32_t arraySize) {
  return arraySize == 1 ? gpu::ViewDimension::Texture2D : gpu::ViewDimension::Texture2DArray;
}

}  // namespace

// A view needs both its bind flag and a slot; a missing one is skipped without failing, so true
// can also mean that no view was made.
bool CreateTextureViews(gpu::Texture2D* texture, gpu::Ref<gpu::ShaderResourceView>* srvOut,
                        gpu::Ref<gpu::RenderTargetView>* rtvOut, gpu::Ref<gpu::DepthStencilView>* dsvOut) {
  gpu::Device* device = FwDirect3D::GetInstance().GetDevice();
  if (!texture || !device) return false;
  const gpu::Texture2DDesc& d = texture->GetDesc();
  const uint32_t arraySize = d.arraySize;

  if (rtvOut && (d.bindFlags & gpu::Bind::RenderTarget)) {
    gpu::RenderTargetViewDesc desc;
    desc.format = d.format;
    desc.dimension = ArrayDimension(arraySize);
    desc.arraySize = arraySize;
    *rtvOut = device->CreateRenderTargetView(texture, &desc);
    if (!*rtvOut) return false;
  }
  if (srvOut && (d.bindFlags & gpu::Bind::ShaderResource)) {
    gpu::ShaderResourceViewDesc desc;
    desc.format = ShaderViewFormat(d.format, (d.bindFlags & gpu::Bind::DepthStencil) != 0);
    desc.mipLevels = d.mipLevels;
    desc.arraySize = arraySize;
    // An array of six with the TextureCube flag is viewed as a cube, without it as an array; a
    // single slice is plain 2D whatever the flag.
    desc.dimension = arraySize == 1 ? gpu::ViewDimension::Texture2D
                     : (d.miscFlags & gpu::Misc::TextureCube) ? gpu::ViewDimension::TextureCube
                                                               : gpu::ViewDimension::Texture2DArray;
    *srvOut = device->CreateShaderResourceView(texture, &desc);
    if (!*srvOut) return false;
  }
  if (dsvOut && (d.bindFlags & gpu::Bind::DepthStencil)) {
    gpu::DepthStencilViewDesc desc;
    desc.format = DepthViewFormat(d.format);
    desc.dimension = ArrayDimension(arraySize);
    desc.arraySize = arraySize;
    *dsvOut = device->CreateDepthStencilView(texture, &desc);
    if (!*dsvOut) return false;
  }
  return true;
}

bool FwTexture::AdoptViews(gpu::Texture2D* texture) {
  if (!CreateTextureViews(texture, &shaderResourceView_, &renderTargetView_, &depthStencilView_)) {
    // Some slots may already be filled when a later view fails, so all are dropped together.
    Release();
    return false;
  }
  // Taken from the texture, not from the request: LoadTextureFile asks for 0 levels to get a full
  // chain, and the texture reports the real count.
  description_ = texture->GetDesc();
  return true;
}

bool FwTexture::Create(const gpu::Texture2DDesc& description, const gpu::SubresourceData* initialData) {
  Release();
  gpu::Device* device = FwDirect3D::GetInstance().GetDevice();
  if (!device) return false;
  gpu::Ref<gpu::Texture2D> texture = device->CreateTexture2D(description, initialData);
  if (!texture) return false;
  return AdoptViews(texture.Get());
}

bool FwTexture::Create(uint32_t width, uint32_t height, gpu::Format format, uint32_t arraySize,
                       const gpu::SubresourceData* initialData) {
  gpu::Texture2DDesc description;
  description.width = width;
  description.height = height;
  description.mipLevels = 1;
  description.arraySize = arraySize;
  description.format = format;
  description.usage = gpu::Usage::Default;
  description.bindFlags = gpu::Bind::ShaderResource;
  return Create(description, initialData);
}

bool FwTexture::Create(gpu::Texture2D* texture) {
  Release();
  if (!texture) return false;
  return AdoptViews(texture);
}

bool FwTexture::Load(const std::string& path, bool renderTarget, bool depthStencil, bool generateMips) {
  Release();
  if (path.empty()) return false;
  uint32_t bindFlags = gpu::Bind::ShaderResource;
  if (renderTarget) bindFlags |= gpu::Bind::RenderTarget;
  if (depthStencil) bindFlags |= gpu::Bind::DepthStencil;
  bool opaque = false;
  gpu::Rect visible{};
  gpu::Ref<gpu::Texture2D> texture =
      LoadTextureFile(path, bindFlags, generateMips, gpu::Usage::Default, 0, 0, &opaque, &visible);
  if (!texture || !AdoptViews(texture.Get())) return false;
  // AdoptViews calls Release on failure, which clears these three fields, so they are set only
  // after it succeeds. A non-empty path_ is also what lets VisibleTexels return the rectangle.
  path_ = path;
  opaque_ = opaque;
  visibleTexels_ = visible;
  return true;
}

void FwTexture::Release() {
  shaderResourceView_.Reset();
  renderTargetView_.Reset();
  depthStencilView_.Reset();
  path_.clear();
  opaque_ = false;
  visibleTexels_ = {};
}
