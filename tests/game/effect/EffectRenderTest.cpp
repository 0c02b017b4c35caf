// The effects drawn offscreen: the pass's states before, during and after,
// what shows and what does not, and one picture per class, written to
// TestOutput/effect/.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/BeamEffects.h"
#include "game/effect/EffectQuad.h"
#include "game/effect/EnemyAttackEffects.h"
#include "game/effect/NoteBurstEffects.h"
#include "game/effect/PlayerHitEffects.h"
#include "game/effect/PlayerTrailEffects.h"
#include "game/effect/EffectTestRig.h"

namespace {

// Extends the rig with what drawing needs: lights, a camera, a cleared target and alpha blending
// as the state outside the pass. Tests that need another view call LookFrom and then Frame.
class EffectRenderTest : public EffectRig {
 public:
  void SetUp() override {
    EffectRig::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be asked for
    // here; the lines below need a working device.
    if (HasFatalFailure()) return;
    std::filesystem::create_directories("TestOutput/effect");
    alphaBlend_ = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAlpha);
    // Bound before any test draws, so that a test can check whether a pass puts it back.
    Context()->OMSetBlendState(alphaBlend_.Get(), nullptr, 0xffffffffu);
    // The battle's lights, for the lit models.
    cbLight& light = FwShaderManager::GetInstance().LightData();
    light.g_AmbientLight = {0.7f, 0.7f, 0.7f};
    light.g_DL_Dir = Vector3{1.0f, -1.0f, 0.0f}.Normalized();
    light.g_DL_Color = {3.0f, 3.0f, 3.0f};
    FwShaderManager::GetInstance().UploadLight();
    LookFrom({0.0f, 25.0f, -40.0f}, {0.0f, 3.0f, 0.0f});
    Frame();
  }

  void TearDown() override {
    // Released before the base tears down the device it was created on.
    alphaBlend_ = nullptr;
    EffectRig::TearDown();
  }

  // Writes the camera's shared data and uploads it; without the upload the shaders would keep the
  // previous view. The eye must not stand exactly above or below the focus, because the up vector
  // is (0, 1, 0) and the view would have no sideways axis. The ribbon test looks down from z =
  // 0.01 for that reason.
  static void LookFrom(const Vector3& eye, const Vector3& focus) {
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    cbCamera& camera = shaders.CameraData();
    camera.g_mV = Matrix::CreateLookAtLH(eye, focus, {0.0f, 1.0f, 0.0f});
    camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, 1280.0f / 720.0f, 0.1f, 1000.0f);
    camera.g_CamPos = eye;
    shaders.UploadCamera();
  }

  // Wipes colour and depth, so pictures taken before and after a draw differ by that draw alone.
  void Frame() {
    ClearBackBuffer(0.15f, 0.17f, 0.2f, 1.0f);
    ClearDepth(1.0f);
  }

  // Overwrites a picture of the same name. The rows are tightly packed at 4 bytes per pixel, and
  // false means the file could not be written.
  bool Write(const std::string& name) const {
    const std::vector<uint8_t> picture = ReadBackBuffer();
    const std::string file = "TestOutput/effect/" + name + ".png";
    return stbi_write_png(file.c_str(), kWidth, kHeight, 4, picture.data(), kWidth * 4) != 0;
  }

  // Both pictures must have the same size. A pixel counts once however many of its channels
  // differ, and its fourth byte is ignored.
  static int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int changed = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      changed += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return changed;
  }

  // One effect drawn inside a pass like the manager's.
  static void DrawInPass(EffectBase& effect) {
    FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
    sprite.Begin(false, true);
    effect.Draw();
    sprite.End();
  }

  gpu::Ref<gpu::BlendState> alphaBlend_;
};

