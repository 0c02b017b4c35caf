// Opaque sprite draws: a loaded texture knows whether it is fully opaque,
// and a sprite of one under a colour of alpha 1 takes the unblended path
// only where the bound blend state would have passed it through unchanged;
// every other case still blends. Either way the blend state and the pixel
// shader are what they were after the draw.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/graphics/FwTexture.h"
#include "framework/shader/FwShaderManager.h"
#include "support/ShaderDeviceFixture.h"
#include "support/TestFiles.h"

namespace {

using Rgba = std::array<int, 4>;

class SpriteOpaqueDraw : public ShaderDeviceFixture {
 protected:
  // A 4 x 4 PNG of one colour, loaded as the texture cache loads images.
  std::unique_ptr<FwTexture> LoadSolid(Rgba texel) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
      for (int c : texel) rgba.push_back(static_cast<uint8_t>(c));
    const std::string path = folder_ / ("solid" + std::to_string(files_++) + ".png");
    EXPECT_NE(stbi_write_png(path.c_str(), 4, 4, 4, rgba.data(), 16), 0);
    auto texture = std::make_unique<FwTexture>();
    EXPECT_TRUE(texture->Load(path, false, false, false));
    return texture;
  }

  static FwSpriteShader& Sprite() { return FwShaderManager::GetInstance().GetSpriteShader(); }

  testfiles::TempFolder folder_{"tolvaren-opaque"};
  int files_ = 0;
};

TEST_F(SpriteOpaqueDraw, OnlyALoadedImageWithEveryAlphaAt255IsOpaque) {
  EXPECT_TRUE(LoadSolid({200, 100, 50, 255})->IsOpaque());
  EXPECT_FALSE(LoadSolid({200, 100, 50, 254})->IsOpaque());

  auto texture = LoadSolid({1, 2, 3, 255});
  texture->Release();
  EXPECT_FALSE(texture->IsOpaque()) << "an emptied texture claims nothing";

  const uint8_t white[4] = {255, 255, 255, 255};
  gpu::SubresourceData data{white, 4, 0};
  FwTexture made;
  ASSERT_TRUE(made.Create(1, 1, gpu::Format::R8G8B8A8_UNorm, 1, &data));
  EXPECT_FALSE(made.IsOpaque()) << "textures made in memory are not inspected";
}

// Over a blue screen: what each blend state makes of an opaque and a nearly
// opaque texture under colours of alpha 1 and 0.5. The unblended path must
// give exactly what blending gives, and must not be taken where blending
// would add the destination in.
TEST_F(SpriteOpaqueDraw, TheUnblendedPathIsTakenOnlyWhereBlendingWouldChangeNothing) {
  struct Case {
    const char* name;
    int blendMode;  // FwDirect3D::CreateBlendState's modes
    Rgba texel;
    float alpha;
    Rgba expected;
  };
  const Case cases[] = {
      {"opaque, alpha blending", 1, {200, 100, 50, 255}, 1.0f, {200, 100, 50, 255}},
      {"opaque, opaque blending", 0, {200, 100, 50, 255}, 1.0f, {200, 100, 50, 255}},
      {"opaque, additive blending adds the blue", 2, {200, 100, 50, 255}, 1.0f, {200, 100, 255, 255}},
      {"opaque under half alpha blends", 1, {200, 100, 50, 255}, 0.5f, {100, 50, 153, 255}},
      {"not quite opaque blends", 1, {200, 100, 50, 254}, 1.0f, {199, 100, 50, 255}},
  };
  const float centre[2] = {0.5f, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto texture = LoadSolid(c.texel);
    ClearBackBuffer(0, 0, 1, 1);
    gpu::Ref<gpu::BlendState> blend = FwDirect3D::GetInstance().CreateBlendState(c.blendMode);
    Context()->OMSetBlendState(blend.Get(), nullptr, 0xffffffffu);
    Sprite().SpriteData() = cbSprite{};
    const float colour[4] = {1, 1, 1, c.alpha};

    Sprite().Begin(false, true);
    Sprite().DrawTex(texture.get(), 0, 0, 64, 64, nullptr, colour, centre);
    EXPECT_EQ(Context()->OMGetBlendState(nullptr, nullptr), blend) << "the blend state is put back";
    EXPECT_EQ(Context()->PSGetShader().Get(), Sprite().GetPixelShader()) << "and the pixel shader";
    Sprite().End();

    const std::vector<uint8_t> pixels = ReadBackBuffer();
    const uint8_t* p = Pixel(pixels, 640, 360);
    for (int channel = 0; channel < 4; ++channel)
      EXPECT_NEAR(p[channel], c.expected[channel], 1) << "channel " << channel;
  }
}

}  // namespace
