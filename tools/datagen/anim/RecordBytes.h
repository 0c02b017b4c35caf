// The bytes of an animation record: its float fields one after another,
// each little-endian whatever the machine, as the game reads them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace anim {

inline void AppendLittleEndian(std::vector<uint8_t>& bytes, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

template <std::size_t N>
std::vector<uint8_t> RecordBytes(const float (&fields)[N]) {
  std::vector<uint8_t> bytes;
  for (float v : fields) AppendLittleEndian(bytes, v);
  return bytes;
}

}  // namespace anim
