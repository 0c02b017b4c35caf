// Image files into GPU textures.
#include "framework/graphics/FwDirect3D.h"
#include "framework/graphics/FwTexture.h"
#include "platform/image/ImageFile.h"

#include <vector>

namespace {

bool EveryAlphaIs255(const std::vector<uint8_t>& rgba) {
  for (size_t at = 3; at < rgba.size(); at += 4)
    if (rgba[at] != 255) return false;
  return true;
}

}  // namespace

gpu::Ref<gpu::Texture2D> LoadTextureFile(const std::string& path, uint32_t bindFlags, bool generateMips,
                                         gpu::Usage usage, uint32_t cpuAccessFlags, uint32_t miscFlags,
                                         bool* allOpaque) {
  gpu::Device* device = FwDirect3D::GetInstance().GetDevice();
  if (!device) return nullptr;
  platform::Image image;
  if (!platform::DecodeImageFile(path, image)) return nullptr;
  if (allOpaque) *allOpaque = EveryAlphaIs255(image.rgba);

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
