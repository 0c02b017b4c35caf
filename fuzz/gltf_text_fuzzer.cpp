// Text glTF documents through the whole import.
#include <cstddef>
#include <cstdint>

#include "GltfNoFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FwParseGLTFModel(data, size, false, "", fuzz::NoExternalFiles());
  return 0;
}
