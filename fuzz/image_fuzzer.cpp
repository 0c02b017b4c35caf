// Image files through the decoder and its size guard. A decoded image must
// be exactly as large as it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/image/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Image image;
  if (platform::DecodeImageMemory(data, size, image)) {
    if (image.width == 0 || image.height == 0 || image.width > platform::kMaxImageSide ||
        image.height > platform::kMaxImageSide || image.rgba.size() != size_t{image.width} * image.height * 4)
      std::abort();
  } else if (!image.rgba.empty() || image.width != 0 || image.height != 0) {
    std::abort();
  }
  return 0;
}
