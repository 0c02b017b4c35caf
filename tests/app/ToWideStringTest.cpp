#include <gtest/gtest.h>

#include "app/ToWideString.h"

namespace {

TEST(ToWideString, ConvertsShiftJisAndUtf8AndGivesEmptyOnFailure) {
  // "エラー" in Shift-JIS and in UTF-8.
  const std::string shiftJis = "\x83\x47\x83\x89\x81\x5B";
  const std::u16string expected = u"エラー";
  EXPECT_EQ(ToWideString(shiftJis, 932), expected);
  EXPECT_EQ(ToWideString("エラー", 65001), expected);
  EXPECT_EQ(ToWideString("Data/SoundData/walk2.wav", 932), u"Data/SoundData/walk2.wav");
  EXPECT_EQ(ToWideString("", 932), u"");
  EXPECT_EQ(ToWideString("\x83", 932), u"");  // a lead byte with nothing after it
  EXPECT_EQ(ToWideString("abc", 12345), u"");  // an unknown code page
}

}  // namespace
