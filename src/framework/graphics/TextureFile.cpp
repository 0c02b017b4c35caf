// Image files into GPU textures.
#include "framework/graphics/FwDirect3D.h"
#include "framework/graphics/FwTexture.h"
#include "platform/image/ImageFile.h"

#include <algorithm>
#include <vector>

namespace {

bool EveryAlphaIs255(const std::vector<uint8_t>& rgba) {
  for (size_t at = 3; at < rgba.size(); at += 4)
    if (rgba[at] != 255) return false;
  return true;
}

// The smallest rectangle holding every texel whose alpha is not 0; empty
// (all zero) when there is none.
gpu::Rect VisibleTexels(const platform::Image& image) {
  gpu::Rect box{static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), 0, 0};
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
      box.left = std::min(box.left, static_cast<int32_t>(x));
      box.top = std::min(box.top, static_cast<int32_t>(y));
      box.right = std::max(box.right, static_cast<int32_t>(x) + 1);
      box.bottom = std::max(box.bottom, static_cast<int32_t>(y) + 1);
    }
  return box.right > box.left ? box : gpu::Rect{};
}

}  // namespace

gpu::Ref<gpu::Texture2D> LoadTextureFile(const std::string& path, uint32_t bindFlags, bool generateMips,
                                         gpu::Usage usage, uint32_t cpuAccessFlags, uint32_t miscFlags,
                                         bool* allOpaque, gpu::Rect* visibleTexels) {
  gpu::Device* device = FwDirect3D::GetInstance().GetDevice();
  if (!device) return nullptr;
  platform::Image image;
  if (!platform::DecodeImageFile(path, image)) return nullptr;
  const bool opaque = EveryAlphaIs255(image.rgba);
  if (allOpaque) *allOpaque = opaque;
  // Every texel of an opaque image shows: no second pass over it.
  if (visibleTexels)
    *visibleTexels = opaque && image.width > 0 && image.height > 0 ? gpu::Rect{0, 0, static_cast<int32_t>(image.width),
                                                            static_cast<int32_t>(image.height)}
                            : VisibleTexels(image);

  gpu::Texture2DDesc desc;
  desc.width = image.width;
  desc.height = image.height;
  // A generated chain needs every level allocated up front; its levels are
  // filled from level 0 once the texture exists.
  desc.mipLevels = generateMips ? 0 : 1;
  desc.arraySize = 1;
  desc.format = gpu::Format::R8G8B8A8_UNorm;
  desc.usage = usage;
  desc.bindFlags = bindFlags;
  desc.cpuAccessFlags = cpuAccessFlags;
  desc.miscFlags = miscFlags;

  std::vector<gpu::SubresourceData> levels(32);
  levels[0] = {image.rgba.data(), image.width * 4, 0};
  gpu::Ref<gpu::Texture2D> texture = device->CreateTexture2D(desc, levels.data());
  if (texture && generateMips && texture->GetDesc().mipLevels > 1) {
    gpu::Ref<gpu::ShaderResourceView> view = device->CreateShaderResourceView(texture.Get(), nullptr);
    device->GetImmediateContext()->GenerateMips(view.Get());
  }
  return texture;
}