TEST_F(EffectRenderTest, OneFrameWithEveryListDrawsInOrderAndRestoresThePass) {
  FillEveryList(*this);
  const EffectManager::Counts counts = manager->GetCounts();
  EXPECT_GT(counts.Total(), 15);

  // The order of the draw, class by class.
  const std::vector<std::function<bool(EffectBase*)>> order = {
      [](EffectBase* e) { return dynamic_cast<effect::GuitarEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::GuitarAttackEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::BossDamage*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::EnemyAttackEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::FootSteps*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::Smoke*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::EnemyShock*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::PlayTheGuitarEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::SoundAttackEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::EnemyAppearance*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::BossDeathEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::SharpOrb*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::SharpShoot*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::SharpLanding*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::AvoidanceEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::DashEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::EnemySlashEffect*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::EnemyRotate*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::DamageBlood*>(e) != nullptr; },
      [](EffectBase* e) { return dynamic_cast<effect::SlowMotion*>(e) != nullptr; },
  };
  // The group index only moves forward. Classes without a live effect are skipped, while an effect
  // of an earlier class finds no match and runs the index to the end. A Smoke (5) after a SharpOrb
  // (11), for example, would push it to 20 and fail the assertion.
  size_t group = 0;
  for (EffectBase* e : manager->DrawList()) {
    while (group < order.size() && !order[group](e)) ++group;
    ASSERT_LT(group, order.size()) << "an effect out of order";
  }

  uint32_t stencilRef = 0;
  // The state object itself is kept, so the check after the draw can ask for the same object and
  // not merely an equal one.
  const gpu::Ref<gpu::DepthStencilState> depthBefore = Context()->OMGetDepthStencilState(&stencilRef);
  // Cleared to the nearest depth: only a pass with depth testing off shows
  // anything.
  ClearDepth(0.0f);
  const std::vector<uint8_t> before = ReadBackBuffer();
  // Reset after the read-back and sampled before the next one, so the printed numbers cover the
  // manager's draw alone.
  Context()->ResetCounters();
  manager->Draw();
  const gpu::Counters drawn = Context()->GetCounters();
  EXPECT_GT(ChangedPixels(before, ReadBackBuffer()), 10000);
  EXPECT_TRUE(Write("every-list"));
  printf("one frame with every list: %llu draws, %llu state changes\n",
         static_cast<unsigned long long>(drawn.draws), static_cast<unsigned long long>(drawn.stateChanges));

  EXPECT_EQ(Context()->OMGetDepthStencilState(&stencilRef).Get(), depthBefore.Get());
  float factor[4];
  uint32_t mask = 0;
  // Blending is compared by its description, so an equal state object passes as well. The inverse
  // source alpha as destination factor is what tells alpha blending from additive.
  const gpu::Ref<gpu::BlendState> blend = Context()->OMGetBlendState(factor, &mask);
  ASSERT_TRUE(blend);
  EXPECT_TRUE(blend->GetDesc().renderTarget[0].blendEnable);
  EXPECT_EQ(blend->GetDesc().renderTarget[0].destBlend, gpu::Blend::InvSrcAlpha);
  const gpu::Ref<gpu::RasterizerState> raster = Context()->RSGetState();
  ASSERT_TRUE(raster);
  EXPECT_EQ(raster->GetDesc().cullMode, gpu::CullMode::Back);
}

TEST_F(EffectRenderTest, TheModelAndOrbEffectsLeaveBackFacesCulledAndAlphaBlending) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<EffectBase>()> make;
  };
  const Case cases[] = {
      {"PlayTheGuitarEffect", [] { return std::make_unique<effect::PlayTheGuitarEffect>(); }},
      {"EnemyRotate", [] { return std::make_unique<effect::EnemyRotate>(); }},
      {"SharpOrb", [] { return std::make_unique<effect::SharpOrb>(); }},
      {"SharpShoot", [] { return std::make_unique<effect::SharpShoot>(); }},
  };
  // The opposite of what the effects should leave behind: culling off and additive blending.
  // Starting from these, an effect that does not set the state itself fails its check.
  const gpu::Ref<gpu::RasterizerState> none =
      FwDirect3D::GetInstance().CreateRasterizerState(FwDirect3D::kCullNone, FwDirect3D::kFillSolid, true, false);
  const gpu::Ref<gpu::BlendState> additive = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAdditive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<EffectBase> effect = c.make();
    effect->Set(Matrix::CreateTranslation(0.0f, 3.0f, 0.0f));
    effect->Update(Matrix::CreateTranslation(0.0f, 3.0f, 0.0f));
    // Bound again for each case, since the previous effect has just changed them.
    Context()->RSSetState(none.Get());
    Context()->OMSetBlendState(additive.Get(), nullptr, 0xffffffffu);
    effect->Draw();
    // The name is a plain char pointer; the std::string makes this compare the text and not the
    // addresses. SharpShoot is left out of the culling check, and the two model effects are left
    // out of the blending check below.
    const bool culls = c.name != std::string("SharpShoot");
    if (culls) {
      EXPECT_EQ(Context()->RSGetState()->GetDesc().cullMode, gpu::CullMode::Back);
    }
    const bool blends = c.name == std::string("SharpOrb") || c.name == std::string("SharpShoot");
    float factor[4];
    uint32_t mask = 0;
    if (blends) {
      EXPECT_EQ(Context()->OMGetBlendState(factor, &mask)->GetDesc().renderTarget[0].destBlend,
                gpu::Blend::InvSrcAlpha);
    }
  }
  // Read once after all cases: an effect that switches lighting off for its own draw has to switch
  // it on again for whatever is drawn next.
  EXPECT_EQ(FwShaderManager::GetInstance().GetStandardShader().ObjectConstants.Read().g_LightEnable, 1);
}

