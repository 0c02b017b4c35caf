// Whole files into memory, for the loaders of outside input.
//
// Promises: ReadFileBytes reads a regular file into `out` with one read into
// one buffer of exactly the file's size. It fails (and leaves `out` empty)
// for a missing or unreadable file, anything that is not a regular file (a
// folder reports a size of 2^63 to a plain stream), and a file larger than
// `maxBytes`, which keeps a bad path from turning into a huge allocation.
// An empty file reads as success with no bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::uintmax_t maxBytes);

}  // namespace platform
