/*
 * Converts text of a known code page to UTF-16 in one iconv call, all or nothing.
 */
#include "platform/Text.h"

#include <iconv.h>

#include <vector>

namespace platform {

namespace {
const char* IconvName(unsigned codePage) {
  switch (codePage) {
    case 932: return "CP932";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}
}  // namespace

std::u16string MultiByteToUtf16(const std::string& text, unsigned codePage) {
  const char* from = IconvName(codePage);
  if (text.empty() || !from) return {};
  iconv_t cd = iconv_open("UTF-16LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::vector<char> in(text.begin(), text.end());
  // Four output bytes per input byte is ample: a single-byte character needs two, and longer ones
  // need fewer per input byte.
  std::vector<char> out(text.size() * 4 + 4);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return {};
  const size_t units = (out.size() - outLeft) / 2;
  std::u16string wide(units, u'\0');
  // Joins the bytes low first whatever the machine's order: 0x42, 0x30 becomes 0x3042.
  for (size_t i = 0; i < units; ++i)
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                    (static_cast<unsigned char>(out[2 * i + 1]) << 8));
  return wide;
}

}  // namespace platform
