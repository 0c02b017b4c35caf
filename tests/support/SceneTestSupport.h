// Shared pieces of the picture and scene tests: a small PNG writer (stored
// deflate, so no compressor is needed), a GPU fixture with the shaders
// started, and helpers for textures made in memory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/graphics/FwTexture.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "platform/Input.h"
#include "support/ShaderDeviceFixture.h"
#include "support/TestFiles.h"

namespace scenetest {

using Rgba = std::array<uint8_t, 4>;

inline uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutBigEndian(out, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// An RGBA8 PNG of the given pixels (rows top first). `declaredWidth`, when
// set, goes into the header instead of the real width, for refusal tests.
inline std::vector<uint8_t> EncodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba,
                                      uint32_t declaredWidth = 0) {
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
  }
  std::vector<uint8_t> zlib = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    zlib.push_back(at + length >= raw.size() ? 1 : 0);
    zlib.push_back(static_cast<uint8_t>(length));
    zlib.push_back(static_cast<uint8_t>(length >> 8));
    zlib.push_back(static_cast<uint8_t>(~length));
    zlib.push_back(static_cast<uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
    if (raw.empty()) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, declaredWidth ? declaredWidth : width);
  PutBigEndian(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return testfiles::WriteFileBytes(path, bytes);
}

// Pixels of a texture from a list of texels, rows top first.
inline std::vector<uint8_t> Texels(const std::vector<Rgba>& texels) {
  std::vector<uint8_t> bytes;
  for (const Rgba& t : texels) bytes.insert(bytes.end(), t.begin(), t.end());
  return bytes;
}

// A folder of its own per test, removed afterwards.
using TempFolder = testfiles::TempFolder;

// The shader device with helpers for sprites, effects and textures.
class ShaderFixture : public ShaderDeviceFixture {
 protected:
  static FwSpriteShader& Sprite() { return FwShaderManager::GetInstance().GetSpriteShader(); }
  static FwEffectShader& Effect() { return FwShaderManager::GetInstance().GetEffectShader(); }

  // A texture made in memory, width x height texels, rows top first.
  static std::unique_ptr<FwTexture> MakeTexture(uint32_t width, uint32_t height, const std::vector<Rgba>& texels) {
    auto texture = std::make_unique<FwTexture>();
    const std::vector<uint8_t> bytes = Texels(texels);
    gpu::SubresourceData data{bytes.data(), width * 4, 0};
    EXPECT_TRUE(texture->Create(width, height, gpu::Format::R8G8B8A8_UNorm, 1, &data));
    return texture;
  }

  // Opaque blending, so a discarded pixel and a transparent one differ.
  void UseOpaqueBlending() {
    opaque_ = FwDirect3D::GetInstance().CreateBlendState(0);
    Context()->OMSetBlendState(opaque_.Get(), nullptr, 0xffffffffu);
  }

  static bool Near(const uint8_t* pixel, Rgba expected, int tolerance = 2) {
    for (int c = 0; c < 4; ++c)
      if (std::abs(pixel[c] - expected[c]) > tolerance) return false;
    return true;
  }

  static std::string Describe(const uint8_t* p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
  }

  gpu::Ref<gpu::BlendState> opaque_;
};

}  // namespace scenetest
