// Text conversion. The game's texts are UTF-8 on this platform; the code
// pages the original platform used (932, Shift-JIS, and 65001, UTF-8) are
// converted to UTF-16 through iconv.
//
// Promises: MultiByteToUtf16 returns the UTF-16 units of the text, or an
// empty string for an empty text, an unknown code page or bytes that are not
// valid in that code page.
#pragma once
#include <string>

namespace platform {

std::u16string MultiByteToUtf16(const std::string& text, unsigned codePage);

}  // namespace platform
