// Image decoding: every PNG layout comes out as 8-bit RGBA; anything that is
// not an intact PNG (another format, damage, a file cut short, a side over
// the limit) fails at once and leaves the image empty. This runs under the
// sanitizers, so a read outside the file's bytes fails the test too.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/image/ImageFile.h"
#include "support/PngBytes.h"
#include "support/TestFiles.h"

namespace {

using testpng::Header;

// One PNG to build and the pixels it must decode to. The samples are the values before packing,
// one for each channel or palette index, in 16 bits so that the deepest format fits. The extra
// chunks carry a palette or transparency.
struct Layout {
  const char* name;
  Header header;
  std::vector<uint16_t> samples;
  std::vector<uint8_t> rgba;  // what the decoder must give
  std::vector<testpng::Chunk> chunks = {};
};

// Grey levels as RGBA: each level repeated, opaque.
std::vector<uint8_t> GreyRgba(const std::vector<uint8_t>& levels) {
  std::vector<uint8_t> rgba;
  for (uint8_t g : levels) rgba.insert(rgba.end(), {g, g, g, 255});
  return rgba;
}

// A width x height RGBA image whose every byte differs from its neighbours,
// so a pixel put in the wrong place by the interlace passes shows.
Layout Pattern(const char* name, uint32_t width, uint32_t height, bool interlaced) {
  Layout layout{name, {width, height, 8, testpng::kRgba, interlaced}, {}, {}};
  // 37 is odd, so the values run through all 256 bytes before repeating, and the first pixel is
  // 11, 48, 85, 122.
  for (uint32_t i = 0; i < width * height * 4; ++i) {
    layout.samples.push_back(static_cast<uint16_t>((i * 37 + 11) % 256));
    layout.rgba.push_back(static_cast<uint8_t>(layout.samples.back()));
  }
  return layout;
}

// Low depths scale to the full range, so a 4-bit 8 becomes 8 * 17 = 136; 16-bit values lose their
// low byte without rounding, so 0x12FF becomes 0x12. A 3 x 3 interlaced image leaves two passes
// without pixels, because the second starts at column 4 and the third at row 4.
std::vector<Layout> Layouts() {
  using namespace testpng;
  // Four RGB entries, the last being 9, 8, 7. With the two-entry tRNS list, index 0 gets alpha 0,
  // index 1 gets 100, and index 2, past the end of the list, is opaque.
  const std::vector<uint8_t> palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};
  return {
      {"RGBA 8-bit", {3, 2, 8, kRgba},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 0},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 0}},
      {"RGB 8-bit gains opaque alpha", {2, 1, 8, kRgb}, {10, 20, 30, 40, 50, 60}, {10, 20, 30, 255, 40, 50, 60, 255}},
      {"grey 8-bit", {3, 2, 8, kGrey}, {0, 100, 255, 7, 128, 200}, GreyRgba({0, 100, 255, 7, 128, 200})},
      {"grey 1-bit, rows padded", {3, 2, 1, kGrey}, {1, 0, 1, 0, 1, 1}, GreyRgba({255, 0, 255, 0, 255, 255})},
      {"grey 4-bit scales to the full range", {3, 1, 4, kGrey}, {15, 0, 8}, GreyRgba({255, 0, 136})},
      {"grey with alpha 8-bit", {2, 1, 8, kGreyAlpha}, {50, 128, 200, 0}, {50, 50, 50, 128, 200, 200, 200, 0}},
      {"grey 16-bit keeps the high byte", {2, 1, 16, kGrey}, {0x12FF, 0xFE01}, GreyRgba({0x12, 0xFE})},
      {"RGBA 16-bit keeps the high byte", {1, 1, 16, kRgba}, {0x12FF, 0x3400, 0xFFFF, 0x80FF},
       {0x12, 0x34, 0xFF, 0x80}},
      {"palette 8-bit with a shorter transparency list", {3, 1, 8, kPalette}, {0, 1, 2},
       {255, 0, 0, 0, 0, 255, 0, 100, 0, 0, 255, 255},
       {{"PLTE", palette}, {"tRNS", {0, 100}}}},
      {"palette 2-bit, opaque", {4, 1, 2, kPalette}, {3, 2, 1, 0},
       {9, 8, 7, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255},
       {{"PLTE", palette}}},
      {"grey 8-bit with a transparent level", {2, 1, 8, kGrey}, {40, 41}, {40, 40, 40, 0, 41, 41, 41, 255},
       {{"tRNS", {0, 40}}}},
      Pattern("interlaced RGBA 8-bit, all seven passes", 9, 9, true),
      Pattern("interlaced RGBA 8-bit, two passes empty", 3, 3, true),
      {"interlaced grey 1-bit", {3, 3, 1, kGrey, true}, {1, 0, 1, 0, 1, 0, 1, 1, 0},
       GreyRgba({255, 0, 255, 0, 255, 0, 255, 255, 0})},
      Pattern("8192 wide is still allowed", 8192, 1, false),
      Pattern("8192 tall is still allowed", 1, 8192, false),
  };
}

