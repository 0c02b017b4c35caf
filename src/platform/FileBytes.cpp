/*
 * Measures the file first, so an oversized one is refused before memory is set aside for it.
 */
#include "platform/FileBytes.h"

#include <filesystem>
#include <fstream>

namespace platform {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::uintmax_t maxBytes) {
  out.clear();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > maxBytes) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.resize(static_cast<size_t>(size));
  // A file that shrank after it was measured gives a short read, which counts as failure.
  if (size != 0 && !file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace platform
