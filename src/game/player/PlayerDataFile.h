// Readers for the player's animation data files: small binary records of
// little-endian floats and one-number text files, all named ".txt".
//
// Promises:
// - ReadRecordFloats reads the first count floats (4 bytes each,
//   little-endian IEEE-754) of the file; it fails, leaving out untouched, when
//   the file cannot be opened or is shorter than count floats. Bytes after
//   them are never read.
// - ReadDecimalInt reads one decimal integer as "%d" does (leading white
//   space, an optional sign, digits); it fails on a missing file, on text that
//   does not start with a number and on a number outside 32 bits.
// - RecordFloatToInt truncates toward zero, as the records store their whole
//   numbers as floats; values outside 32 bits saturate and NaN gives 0, so a
//   damaged record never reaches an undefined conversion.
// - ParseRecordFloats and ParseDecimalInt are the same readings over bytes
//   already in memory (the file readers are a read followed by them).
// Stateless functions; each call opens and closes its file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

bool ReadRecordFloats(const std::string& path, float* out, std::size_t count);
bool ReadDecimalInt(const std::string& path, int32_t& out);
int32_t RecordFloatToInt(float value);
bool ParseRecordFloats(const uint8_t* bytes, std::size_t size, float* out, std::size_t count);
bool ParseDecimalInt(const uint8_t* bytes, std::size_t size, int32_t& out);
