/*
 * Turns small data files into numbers in two layers: the Read functions fetch the bytes and the
 * Parse functions check and decode them. On failure they return false and leave the caller's
 * output as it was. RecordFloatToInt is the separate last step for whole numbers stored as floats.
 */
#include "game/player/PlayerDataFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/FileBytes.h"

namespace {

struct FileCloser {
  // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kMaxRecordFloats = 64;

FileHandle OpenForReading(const std::string& path) { return FileHandle(std::fopen(path.c_str(), "rb")); }

// The records are little-endian whatever the machine, so the bytes are put
// together explicitly rather than copied.
float LittleEndianFloat(const unsigned char* bytes) {
  // Bytes 00 00 80 3F give 0x3F800000, which is 1.0f. Widening before the shift keeps a high top
  // byte out of signed overflow.
  const uint32_t bits = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                        (uint32_t(bytes[3]) << 24);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseRecordFloats(const uint8_t* bytes, std::size_t size, float* out, std::size_t count) {
  // Dividing size, rather than multiplying count, cannot overflow, and both checks come before the
  // first write to out.
  if (count > kMaxRecordFloats || size / 4 < count) return false;
  for (std::size_t i = 0; i < count; ++i) out[i] = LittleEndianFloat(bytes + 4 * i);
  return true;
}

bool ReadRecordFloats(const std::string& path, float* out, std::size_t count) {
  FileHandle file = OpenForReading(path);
  if (!file) return false;
  // Must precede fread, since count decides how much goes into the fixed stack buffer.
  if (count > kMaxRecordFloats) return false;
  unsigned char bytes[kMaxRecordFloats * 4];
  const std::size_t read = std::fread(bytes, 4, count, file.get());
  return ParseRecordFloats(bytes, read * 4, out, count);
}

bool ParseDecimalInt(const uint8_t* bytes, std::size_t size, int32_t& out) {
  std::size_t at = 0;
  auto next = [&] { return at < size ? int(bytes[at++]) : EOF; };
  int c = next();
  while (IsSpace(c)) c = next();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next();
  }
  if (!IsDigit(c)) return false;
  int64_t magnitude = 0;
  for (; IsDigit(c); c = next()) {
    magnitude = magnitude * 10 + (c - '0');
    // The limit allows 2147483648 so that "-2147483648" parses; without a minus sign the later
    // check refuses it. Testing after each digit keeps the 64-bit magnitude from overflowing on
    // long input.
    if (magnitude > int64_t(INT32_MAX) + 1) return false;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return false;
  out = int32_t(value);
  return true;
}

bool ReadDecimalInt(const std::string& path, int32_t& out) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileBytes(path, bytes, std::numeric_limits<std::uintmax_t>::max())) return false;
  return ParseDecimalInt(bytes.data(), bytes.size(), out);
}

int32_t RecordFloatToInt(float value) {
  if (std::isnan(value)) return 0;
  // INT32_MAX has no exact float, so the bound is 2^31 itself; the next lower float, 2147483520,
  // still converts.
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return int32_t(value);
}
