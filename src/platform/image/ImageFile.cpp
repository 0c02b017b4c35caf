#include "platform/image/ImageFile.h"

#include <stb_image.h>

#include <fstream>
#include <limits>

namespace platform {

bool DecodeImageMemory(const uint8_t* data, size_t size, Image& out) {
  out = Image{};
  if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  const int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
  if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxImageSide ||
      static_cast<uint32_t>(height) > kMaxImageSide)
    return false;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return false;
  out.width = static_cast<uint32_t>(width);
  out.height = static_cast<uint32_t>(height);
  out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

bool DecodeImageFile(const std::string& path, Image& out) {
  out = Image{};
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size <= 0) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  return DecodeImageMemory(bytes.data(), bytes.size(), out);
}

}  // namespace platform
