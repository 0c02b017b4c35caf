// Shared pieces of the picture and scene tests: an RGBA PNG writer, a GPU
// fixture with the shaders started, and helpers for textures made in memory.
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
#include "support/PngBytes.h"
#include "support/ShaderDeviceFixture.h"
#include "support/TestFiles.h"

namespace scenetest {

using Rgba = std::array<uint8_t, 4>;

// An RGBA8 PNG of the given pixels (rows top first). `declaredWidth`, when
// set, goes into the header instead of the real width, for refusal tests.
inline std::vector<uint8_t> EncodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba,
                                      uint32_t declaredWidth = 0) {
  testpng::Header header{width, height};
  const std::vector<uint8_t> rows = testpng::Scanlines(header, std::vector<uint16_t>(rgba.begin(), rgba.end()));
  header.width = declaredWidth ? declaredWidth : width;
  return testpng::Assemble(header, rows);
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
