// The glTF harnesses' view of external files: none exist. A document's
// buffers and images must be inline (data uris or the .glb's own chunk);
// every other uri reads as a missing file, so no input reaches the disk.
#pragma once
#include "framework/model/FwGLTFModel.h"

namespace fuzz {

inline const FwGLTFFiles& NoExternalFiles() {
  static const FwGLTFFiles files{[](const std::string&) { return false; },
                                 [](const std::string&, std::vector<uint8_t>&) { return false; }};
  return files;
}

}  // namespace fuzz
