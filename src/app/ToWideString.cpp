/*
 * Hands the text straight to the platform layer's converter.
 */
#include "app/ToWideString.h"

#include "platform/Text.h"

std::u16string ToWideString(const std::string& text, unsigned codePage) {
  return platform::MultiByteToUtf16(text, codePage);
}
