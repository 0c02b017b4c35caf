#include "platform/image/ImageFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <limits>

#include "platform/FileBytes.h"

namespace platform {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kRgbaBytes = 4;

// The bytes libpng pulls from. Asking for more than is left is an error, so a
// file that ends early fails instead of decoding the part that is there.
struct ByteSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadFromSource(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "file ends early");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

// A failure is an empty image, not a message: jump straight back to the
// setjmp in ReadPng. Warnings (an unknown ancillary chunk) change nothing.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Asks libpng to turn whatever the file holds into 8-bit RGBA.
void RequestRgba8(png_structp png, png_infop info) {
  const int colour = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
}

// Every libpng call that can fail runs here, and libpng reports a failure by
// longjmp back to this function's setjmp. So that the jump skips no
// destructor, nothing with one lives in this frame or in the callbacks the
// jump leaves: `out` and `rows` belong to the caller, and the locals are
// plain integers, never read after a jump.
bool ReadPng(png_structp png, png_infop info, Image& out, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  RequestRgba8(png, info);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * kRgbaBytes) return false;

  out.rgba.resize(size_t{width} * height * kRgbaBytes);
  rows.resize(height);
  for (uint32_t y = 0; y < height; ++y) rows[y] = out.rgba.data() + size_t{y} * width * kRgbaBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);  // the chunks after the pixels, through IEND
  out.width = width;
  out.height = height;
  return true;
}

// Owns libpng's read state for one decode.
class PngReader {
 public:
  PngReader() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnPngError, &OnPngWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool Read(const uint8_t* data, size_t size, Image& out) {
    if (!png_ || !info_) return false;
    ByteSource source{data, size, sizeof kPngSignature};
    png_set_read_fn(png_, &source, &ReadFromSource);
    png_set_sig_bytes(png_, sizeof kPngSignature);
    // A damaged chunk of any kind fails the load rather than being skipped.
    png_set_crc_action(png_, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    std::vector<png_bytep> rows;
    return ReadPng(png_, info_, out, rows);
  }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

bool DecodeImageMemory(const uint8_t* data, size_t size, Image& out) {
  out = Image{};
  // Only PNG reaches a decoder; the signature is checked here, not sniffed.
  if (!data || size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0)
    return false;
  PngReader reader;
  if (reader.Read(data, size, out)) return true;
  out = Image{};
  return false;
}

bool DecodeImageFile(const std::string& path, Image& out) {
  out = Image{};
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes, std::numeric_limits<size_t>::max())) return false;
  return DecodeImageMemory(bytes.data(), bytes.size(), out);
}

}  // namespace platform
