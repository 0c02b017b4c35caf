// Step id files: decimal text read as one 32-bit number. Whatever is
// accepted must be what the text's leading number says.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/player/PlayerDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t value = 0;
  if (!ParseDecimalInt(data, size, value)) return 0;
  // An independent reading: skip the white space, then strtoll over a
  // terminated copy of the sign and digits.
  size_t at = 0;
  while (at < size && std::isspace(data[at]) && data[at] != 0) ++at;
  std::string number;
  if (at < size && (data[at] == '+' || data[at] == '-')) number += static_cast<char>(data[at++]);
  while (at < size && std::isdigit(data[at])) number += static_cast<char>(data[at++]);
  if (std::strtoll(number.c_str(), nullptr, 10) != value) std::abort();
  return 0;
}
