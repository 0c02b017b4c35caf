// The effect pass with its quads batched against the same effects drawn one
// draw per quad: byte-identical pictures and the same states after the pass,
// with far fewer draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/EffectBase.h"
#include "game/effect/EffectTestRig.h"

namespace {

class EffectBatchTest : public EffectRig {
 public:
  void SetUp() override {
    EffectRig::SetUp();
    if (HasFatalFailure()) return;
    alphaBlend_ = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAlpha);
    Context()->OMSetBlendState(alphaBlend_.Get(), nullptr, 0xffffffffu);
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    cbLight& light = shaders.LightData();
    light.g_AmbientLight = {0.7f, 0.7f, 0.7f};
    light.g_DL_Dir = Vector3{1.0f, -1.0f, 0.0f}.Normalized();
    light.g_DL_Color = {3.0f, 3.0f, 3.0f};
    shaders.UploadLight();
    const Vector3 eye{0.0f, 25.0f, -40.0f};
    cbCamera& camera = shaders.CameraData();
    camera.g_mV = Matrix::CreateLookAtLH(eye, {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, 1280.0f / 720.0f, 0.1f, 1000.0f);
    camera.g_CamPos = eye;
    shaders.UploadCamera();
  }

  void TearDown() override {
    alphaBlend_ = nullptr;
    EffectRig::TearDown();
  }

  struct Drawn {
    std::vector<uint8_t> pixels;
    uint64_t draws;
    const gpu::BlendState* blend;
    const gpu::RasterizerState* rasterizer;
    const gpu::DepthStencilState* depth;
  };

  // One pass over a cleared frame, drawn by the manager or effect by effect
  // in its order inside a pass like the manager's.
  Drawn DrawFrame(bool batched) {
    ClearBackBuffer(0.15f, 0.17f, 0.2f, 1.0f);
    Context()->ResetCounters();
    if (batched) {
      manager->Draw();
    } else {
      FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
      sprite.Begin(false, true);
      for (EffectBase* effect : manager->DrawList()) effect->Draw();
      sprite.End();
    }
    Drawn d{ReadBackBuffer(), Context()->GetCounters().draws, nullptr, nullptr, nullptr};
    float factor[4];
    uint32_t mask = 0, stencilRef = 0;
    d.blend = Context()->OMGetBlendState(factor, &mask).Get();
    d.rasterizer = Context()->RSGetState().Get();
    d.depth = Context()->OMGetDepthStencilState(&stencilRef).Get();
    return d;
  }

  gpu::Ref<gpu::BlendState> alphaBlend_;
};

int DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

TEST_F(EffectBatchTest, TheBatchedPassDrawsTheSamePixelsAsOneDrawPerQuad) {
  using Script = std::function<void(EffectBatchTest&)>;
  struct Case {
    const char* name;
    Script load;
    int minimumDraws;  // of the pass drawn quad by quad
  };
  const Case cases[] = {
      // More quads than one batched draw takes, with the flash's, the rays'
      // and the three note images: more textures than one draw binds.
      {"ten boss hits",
       [](EffectBatchTest& t) {
         for (int i = 0; i < 10; ++i) t.manager->OnGuitarHit({static_cast<float>(i) * 3.0f - 15.0f, 0.0f, 5.0f}, 8);
         t.Update();
       },
       600},
      // Hits of every age at once: some rays faint, some past alpha 0,
      // which the batch need not send.
      {"hits of every age",
       [](EffectBatchTest& t) {
         for (int i = 0; i < 30; ++i) {
           t.Update();
           if (i % 3 == 0) t.manager->OnGuitarHit({static_cast<float>(i) - 15.0f, 0.0f, 5.0f}, 1);
         }
       },
       500},
      // Orbs switch culling and blending around each quad; shots draw
      // additively between alpha-blended landings.
      {"a beam volley",
       [](EffectBatchTest& t) {
         FakeEnemy& boss = t.AddEnemy({0.0f, 0.0f, 10.0f});
         boss.beams = {Matrix::CreateTranslation(4.0f, 6.0f, 8.0f), Matrix::CreateTranslation(-4.0f, 6.0f, 8.0f),
                       Matrix::CreateTranslation(0.0f, 2.0f, 2.0f)};
         boss.landed = {false, false, true};
         for (int i = 0; i < 6; ++i) t.Update();
       },
       150},
      // Every list at once: ribbons, models and overlays between the quads.
      {"every list", [](EffectBatchTest& t) { FillEveryList(t); }, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.load(*this);
    const Drawn single = DrawFrame(false);
    const Drawn batched = DrawFrame(true);
    ASSERT_GE(single.draws, static_cast<uint64_t>(c.minimumDraws));
    EXPECT_LT(batched.draws * 5, single.draws);
    EXPECT_EQ(DifferingBytes(single.pixels, batched.pixels), 0);
    EXPECT_EQ(batched.blend, single.blend);
    EXPECT_EQ(batched.rasterizer, single.rasterizer);
    EXPECT_EQ(batched.depth, single.depth);
  }
}

}  // namespace