TEST_F(EffectRenderTest, ANegativeAlphaChangesNoPixel) {
  effect::SoundAttackEffect wave;
  for (int i = 0; i < 60; ++i) wave.Update(Matrix::CreateTranslation(0.0f, 3.0f, 0.0f));
  // The zero below means something only if the alpha really has dropped under 0, so a slower fade
  // stops the test here.
  ASSERT_LT(wave.GetAlpha(), 0.0f);
  const std::vector<uint8_t> before = ReadBackBuffer();
  DrawInPass(wave);
  EXPECT_EQ(ChangedPixels(before, ReadBackBuffer()), 0);
}

TEST_F(EffectRenderTest, TheSpinWhirlShowsFromInside) {
  effect::EnemyRotate spin;
  for (int i = 0; i < 40; ++i) spin.Update(Matrix::Identity);
  // The camera stands in the middle of the whirl and looks along +x, -x and +z. From there the
  // inner side of the surface faces it, which back-face culling would hide if the surface is wound
  // to face outwards.
  for (const Vector3 focus : {Vector3{20.0f, 1.5f, 0.0f}, Vector3{-20.0f, 1.5f, 0.0f}, Vector3{0.0f, 1.5f, 20.0f}}) {
    LookFrom({0.0f, 1.5f, 0.0f}, focus);
    Frame();
    const std::vector<uint8_t> before = ReadBackBuffer();
    DrawInPass(spin);
    EXPECT_GT(ChangedPixels(before, ReadBackBuffer()), 20000);
  }
}

TEST_F(EffectRenderTest, AnOverlayCoversTheFrameAndLeavesItsCentreClear) {
  effect::DamageBlood blood;
  const std::vector<uint8_t> before = ReadBackBuffer();
  DrawInPass(blood);
  const std::vector<uint8_t> after = ReadBackBuffer();
  EXPECT_TRUE(Write("DamageBlood"));
  // The cleared background has less red (0.15) than green (0.17), so an uncovered corner cannot
  // pass the next check.
  const uint8_t* corner = Pixel(after, 4, 4);
  EXPECT_GT(corner[0], corner[1] + 40);  // red at the edge
  // The middle of the picture. Its red must match exactly, so even a faint tint from the overlay
  // would fail.
  EXPECT_EQ(Pixel(after, 640, 360)[0], Pixel(before, 640, 360)[0]);
}

