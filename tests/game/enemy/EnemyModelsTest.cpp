// The enemies' generated models: sizes and pivots read from the files, and
// pictures on a real offscreen device (each model, the boss with its turrets
// and a beam, a flashed enemy) saved to TestOutput/enemy/ for a person to
// look at; each must be drawn and lie inside the frame.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/model/FwModel.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/enemy/ModelDrawing.h"
#include "support/ChangedPixels.h"
#include "support/ShaderDeviceFixture.h"

namespace {

namespace layout = data_layout;

struct Extent {
  // The limits start inside out, so the first point replaces both. A model without any mesh keeps
  // min above max and fails the size checks.
  Vector3 min{1e9f, 1e9f, 1e9f};
  Vector3 max{-1e9f, -1e9f, -1e9f};
};

Extent ExtentOf(const FwModel& model) {
  Extent e;
  for (const FwModelNode& node : model.Nodes) {
    if (!node.Mesh) continue;
    for (const Vector3& p : node.Mesh->Positions) {
      // Only the node's own transform is applied, with no walk up through parents, so the extent
      // is right only if that transform already leads to model space.
      const Vector3 q = Vector3::Transform(p, node.Transform);
      e.min = {std::min(e.min.x, q.x), std::min(e.min.y, q.y), std::min(e.min.z, q.z)};
      e.max = {std::max(e.max.x, q.x), std::max(e.max.y, q.y), std::max(e.max.z, q.z)};
    }
  }
  return e;
}

class EnemyModelsTest : public ShaderDeviceFixture {
 protected:
  // The reference is to the cache's own model, not a copy, so callers may take its address for
  // drawing.
  const FwModel& Model(const char* path) {
    const FwModel* model = ModelCache::GetInstance().GetModel(path);
    EXPECT_NE(model, nullptr) << path;
    return *model;
  }
};

TEST_F(EnemyModelsTest, SizesAndPivotsAreThoseTheCodeExpects) {
  struct Row {
    const char* path;
    float halfWidth;  // about, in x and z
    float minHeight, maxHeight;
  };
  for (const Row& row : {Row{layout::kDoniModel, 4.0f, 6.0f, 10.0f}, Row{layout::kReniModel, 4.0f, 6.0f, 10.0f}}) {
    const Extent e = ExtentOf(Model(row.path));
    // Enemies stand on the ground at y = 0 and are drawn from their origin, so a model whose
    // lowest point is off zero would float or sink.
    EXPECT_NEAR(e.min.y, 0.0f, 0.05f) << row.path << ": standing on its origin";
    EXPECT_GE(e.max.y, row.minHeight) << row.path;
    EXPECT_LE(e.max.y, row.maxHeight) << row.path;
    // The larger of the two sides is compared, so a slightly uneven model passes: x from -4.1 to
    // 3.9 counts as 4.1, within 0.3 of 4.
    EXPECT_NEAR(std::max(-e.min.x, e.max.x), row.halfWidth, 0.3f) << row.path;
    EXPECT_NEAR(std::max(-e.min.z, e.max.z), row.halfWidth, 0.5f) << row.path;
  }
  const Extent boss = ExtentOf(Model(layout::kBossDoniModel));
  EXPECT_NEAR(boss.min.y, 0.0f, 0.05f);
  EXPECT_LT(boss.max.y, 30.0f);
  // At most 15 to either side leaves 5 units or more between the body and the turrets' centres.
  EXPECT_LE(std::max(-boss.min.x, boss.max.x), 15.0f) << "turrets at x = ±20 float clear";
  EXPECT_NEAR(std::max(-boss.min.z, boss.max.z), 10.0f, 0.5f);

  const Extent crystal = ExtentOf(Model(layout::kSharpTurretModel));
  EXPECT_NEAR(crystal.max.z - crystal.min.z, 5.0f, 0.05f);
  EXPECT_NEAR(crystal.max.z, -crystal.min.z, 1e-3f) << "symmetric under z -> -z";
  EXPECT_NEAR(crystal.max.y, -crystal.min.y, 1e-3f) << "symmetric under y -> -y";
  // The orb is centred on its origin with a radius of 3; one side in x and the opposite one in y
  // are enough to catch a shifted pivot or a wrong scale.
  const Extent orb = ExtentOf(Model(layout::kSharpBeamModel));
  EXPECT_NEAR(orb.max.x, 3.0f, 1e-3f);
  EXPECT_NEAR(orb.min.y, -3.0f, 1e-3f);
}

using testpixels::Box;

// A picture takes two steps: Aim sets and uploads the camera and light, then Shoot draws with
// them. The aim lasts until the next one, so a test must aim again whenever its subject changes.
class EnemyPictures : public EnemyModelsTest {
 protected:
  void SetUp() override {
    EnemyModelsTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here.
    if (HasFatalFailure()) return;
    // The PNG writer does not create missing folders.
    std::filesystem::create_directories("TestOutput/enemy");
  }
  void Aim(const Vector3& focus, float distance) {
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    const Vector3 eye = focus + Vector3(0.45f, 0.35f, 0.82f).Normalized() * distance;
    cbCamera& camera = shaders.CameraData();
    camera.g_mV = Matrix::CreateLookAtLH(eye, focus, {0, 1, 0});
    // The angle is 45 degrees from top to bottom. At a distance of 24 that shows about 9.9 units
    // above and below the focus, enough for a model up to 10 high seen from y = 4.
    camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, float(kWidth) / float(kHeight), 0.5f, 2000.0f);
    camera.g_CamPos = eye;
    shaders.UploadCamera();
    cbLight& light = shaders.LightData();
    light.g_AmbientLight = {0.45f, 0.45f, 0.48f};
    light.g_DL_Dir = Vector3(-0.3f, -1.0f, -0.5f).Normalized();
    light.g_DL_Color = {0.9f, 0.9f, 0.85f};
    shaders.UploadLight();
  }
  // Draws, saves and boxes what differs from the plain background.
  Box Shoot(const std::string& name, const std::function<void()>& draw) {
    ClearBackBuffer(0.35f, 0.42f, 0.55f, 1.0f);
    ClearDepth(1.0f);
    // The background is read back from the device rather than computed, so rounding of the clear
    // colour cannot show up as a difference.
    const std::vector<uint8_t> empty = ReadBackBuffer();
    ClearBackBuffer(0.35f, 0.42f, 0.55f, 1.0f);
    ClearDepth(1.0f);
    FwShaderManager::GetInstance().GetStandardShader().SetToDevice();
    draw();
    const std::vector<uint8_t> shot = ReadBackBuffer();
    EXPECT_TRUE(stbi_write_png(("TestOutput/enemy/" + name + ".png").c_str(), kWidth, kHeight, 4, shot.data(),
                               kWidth * 4));
    const Box box = testpixels::ChangedBox(empty, shot, kWidth, 6);
    EXPECT_GT(box.pixels, 2000) << name;
    // A box touching the border means the model may be cut off, so at least one column or row of
    // background must remain on each side.
    EXPECT_GT(box.left, 0) << name;
    EXPECT_GT(box.top, 0) << name;
    EXPECT_LT(box.right, kWidth - 1) << name;
    EXPECT_LT(box.bottom, kHeight - 1) << name;
    return box;
  }
};

