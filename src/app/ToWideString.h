// Multibyte text in the given code page (932 Shift-JIS, or 65001 UTF-8) to
// UTF-16. An empty text, or one that cannot be converted, gives an empty
// string. This platform's own calls take UTF-8, so the game needs it only
// where a caller wants UTF-16 explicitly.
#pragma once
#include <string>

std::u16string ToWideString(const std::string& text, unsigned codePage);