TEST(ImageFile, EveryPngLayoutDecodesToRgba8) {
  for (const Layout& c : Layouts()) {
    SCOPED_TRACE(c.name);
    // Scanlines packs the samples into rows at the header's bit depth, and Assemble puts the
    // chunks around them.
    const std::vector<uint8_t> png = testpng::Assemble(c.header, testpng::Scanlines(c.header, c.samples), c.chunks);
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImageMemory(png.data(), png.size(), image));
    EXPECT_EQ(image.width, c.header.width);
    EXPECT_EQ(image.height, c.header.height);
    EXPECT_EQ(image.rgba, c.rgba);
  }
}

// ---------------------------------------------------------------- Bad files

const Header kSmall{3, 2, 8, testpng::kRgba};

// 3 x 2 pixels of four channels take 24 samples, all 90. Most of the bad files are this one with a
// single thing changed, so it must itself decode, which AGoodFileLoadsFromDisk checks.
std::vector<uint8_t> GoodPng(const std::vector<testpng::Chunk>& chunks = {}) {
  return testpng::Assemble(kSmall, testpng::Scanlines(kSmall, std::vector<uint16_t>(24, 90)), chunks);
}

// Where the chunk of this type starts (its length field).
size_t ChunkAt(const std::vector<uint8_t>& png, const char* type) {
  // Chunks start after the 8-byte signature. Each is a 4-byte big-endian length, a 4-byte type,
  // the body and a 4-byte CRC, so the next one begins 12 + length further on. The condition keeps
  // the length and type within the file.
  for (size_t at = 8; at + 8 <= png.size();) {
    // The top byte is widened to unsigned first: as a plain int, a byte of 128 or more shifted by
    // 24 would reach the sign bit.
    const uint32_t length = (uint32_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
    at += 12 + length;
  }
  // The ASSERT macros cannot be used in a function that returns a value, so the failure is
  // recorded and 0 returned.
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// Flips one bit in the first CRC byte, which follows the 8 header bytes and the body. The body
// stays intact, so only a CRC check can reject the file.
std::vector<uint8_t> BadCrc(std::vector<uint8_t> png, const char* type) {
  const size_t at = ChunkAt(png, type);
  const uint32_t length = (uint32_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  png[at + 8 + length] ^= 0x01;
  return png;
}

// The same file with one byte of a chunk's body changed and its CRC made to
// match again, so only the body's own check can catch it.
std::vector<uint8_t> EditBody(std::vector<uint8_t> png, const char* type, size_t offset, uint8_t value) {
  // The offset counts from the start of the body and must be less than the chunk's length, or the
  // edit would land in the CRC or the next chunk.
  const size_t at = ChunkAt(png, type);
  const uint32_t length = (uint32_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  png[at + 8 + offset] = value;
  // A PNG CRC covers the type and the body but not the length field, hence the start at + 4 and
  // the 4 extra bytes. It is stored with the high byte first.
  const uint32_t crc = testpng::Crc32(&png[at + 4], 4 + length);
  for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

// Keep must not exceed the file's size, since resize would then add zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> png, size_t keep) {
  png.resize(keep);
  return png;
}

// An input that once broke the decoder, kept beside this file.
std::vector<uint8_t> FuzzInput(const char* name) {
  std::vector<uint8_t> bytes = testfiles::ReadFileBytes(testfiles::SourcePath("tests/platform/image/fuzz/") + name);
  // An empty file also fails to decode, so without this check a missing input would let its case
  // pass untested.
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

// A full, valid image one pixel over the limit: the refusal must come from
// the header, since every other byte is in order.
std::vector<uint8_t> OverTheLimit(uint32_t width, uint32_t height) {
  const Header h{width, height, 8, testpng::kGrey};
  return testpng::Assemble(h, testpng::Scanlines(h, std::vector<uint16_t>(size_t{width} * height, 3)));
}

struct BadFile {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Builds one broken input per row; the name says what is wrong and appears in the trace when a
// case fails.
std::vector<BadFile> BadFiles() {
  const std::vector<uint8_t> good = GoodPng();
  const size_t idat = ChunkAt(good, "IDAT");
  std::vector<uint8_t> shifted = good;
  shifted.insert(shifted.begin(), 0);
  // A row is one filter byte and 3 * 4 bytes of pixels, 13 in all, so half of the 26 bytes is
  // exactly the first row.
  std::vector<uint8_t> oneRow = testpng::Scanlines(kSmall, std::vector<uint16_t>(24, 90));
  oneRow.resize(oneRow.size() / 2);
  // Cutting at 20 leaves 4 of IHDR's 13 body bytes, and cutting 12 from the end drops the whole
  // empty IEND. Byte 2 of IDAT follows the two-byte zlib header; 0x07 marks a final block of type
  // 3, which deflate does not define. Byte 3 of IHDR is the low byte of the width, so clearing it
  // turns 3 into 0.
  return {
      {"Radiance HDR with a zero run length", FuzzInput("hdr-rle-hang.bin")},
      {"JPEG with Huffman counts past 256", FuzzInput("jpeg-huffman-overflow.bin")},
      {"JPEG using an undefined Huffman table", FuzzInput("jpeg-uninitialised-tables.bin")},
      {"PNG cut after an empty first IDAT", FuzzInput("png-empty-idat.bin")},
      {"PNM header number past int", FuzzInput("pnm-header-int-overflow.bin")},
      {"16-bit PNM of 8192 a side without pixels", FuzzInput("pnm16-8192-segv.bin")},
      {"16-bit PGM", FuzzInput("pnm16-heap-overread.bin")},
      {"four-channel PSD", FuzzInput("psd-float-cast.bin")},
      {"empty", {}},
      {"the signature alone", Cut(good, 8)},
      {"a PNG after one stray byte", shifted},
      {"IHDR fails its CRC", BadCrc(good, "IHDR")},
      {"IDAT fails its CRC", BadCrc(good, "IDAT")},
      {"IEND fails its CRC", BadCrc(good, "IEND")},
      {"an ancillary chunk fails its CRC", BadCrc(GoodPng({{"tEXt", {'a', 0, 'b'}}}), "tEXt")},
      {"ends inside IHDR", Cut(good, 20)},
      {"ends inside IDAT", Cut(good, idat + 20)},
      {"ends before IEND", Cut(good, good.size() - 12)},
      {"invalid deflate block", EditBody(good, "IDAT", 2, 0x07)},
      {"pixel data for one row of two", testpng::Assemble(kSmall, oneRow)},
      {"zero width", EditBody(good, "IHDR", 3, 0)},
      {"8193 wide", OverTheLimit(8193, 1)},
      {"8193 tall", OverTheLimit(1, 8193)},
  };
}

// An image that already holds a pixel. Starting from an empty one, a decoder that failed without
// clearing its output would go unnoticed.
platform::Image Stale() {
  platform::Image image;
  image.width = image.height = 1;
  image.rgba = {1, 2, 3, 4};
  return image;
}

void ExpectEmpty(const platform::Image& image) {
  EXPECT_EQ(image.width, 0u);
  EXPECT_EQ(image.height, 0u);
  EXPECT_TRUE(image.rgba.empty());
}

// Each input goes through both entry points, from memory and from disk, which must agree on
// failing and on emptying the image. The same path is overwritten for each case.
TEST(ImageFile, BadFilesFailAndLeaveTheImageEmpty) {
  testfiles::TempFolder folder("image");
  for (const BadFile& c : BadFiles()) {
    SCOPED_TRACE(c.name);
    platform::Image fromMemory = Stale();
    EXPECT_FALSE(platform::DecodeImageMemory(c.bytes.data(), c.bytes.size(), fromMemory));
    ExpectEmpty(fromMemory);

    const std::string path = folder / "bad.png";
    ASSERT_TRUE(testfiles::WriteFileBytes(path, c.bytes));
    platform::Image fromFile = Stale();
    EXPECT_FALSE(platform::DecodeImageFile(path, fromFile));
    ExpectEmpty(fromFile);
  }
}

TEST(ImageFile, AFileThatCannotBeReadFails) {
  testfiles::TempFolder folder("image");
  // The second path is the folder itself, which exists but has no bytes to read as a file.
  for (const std::string& path : {folder / "absent.png", folder.Path().string()}) {
    SCOPED_TRACE(path);
    platform::Image image = Stale();
    EXPECT_FALSE(platform::DecodeImageFile(path, image));
    ExpectEmpty(image);
  }
  platform::Image image = Stale();
  // The size is not zero here, so the null pointer itself has to be noticed.
  EXPECT_FALSE(platform::DecodeImageMemory(nullptr, 16, image));
  ExpectEmpty(image);
}

TEST(ImageFile, AGoodFileLoadsFromDisk) {
  testfiles::TempFolder folder("image");
  const std::string path = folder / "good.png";
  ASSERT_TRUE(testfiles::WriteFileBytes(path, GoodPng()));
  platform::Image image;
  ASSERT_TRUE(platform::DecodeImageFile(path, image));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  // The source is RGBA, so alpha is 90 like the other channels and not forced to opaque.
  EXPECT_EQ(image.rgba, std::vector<uint8_t>(24, 90));
}

}  // namespace
