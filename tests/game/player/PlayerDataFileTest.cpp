// The record and id readings over bytes in memory: each stops at the end of
// the bytes it was given (the buffers here are exactly their text, with no
// terminator for a reading to run into).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/player/PlayerDataFile.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

TEST(PlayerDataFile, DecimalIdsAreReadFromExactlyTheBytesGiven) {
  struct Case {
    std::string text;
    bool accepted;
    int32_t value;
  };
  const Case cases[] = {
      {"7", true, 7},
      {" \t\n-12x", true, -12},
      {"+0042\n", true, 42},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"000000000000000000000000000009", true, 9},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"x1", false, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = Bytes(c.text);
    int32_t value = 12345;
    EXPECT_EQ(ParseDecimalInt(bytes.data(), bytes.size(), value), c.accepted) << '"' << c.text << '"';
    EXPECT_EQ(value, c.accepted ? c.value : 12345) << '"' << c.text << '"';
  }
  // The digits after the given size are not part of the number.
  const std::vector<uint8_t> longer = Bytes("1234");
  int32_t value = 0;
  ASSERT_TRUE(ParseDecimalInt(longer.data(), 2, value));
  EXPECT_EQ(value, 12);
}

TEST(PlayerDataFile, RecordsNeedEveryFloatInTheBytesGiven) {
  const float values[6] = {0.5f, 1.0f, -2.0f, 3.0f, 4.0f, 5.0f};
  std::vector<uint8_t> bytes(sizeof values);
  std::memcpy(bytes.data(), values, sizeof values);  // the test machine is little-endian, like the records
  float out[6] = {};
  EXPECT_FALSE(ParseRecordFloats(bytes.data(), bytes.size() - 1, out, 6)) << "one byte short";
  EXPECT_EQ(out[0], 0.0f) << "a failed reading writes nothing";
  ASSERT_TRUE(ParseRecordFloats(bytes.data(), bytes.size(), out, 6));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], values[i]);
  EXPECT_TRUE(ParseRecordFloats(bytes.data(), bytes.size(), out, 2)) << "bytes after the record are ignored";
}