TEST_F(EffectRenderTest, ANoteIsAScreenAlignedSquareFromEveryAngle) {
  // Three eyes on different sides and heights, so a note turned towards one fixed direction cannot
  // pass for all of them.
  for (const Vector3 eye : {Vector3{0.0f, 25.0f, -40.0f}, Vector3{30.0f, 5.0f, 10.0f}, Vector3{-8.0f, 40.0f, 3.0f}}) {
    SCOPED_TRACE(eye.x);
    // Comes before the note is made, so the note is updated and measured under the same camera.
    LookFrom(eye, {0.0f, 0.0f, 0.0f});
    effect::BossDeathEffect note;
    note.Set(Matrix::CreateTranslation(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 5; ++i) note.Update(Matrix::Identity);
    // World times view puts the corners in camera space, where equal z means parallel to the
    // screen.
    const Matrix toView = note.GetNotes()[0].world * FwShaderManager::GetInstance().ReadCameraData().g_mV;
    // A square of side 5, from -2.5 to 2.5 upwards; the lengths below have to come out as 5 again,
    // which rules out any scaling.
    const EffectQuad::Corners c = EffectQuad::Upright(5.0f, -2.5f, 2.5f);
    Vector3 v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vector3::Transform(c.p[i], toView);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(v[i].z, v[0].z, 1e-3f);  // faces the camera
    // Corner 0 lies between corners 1 and 2. Two sides of 5 at a right angle make the square,
    // wherever the note has moved to.
    EXPECT_NEAR((v[1] - v[0]).Length(), 5.0f, 1e-3f);
    EXPECT_NEAR((v[2] - v[0]).Length(), 5.0f, 1e-3f);
    EXPECT_NEAR((v[1] - v[0]).Dot(v[2] - v[0]), 0.0f, 1e-3f);
  }
}

TEST_F(EffectRenderTest, ARibbonsRepeatedDrawsBuildUpToItsOpacity) {
  // A dash ribbon swept sideways under a camera looking straight down: the
  // middle of its newest end is an opaque, near-white texel.
  LookFrom({0.0f, 60.0f, 0.01f}, {0.0f, 0.0f, 0.0f});
  Frame();
  // Black in place of the grey of Frame, whose depth clear still counts. What shows through the
  // ribbon then adds nothing to the red that is measured.
  ClearBackBuffer(0.0f, 0.0f, 0.0f, 1.0f);
  effect::DashEffect dash;
  dash.Set(Matrix::CreateTranslation(-15.0f, 0.0f, -5.0f));
  // Moves one unit per update from x = -15, so the newest sample lies at x = 14 and the measured
  // point, one unit behind it, at x = 13.
  for (int i = 1; i <= 29; ++i) dash.Update(Matrix::CreateTranslation(-15.0f + static_cast<float>(i), 0.0f, -5.0f));
  DrawInPass(dash);
  EXPECT_TRUE(Write("DashEffect"));
  // Project the point a unit behind the newest sample, half way across.
  const cbCamera& camera = FwShaderManager::GetInstance().ReadCameraData();
  const Vector4 clip = Vector4::Transform(Vector4(13.0f, 0.0f, 0.0f, 1.0f), camera.g_mV * camera.g_mP);
  // Dividing by w gives -1 to 1 across the screen, which maps to 0 to kWidth. The y axis is
  // flipped because pixel rows count downwards.
  const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
  const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
  const std::vector<uint8_t> picture = ReadBackBuffer();
  const uint8_t* p = Pixel(picture, x, y);
  // 1 - 0.9^29 of the texel's red, which is near 1 there.
  EXPECT_NEAR(p[0] / 255.0, 0.953, 0.03);
}

TEST_F(EffectRenderTest, AVolleyASoloHitAndASpinLeaveNoGpuObjectBehind) {
  FakeEnemy& boss = AddEnemy({0.0f, 0.0f, 10.0f});
  // One round: charge, ten frames of flying and landing beams with a spin and a solo hit, then all
  // of it switched off. It ends as it began, so it can be run twice on the same manager.
  const auto run = [&] {
    boss.SetCue(7);
    Update();
    boss.SetCue(5);
    boss.beams = {Matrix::CreateTranslation(4.0f, 6.0f, 8.0f), Matrix::CreateTranslation(-4.0f, 6.0f, 8.0f)};
    boss.landed = {false, false};
    watch.scoreSolo = watch.hitFrame = true;
    for (int i = 0; i < 10; ++i) {
      if (i == 5) boss.landed = {true, true};
      Update();
      manager->Draw();
    }
    boss.beams.clear();
    boss.landed.clear();
    boss.SetCue(0);
    watch.scoreSolo = watch.hitFrame = false;
    // Long enough for everything started above to run out.
    for (int i = 0; i < 80; ++i) {
      Update();
      manager->Draw();
    }
    // Required before live objects are counted: an effect still alive would hold GPU objects of
    // its own and blur the comparison.
    EXPECT_EQ(manager->GetCounts().Total(), 0);
  };
  run();  // loads what the caches keep
  // Taken after the first round, so objects that stay cached are in both counts and only growth
  // during the second round shows.
  const uint64_t before = gpu::DeviceChild::LiveCount();
  run();
  EXPECT_EQ(gpu::DeviceChild::LiveCount(), before);
}

// One picture of each class, each as it looks a few frames in.
TEST_F(EffectRenderTest, OnePicturePerClass) {
  // The name is also the file name of the picture.
  struct Picture {
    const char* name;
    std::function<std::unique_ptr<EffectBase>()> make;
    // How many updates to run before drawing; ribbons ignore it and get 29, so the two entries
    // with 0 are not drawn unmoved.
    int updates;
  };
  const Matrix at = Matrix::CreateTranslation(0.0f, 0.0f, 0.0f);
  // DashEffect and DamageBlood are absent because their own tests above write their pictures.
  const Picture pictures[] = {
      {"GuitarEffect", [] { return std::make_unique<effect::GuitarEffect>(); }, 0},
      {"AvoidanceEffect", [] { return std::make_unique<effect::AvoidanceEffect>(); }, 0},
      {"GuitarAttackEffect", [] { return std::make_unique<effect::GuitarAttackEffect>(); }, 4},
      {"PlayTheGuitarEffect", [] { return std::make_unique<effect::PlayTheGuitarEffect>(); }, 6},
      {"SoundAttackEffect", [] { return std::make_unique<effect::SoundAttackEffect>(); }, 15},
      {"SlowMotion", [] { return std::make_unique<effect::SlowMotion>(); }, 1},
      {"BossDamage", [] { return std::make_unique<effect::BossDamage>(); }, 8},
      {"EnemyAppearance", [] { return std::make_unique<effect::EnemyAppearance>(); }, 12},
      {"BossDeathEffect", [] { return std::make_unique<effect::BossDeathEffect>(); }, 8},
      {"Smoke", [] { return std::make_unique<effect::Smoke>(); }, 20},
      {"EnemyShock", [] { return std::make_unique<effect::EnemyShock>(); }, 6},
      {"EnemySlashEffect", [] { return std::make_unique<effect::EnemySlashEffect>(); }, 30},
      {"EnemyRotate", [] { return std::make_unique<effect::EnemyRotate>(); }, 30},
      {"EnemyAttackEffect", [] { return std::make_unique<effect::EnemyAttackEffect>(); }, 4},
      {"SharpShoot", [] { return std::make_unique<effect::SharpShoot>(); }, 5},
      {"SharpLanding", [] { return std::make_unique<effect::SharpLanding>(); }, 5},
      {"SharpOrb", [] { return std::make_unique<effect::SharpOrb>(); }, 3},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    Frame();
    // Taken anew for each class, after the clear, so nothing of the previous picture counts as a
    // change.
    const std::vector<uint8_t> before = ReadBackBuffer();
    std::unique_ptr<EffectBase> effect = p.make();
    effect->Set(at);
    // Ribbons sweep across the view; the rest stand still.
    const bool ribbon = dynamic_cast<effect::RibbonTrail*>(effect.get()) != nullptr;
    const int updates = ribbon ? 29 : p.updates;
    // A ribbon shows only where it has moved, so it is carried from x = 0.8 - 12 = -11.2 to 0.8 *
    // 29 - 12 = 11.2, centred in the view, and turned by 0.1 radians a step.
    for (int i = 1; i <= updates; ++i)
      effect->Update(ribbon ? Matrix::CreateRotationY(0.1f * static_cast<float>(i)) *
                                  Matrix::CreateTranslation(0.8f * static_cast<float>(i) - 12.0f, 4.0f, 0.0f)
                            : Matrix::CreateTranslation(0.0f, 0.0f, 0.001f));
    DrawInPass(*effect);
    // A low bar that the smallest effect has to clear as well: it shows that something was drawn,
    // while how it looks is left to the picture.
    EXPECT_GT(ChangedPixels(before, ReadBackBuffer()), 200);
    EXPECT_TRUE(Write(p.name));
  }
}

}  // namespace