TEST_F(EnemyPictures, EachModelAndTheFlashedDoniLieInsideTheFrame) {
  const Vector4 plain{0, 0, 0, 1};
  struct Shot {
    const char* name;
    const char* path;
    Vector3 focus;
    float distance;
  };
  for (const Shot& s : {Shot{"doni", layout::kDoniModel, {0, 4, 0}, 24.0f}, Shot{"reni", layout::kReniModel, {0, 4, 0}, 24.0f},
                        Shot{"boss", layout::kBossDoniModel, {0, 13, 0}, 60.0f},
                        Shot{"sharp", layout::kSharpTurretModel, {0, 0, 0}, 14.0f},
                        Shot{"sharpBeam", layout::kSharpBeamModel, {0, 0, 0}, 16.0f}}) {
    Aim(s.focus, s.distance);
    Shoot(s.name, [&] { DrawEnemyModel(&Model(s.path), Matrix::Identity, plain); });
  }
  // The loop left the camera on the beam model at distance 16. The plain Doni is taken again so
  // that both pictures share one view.
  Aim({0, 4, 0}, 24.0f);
  const Box plainDoni = Shoot("doni-again", [&] { DrawEnemyModel(&Model(layout::kDoniModel), Matrix::Identity, plain); });
  // The tint is the flash at its brightest, the 0.855 that EnemyClassesTest expects right after a
  // hit.
  const Box flashed =
      Shoot("doni-flashed", [&] { DrawEnemyModel(&Model(layout::kDoniModel), Matrix::Identity, {0.855f, 0.855f, 0.855f, 1}); });
  // A flash changes the colour but not the outline, so the counts of changed pixels should agree
  // within a tenth: 30000 allows 3000 either way.
  EXPECT_NEAR(flashed.pixels, plainDoni.pixels, plainDoni.pixels / 10);
}

TEST_F(EnemyPictures, TheBossWithItsTurretsAndABeam) {
  Aim({0, 18, 0}, 90.0f);
  Shoot("boss-turrets-beam", [&] {
    DrawEnemyModel(&Model(layout::kBossDoniModel), Matrix::Identity, {0, 0, 0, 1});
    // The scale comes before the translation, so it enlarges the crystal but not its offset; the
    // other way round x = 20 would become 31.
    for (const Vector3& at : {Vector3{20, 20, 10}, Vector3{-20, 20, 10}, Vector3{0, 40, -10}})
      DrawEnemyModel(&Model(layout::kSharpTurretModel), Matrix::CreateScale(1.55f) * Matrix::CreateTranslation(at),
                     {0, 0, 0, 1});
    // The orb hangs 6 below and 14 in front of the turret at (20, 20, 10). Shoot checks one box
    // around everything drawn, so the boss, turrets and beam must fit the frame together.
    DrawEnemyModel(&Model(layout::kSharpBeamModel), Matrix::CreateTranslation(20, 14, 24), {0, 0, 0, 1});
  });
}

}  // namespace
