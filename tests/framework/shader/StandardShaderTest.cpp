// The standard model shader on the GPU: its constant layouts, what DrawModel
// writes and binds, and rendered pixels of an imported cube against a CPU
// evaluation of the lighting formula.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/model/FwModel.h"
#include "framework/shader/FwShaderManager.h"
#include "support/MathTestUtil.h"
#include "support/GltfTestDocument.h"
#include "support/ShaderDeviceFixture.h"
#include "support/TestFiles.h"

namespace {

// Draws models with the standard shader and checks the constants, bindings and pixels against
// values worked out on the CPU. In the formula test LoadCube builds the material from a Scene, the
// test folds material and tint back into that Scene, SetCameraAndLight uploads it and Render
// draws. ExpectedColour then evaluates the same Scene at the point FrontFacePoint finds under a
// pixel. LoadCube has to come first, since the final base colour and emission are derived from its
// material. The light switch and the alpha threshold are set directly in ObjectConstants and stay
// there until changed, so Render uses whatever was set last.
constexpr const char* kShapes = "Data/ModelTextureData/test/shapes/shapes.gltf";
// Adds nothing to the base colour and keeps its alpha, but scales emission by 0, so a material's
// emission does not show under this tint.
const float kNeutral[4] = {0, 0, 0, 1};

// One texel gives the same value at any texture coordinate. The texture is made in memory, so it
// does not count as known to be opaque and the alpha test stays on for it.
std::shared_ptr<FwTexture> SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t texel[4] = {r, g, b, a};
  const gpu::SubresourceData data{texel, 4, 0};
  auto texture = std::make_shared<FwTexture>();
  texture->Create(1, 1, gpu::Format::R8G8B8A8_UNorm, 1, &data);
  return texture;
}

// Everything the pixel formula reads, for the CPU evaluation.
struct Scene {
  // Feeds lighting and fog only. The view matrix is not set from it, so it has to agree with the
  // start-up camera that FrontFacePoint assumes.
  Vector3 camPos{0, 0, -5};
  Vector3 ambient{0.3f, 0.3f, 0.3f};
  // The direction the light travels in; the formula negates it to point towards the light.
  Vector3 lightDir = Vector3(0.3f, -0.4f, 1.0f).Normalized();
  Vector3 lightColor{1.0f, 0.9f, 0.8f};
  bool fog = false;
  Vector3 fogColor{0.2f, 0.4f, 0.6f};
  // At the cube's front face, 4.5 units away, this leaves exp(-4.5 * 0.15), about 0.51, of the
  // surface colour.
  float fogDensity = 0.15f;
  bool lit = true;
  // The texel LoadCube puts in the base texture; the two have to change together.
  Vector4 texel{200 / 255.0f, 150 / 255.0f, 100 / 255.0f, 1.0f};
  // Material constants after the tint.
  Vector4 baseColor;
  Vector3 emissive;
  // LoadCube copies these into the material, whereas the base colour and emission above are filled
  // in from the material.
  float metallic = 0.3f, roughness = 0.6f;
};

float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// The shader's colour at world point p with normal n (white vertex colour,
// white metallic-roughness and emissive textures, no point lights).
Vector4 ExpectedColour(const Scene& s, const Vector3& p, const Vector3& n) {
  const Vector3 base = Mul({s.texel.x, s.texel.y, s.texel.z}, {s.baseColor.x, s.baseColor.y, s.baseColor.z});
  const float alpha = s.texel.w * s.baseColor.w;
  // The colour is scaled by the material's alpha alone, while the returned alpha also includes the
  // texel's.
  const float materialAlpha = s.baseColor.w;
  const Vector3 toCam = s.camPos - p;
  const float camDist = toCam.Length();
  Vector3 colour;
  if (s.lit) {
    // Needs a point away from the camera, since a distance of 0 would divide by zero.
    const Vector3 v = toCam / camDist;
    const Vector3 diffuse = base * (1 - s.metallic);
    // Runs from 0.04 for a non-metal to the base colour for a pure metal: a base of 0.7 at
    // metallic 0.3 gives 0.04 + 0.66 * 0.3 = 0.238.
    const Vector3 specular = Vector3(0.04f) + (base - Vector3(0.04f)) * s.metallic;
    // A smoother surface gets a higher power and a tighter highlight. Roughness 0.6 gives 2 to the
    // power 5.2, about 36.8, and the factor below, 1 / (2 pi), then makes the norm about 6.2.
    const float power = std::exp2((1 - s.roughness) * 13);
    const float norm = (power + 2) * 0.15915494f;
    const Vector3 l = -s.lightDir;
    const Vector3 h = (v + l).Normalized();
    // Only the diffuse part is weighted by the angle between normal and light; the highlight
    // depends on the half vector alone. The factor 0.31830987 is 1 / pi.
    const Vector3 light = (Mul(diffuse, s.lightColor) * (Saturate(n.Dot(l)) * 0.31830987f) +
                           Mul(specular, s.lightColor) * (std::pow(Saturate(n.Dot(h)), power) * norm)) *
                          materialAlpha;
    colour = Mul(base, s.ambient) * materialAlpha + light + s.emissive * materialAlpha;
  } else {
    // Without lighting, ambient light and emission drop out as well.
    colour = base * materialAlpha;
  }
  if (s.fog) {
    // The share of the surface colour that remains: 1 at the camera, falling towards 0 with
    // distance.
    const float f = std::min(1.0f, 1.0f / std::exp(camDist * s.fogDensity));
    // Fog comes last and is not scaled by the material's alpha; the alpha returned below is
    // untouched by it.
    colour = s.fogColor + (colour - s.fogColor) * f;
  }
  return {colour.x, colour.y, colour.z, alpha};
}

class StandardShader : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    // Owned by the manager, so constants written through this pointer are not reset by the
    // fixture's own code.
    shader_ = &FwShaderManager::GetInstance().GetStandardShader();
    // The tests use both objects without checking them again, so a shader that was not created has
    // to stop them here.
    ASSERT_NE(shader_->GetPixelShader(), nullptr);
    ASSERT_NE(shader_->GetInputLayout(), nullptr);
  }

  // The generated unit box, alone, with a solid base texture and a material.
  void LoadCube(const Scene& scene) {
    FwModel shapes;
    ASSERT_TRUE(shapes.Load(kShapes));
    // The node is taken by position, so a generated file with another order should fail here and
    // not as a wrong pixel.
    ASSERT_EQ(shapes.Nodes[0].Name, "Box");
    // The copied node shares the mesh through its pointer, which keeps the mesh alive after the
    // loaded model is gone.
    cube_.Nodes = {shapes.Nodes[0]};
    cube_.Nodes[0].Index = 0;
    FwMaterial material;
    material.BaseColorTexture = SolidTexture(200, 150, 100, 255);
    // Together with the texel colour this gives each channel its own product, so swapped channels
    // would show.
    material.BaseColor[0] = 0.9f;
    material.BaseColor[1] = 0.8f;
    material.BaseColor[2] = 1.0f;
    material.Metallic = scene.metallic;
    material.Roughness = scene.roughness;
    material.Emissive[0] = 0.5f;
    material.Emissive[1] = 0.2f;
    material.Emissive[2] = 0.1f;
    cube_.Materials = {material};
    // The material list now holds a single entry, so the subset's number from the file has to be
    // replaced by 0.
    cube_.Nodes[0].Mesh->Subsets[0].MaterialNo = 0;
  }

  // Changes the shared camera and light data and uploads both. The matrices and the number of
  // point lights are left alone, so a test that wants a point light sets it afterwards.
  void SetCameraAndLight(const Scene& s) {
    FwShaderManager& manager = FwShaderManager::GetInstance();
    cbCamera& camera = manager.CameraData();
    camera.g_CamPos = s.camPos;
    camera.g_DistanceFogEnable = s.fog ? 1 : 0;
    camera.g_DistanceFogColor = s.fogColor;
    camera.g_DistanceFogDensity = s.fogDensity;
    manager.UploadCamera();
    cbLight& light = manager.LightData();
    light.g_AmbientLight = s.ambient;
    light.g_DL_Dir = s.lightDir;
    light.g_DL_Color = s.lightColor;
    manager.UploadLight();
  }

  // Draws the cube opaque (the shader's own alpha lands in the target).
  std::vector<uint8_t> Render(const float (&tint)[4]) {
    // Clearing to all zeros, alpha included, lets tests read a zero pixel as one that was not
    // drawn.
    ClearBackBuffer(0, 0, 0, 0);
    // Tests render several times at the same depth, and values left by the previous picture could
    // reject the next one.
    ClearDepth(1);
    auto opaque = FwDirect3D::GetInstance().CreateBlendState(0);
    const float zero[4] = {0, 0, 0, 0};
    Context()->OMSetBlendState(opaque.Get(), zero, 0xffffffffu);
    shader_->SetToDevice();
    // World stays in the shader between draws, so a matrix set elsewhere would otherwise move the
    // model out of view.
    shader_->World = Matrix::Identity;
    shader_->DrawModel(&cube_, tint, nullptr);
    return ReadBackBuffer();
  }

  // The point of the cube's front face (z = -0.5) under a pixel's centre,
  // for the start-up camera at (0, 0, -5) looking along +z.
  Vector3 FrontFacePoint(int px, int py) const {
    const cbCamera& camera = FwShaderManager::GetInstance().ReadCameraData();
    // Takes the pixel's centre to the range -1 to 1: pixel 640 of 1280 becomes 640.5 / 1280 * 2 -
    // 1, about 0.0008. The next line flips y, because rows count downwards.
    const float x = (px + 0.5f) / kWidth * 2 - 1;
    const float y = 1 - (py + 0.5f) / kHeight * 2;
    // The depth of the face from the camera, -0.5 - (-5). Projection divides by depth, so
    // multiplying by it and dividing by the matrix scale recovers the position. The result only
    // holds for pixels the front face covers.
    const float t = 4.5f;
    return {t * x / camera.g_mP._11, t * y / camera.g_mP._22, -0.5f};
  }

  FwStandardShader* shader_ = nullptr;
  // Render draws whatever this holds; some tests put a quad or a square here in place of the cube.
  FwModel cube_;
};

::testing::AssertionResult PixelNear(const uint8_t* pixel, const Vector4& expected, int tolerance) {
  const float e[4] = {expected.x, expected.y, expected.z, expected.w};
  for (int c = 0; c < 4; ++c) {
    // Values are clamped before rounding, as the 8-bit target does, so a computed 1.5 is expected
    // as 255 and 0.5 as 128.
    const int want = static_cast<int>(std::lround(Saturate(e[c]) * 255));
    if (std::abs(pixel[c] - want) > tolerance)
      return ::testing::AssertionFailure() << "channel " << c << " is " << int(pixel[c]) << ", expected " << want;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(StandardShader, ConstantLayoutsMatchTheStructures) {
  struct Member {
    const char* name;
    size_t offset;
  };
  const Member object[] = {{"g_mW", offsetof(cbObject, g_mW)},
                           {"g_UVOffset", offsetof(cbObject, g_UVOffset)},
                           {"g_UVTiling", offsetof(cbObject, g_UVTiling)},
                           {"g_LightEnable", offsetof(cbObject, g_LightEnable)},
                           {"g_AlphaTestThreshold", offsetof(cbObject, g_AlphaTestThreshold)}};
  // These offsets count from the start of Material but are compared with offsets in the whole
  // block, which works as long as g_Material comes first in cbMaterial.
  const Member material[] = {{"g_Material.BaseColor", offsetof(cbMaterial::Material, BaseColor)},
                             {"g_Material.Emissive", offsetof(cbMaterial::Material, Emissive)},
                             {"g_Material.Metallic", offsetof(cbMaterial::Material, Metallic)},
                             {"g_Material.Roughness", offsetof(cbMaterial::Material, Roughness)}};
  // The casts give both stages one common type, which the list in the loop needs.
  for (const gpu::Shader* stage : {static_cast<const gpu::Shader*>(shader_->GetVertexShader()),
                                   static_cast<const gpu::Shader*>(shader_->GetPixelShader())}) {
    int found = 0;
    for (const gpu::ConstantBlockInfo& block : stage->ConstantBlocks()) {
      SCOPED_TRACE(block.name);
      // Every member the stage uses sits where the structure has it.
      auto check = [&](const Member* members, size_t count, uint32_t slot, size_t size) {
        EXPECT_EQ(block.slot, slot);
        // The structure may be larger than the block but not smaller, or the shader would read
        // beyond the data supplied.
        EXPECT_GE(size, block.byteSize);
        for (const auto& [name, offset] : block.memberOffsets)
          for (size_t i = 0; i < count; ++i) {
            if (name != members[i].name) continue;
            ++found;
            EXPECT_EQ(offset, members[i].offset) << name;
          }
      };
      // The counts 5 and 4 are the lengths of the tables above and have to grow with them.
      if (block.name == "cbObject") check(object, 5, 0, sizeof(cbObject));
      if (block.name == "cbMaterial") check(material, 4, 1, sizeof(cbMaterial));
      if (block.name == "cbCamera") {
        EXPECT_EQ(block.slot, 7u);
      }
      if (block.name == "cbLight") {
        EXPECT_EQ(block.slot, 8u);
      }
    }
    // A renamed member would match nothing and be skipped silently, so each stage has to find at
    // least two known ones.
    EXPECT_GE(found, 2);
  }
  // The pixel stage samples three textures, each through sampler slot 0.
  EXPECT_EQ(shader_->GetPixelShader()->TextureSlotsUsed(), 0b111u);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(shader_->GetPixelShader()->SamplerMap()[slot], 0);
}

TEST_F(StandardShader, TintAddsToBaseColourScalesEmissionAndFades) {
  FwModel model;
  FwMaterial material;
  for (float& c : material.BaseColor) c = 0.5f;
  material.BaseColor[3] = 1;
  material.Emissive[0] = 1;
  material.Metallic = 0.25f;
  material.Roughness = 0.75f;
  model.Materials = {material};
  // The positions do not matter here: only the constants written by the draw are read, not the
  // picture.
  std::vector<FwMeshVertex> vertices(3);
  model.Nodes.resize(1);
  model.Nodes[0].Mesh = std::make_shared<FwMesh>();
  // A subset is given as material number, first face and number of faces.
  model.Nodes[0].Mesh->Create(vertices, {{{0, 1, 2}}}, {{0, 0, 1}});
  shader_->SetToDevice();

  struct Case {
    float tint[4];
    float base[4];
    float emissive[3];
  };
  // The second row adds 1 to red, 0.5 + 1 = 1.5 without clamping, multiplies alpha by 0.5 and
  // scales the red emission 1 by the tint's red. The other rows have a red tint of 0 and so lose
  // the emission.
  const Case cases[] = {
      {{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}},
      {{1, 0, 0, 0.5f}, {1.5f, 0.5f, 0.5f, 0.5f}, {1, 0, 0}},
      {{0, 0, 0, 0.25f}, {0.5f, 0.5f, 0.5f, 0.25f}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tint[0]);
    shader_->DrawModel(&model, c.tint, nullptr);
    const cbMaterial::Material& m = shader_->MaterialConstants.Read().g_Material;
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m.BaseColor[i], c.base[i]);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(m.Emissive[i], c.emissive[i]);
    EXPECT_FLOAT_EQ(m.Metallic, 0.25f);
    EXPECT_FLOAT_EQ(m.Roughness, 0.75f);
    // Constants still marked dirty after the draw would mean that it ran with older values on the
    // GPU.
    EXPECT_FALSE(shader_->MaterialConstants.IsDirty());
    EXPECT_FALSE(shader_->ObjectConstants.IsDirty());
  }
}

TEST_F(StandardShader, NodeMatricesAndMissingMaterials) {
  FwModel model;
  FwMaterial material;
  material.BaseColorTexture = SolidTexture(10, 20, 30, 255);
  // An unusual value that shows later whether this material's constants are still in place.
  material.BaseColor[0] = 0.125f;
  model.Materials = {material};
  std::vector<FwMeshVertex> vertices(3);
  for (int i = 0; i < 3; ++i) {
    FwModelNode& node = model.Nodes.emplace_back();
    node.Transform = Matrix::CreateTranslation(static_cast<float>(i), 0, 0);
    node.Mesh = std::make_shared<FwMesh>();
    // A valid material, one beyond the list, none, and an empty range.
    node.Mesh->Create(vertices, {{{0, 1, 2}}}, {{0, 0, 1}, {5, 0, 1}, {-1, 0, 1}, {0, 0, 0}});
  }
  // The mesh nodes now sit at indices 0, 2 and 3 with x translations 0, 1 and 2. Inserting after
  // the loop also keeps the node references used there valid.
  model.Nodes.insert(model.Nodes.begin() + 1, FwModelNode{});  // a node without mesh counts too
  // Matched to nodes by index, so the second matrix belongs to the node without a mesh and node 3
  // has none.
  const std::vector<Matrix> overrides = {Matrix::CreateTranslation(0, 7, 0), Matrix::CreateTranslation(0, 8, 0),
                                         Matrix::CreateTranslation(0, 9, 0)};
  shader_->SetToDevice();
  shader_->World = Matrix::CreateTranslation(0, 0, 100);

  Context()->ResetCounters();
  shader_->DrawModel(&model, kNeutral, &overrides);
  // Three meshes times three subsets with a face. A bad material number does not stop a subset
  // from being drawn, but an empty range does.
  EXPECT_EQ(Context()->GetCounters().draws, 9u);  // three drawable subsets per mesh node
  // The last node (index 3) is past the overrides and keeps its own transform.
  EXPECT_TRUE(VecNear(shader_->ObjectConstants.Read().g_mW.Translation(), {2, 0, 100}));
  // The subsets without a usable material kept the first one's constants and
  // textures.
  EXPECT_FLOAT_EQ(shader_->MaterialConstants.Read().g_Material.BaseColor[0], 0.125f);
  gpu::Ref<gpu::ShaderResourceView> bound[3];
  Context()->PSGetShaderResources(0, 3, bound);
  EXPECT_EQ(bound[0].Get(), material.BaseColorTexture->GetShaderResourceView());
  // The material has no metallic-roughness texture, so the white one takes slot 1 and leaves the
  // material's factors unchanged.
  EXPECT_EQ(bound[1].Get(), FwDirect3D::GetInstance().GetWhiteTexture()->GetShaderResourceView());

  const std::vector<Matrix> two(overrides.begin(), overrides.begin() + 3);
  shader_->DrawModel(&model, kNeutral, &two);
  EXPECT_TRUE(VecNear(shader_->ObjectConstants.Read().g_mW.Translation(), {2, 0, 100}));
  const std::vector<Matrix> four = {overrides[0], overrides[1], overrides[2], Matrix::CreateTranslation(5, 5, 5)};
  shader_->DrawModel(&model, kNeutral, &four);
  // The fourth matrix replaces the node's own transform, giving x = 5 and not 5 + 2, and World
  // still adds 100 to z.
  EXPECT_TRUE(VecNear(shader_->ObjectConstants.Read().g_mW.Translation(), {5, 5, 105}));

  Context()->ResetCounters();
  // A null model and one without nodes both return without a draw.
  shader_->DrawModel(nullptr, kNeutral, nullptr);
  FwModel empty;
  shader_->DrawModel(&empty, kNeutral, nullptr);
  EXPECT_EQ(Context()->GetCounters().draws, 0u);
}

// A standard glTF quad, counter-clockwise toward +z in the file, faces the
// camera once imported; turned away it is culled by the default rasterizer.
TEST_F(StandardShader, FrontFacesOfAStandardFileFaceTheCamera) {
  gltftest::ScratchFolder folder("winding");
  gltftest::Document doc;
  // Four corners in the plane z = 0, listed counter-clockwise as seen from +z; the indices below
  // split them into two triangles of the same winding.
  const int positions = doc.AddPositions({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0});
  doc.AddNode({{"mesh", doc.AddMesh({doc.Primitive(positions, doc.AddIndices({0, 1, 2, 0, 2, 3}))})}});
  doc.SetScene({0});
  doc.Write(folder.Path("quad.gltf"));
  FwModel quad;
  ASSERT_TRUE(quad.Load(folder.Path("quad.gltf")));
  ASSERT_EQ(quad.Materials.size(), 1u);
  quad.Materials[0].BaseColor[3] = 1;
  Scene scene;
  SetCameraAndLight(scene);
  // Without lighting the pixel is just texture times base colour, so the result does not depend on
  // the normals.
  shader_->ObjectConstants.Data().g_LightEnable = 0;  // plain white
  cube_.Nodes = quad.Nodes;
  cube_.Materials = quad.Materials;

  std::vector<uint8_t> facing = Render(kNeutral);
  EXPECT_TRUE(PixelNear(Pixel(facing, 640, 360), {1, 1, 1, 1}, 1));
  // Half a turn about y shows the camera the back of the quad, and culling should leave the clear
  // colour exactly.
  cube_.Nodes[0].Transform = Matrix::CreateRotationY(Deg(180));
  std::vector<uint8_t> away = Render(kNeutral);
  EXPECT_TRUE(PixelNear(Pixel(away, 640, 360), {0, 0, 0, 0}, 0));
}

TEST_F(StandardShader, LitCubeMatchesTheFormula) {
  struct Case {
    const char* what;
    float tint[4];
    bool lit;
    bool fog;
  };
  // The second row is the one that shows emission: red 0.5 * 0.1 = 0.05 and green 0.2 * 0.05 =
  // 0.01. Its base colour becomes 1.0, 0.85 and 1.0.
  const Case cases[] = {
      {"neutral tint", {0, 0, 0, 1}, true, false},
      {"tinted, with emission", {0.1f, 0.05f, 0.0f, 1}, true, false},
      {"fogged", {0, 0, 0, 1}, true, true},
      {"unlit", {0, 0, 0, 1}, false, false},
      {"unlit and fogged", {0, 0, 0, 1}, false, true},
  };
  // All three have to lie on the front face, because the expected point and normal are worked out
  // for that face only.
  const int pixels[][2] = {{640, 360}, {690, 330}, {600, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.lit = c.lit;
    scene.fog = c.fog;
    LoadCube(scene);
    const FwMaterial& m = cube_.Materials[0];
    // Repeats the tint rule on the CPU: colour is added, alpha is multiplied and emission is
    // scaled.
    scene.baseColor = {m.BaseColor[0] + c.tint[0], m.BaseColor[1] + c.tint[1], m.BaseColor[2] + c.tint[2],
                       m.BaseColor[3] * c.tint[3]};
    scene.emissive = {m.Emissive[0] * c.tint[0], m.Emissive[1] * c.tint[1], m.Emissive[2] * c.tint[2]};
    SetCameraAndLight(scene);
    shader_->ObjectConstants.Data().g_LightEnable = c.lit ? 1 : 0;
    const std::vector<uint8_t> image = Render(c.tint);
    for (const auto& px : pixels) {
      SCOPED_TRACE(testing::Message() << "pixel " << px[0] << "," << px[1]);
      const Vector4 expected = ExpectedColour(scene, FrontFacePoint(px[0], px[1]), {0, 0, -1});
      // Two steps of tolerance leave room for rounding and for differences in floating-point
      // precision between the two evaluations.
      EXPECT_TRUE(PixelNear(Pixel(image, px[0], px[1]), expected, 2));
    }
    // Outside the cube the clear colour stays.
    EXPECT_TRUE(PixelNear(Pixel(image, 100, 100), {0, 0, 0, 0}, 0));
  }
}

TEST_F(StandardShader, TintAlphaHalvesAndTheAlphaTestDiscards) {
  Scene scene;
  LoadCube(scene);
  SetCameraAndLight(scene);
  shader_->ObjectConstants.Data().g_LightEnable = 0;
  const std::vector<uint8_t> opaque = Render(kNeutral);
  const uint8_t* full = Pixel(opaque, 640, 360);
  EXPECT_EQ(full[3], 255);

  const float half[4] = {0, 0, 0, 0.5f};
  const std::vector<uint8_t> faded = Render(half);
  const uint8_t* p = Pixel(faded, 640, 360);
  EXPECT_NEAR(p[3], 128, 1);
  // The stored colour itself is halved although blending is off, because the shader multiplies it
  // by the material's alpha.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], full[c] / 2.0, 1);  // unlit colour × material alpha

  struct Case {
    float threshold;
    float alpha;
    bool drawn;
  };
  // A pixel survives only if its alpha is greater than the threshold. The last rows use 0, which
  // also leaves the threshold at its default.
  const Case cases[] = {
      {0.5f, 0.5f, false},  // alpha equal to the threshold is discarded
      {0.49f, 0.5f, true},
      {0.0f, 0.0f, false},  // the default threshold drops only transparent pixels
      {0.0f, 0.01f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " vs " << c.alpha);
    shader_->ObjectConstants.Data().g_AlphaTestThreshold = c.threshold;
    const float tint[4] = {0, 0, 0, c.alpha};
    const std::vector<uint8_t> image = Render(tint);
    // Either channel is enough to count as drawn: at alpha 0.01 the stored alpha is about 0.01 *
    // 255 = 2.55, which still rounds to a value above 0.
    EXPECT_EQ(Pixel(image, 640, 360)[3] != 0 || Pixel(image, 640, 360)[0] != 0, c.drawn);
  }
}

// Where the alpha test cannot fire (a texture loaded fully opaque, opaque
// vertex colours, the threshold below the material alpha) the draw takes the
// pixel shader without it; wherever it could fire the test stays and still
// discards.
TEST_F(StandardShader, TheAlphaTestIsLeftOutOnlyWhereItCannotFire) {
  Scene scene;
  SetCameraAndLight(scene);
  testfiles::TempFolder folder{"tolvaren-alphatest"};
  // Writes a 2 x 2 image and loads it, since only a texture loaded from a file is known to be
  // opaque. The alpha in the name keeps the two variants apart.
  auto loaded = [&](uint8_t alpha) {
    const uint8_t texels[16] = {200, 150, 100, alpha, 200, 150, 100, alpha, 200, 150, 100, alpha, 200, 150, 100, alpha};
    const std::string path = folder / ("texel" + std::to_string(alpha) + ".png");
    EXPECT_NE(stbi_write_png(path.c_str(), 2, 2, 4, texels, 8), 0);
    auto texture = std::make_shared<FwTexture>();
    EXPECT_TRUE(texture->Load(path, false, false, false));
    return texture;
  };
  struct Case {
    const char* what;
    bool fromFile;
    uint8_t texelAlpha;
    uint8_t vertexAlpha;
    float threshold;
    float alpha;
    bool drawn;
    bool alphaTested;
  };
  // The translucent rows have 128 / 255, about 0.502, from vertex or texel, which is below the
  // threshold of 0.6 and gets discarded. The last row is opaque in fact, but its texture does not
  // know it, so the test stays on and the pixel is still drawn.
  const Case cases[] = {
      {"opaque throughout", true, 255, 255, 0.0f, 1.0f, true, false},
      {"threshold just below the alpha", true, 255, 255, 0.49f, 0.5f, true, false},
      {"threshold at the alpha", true, 255, 255, 0.5f, 0.5f, false, true},
      {"transparent tint", true, 255, 255, 0.0f, 0.0f, false, true},
      {"translucent vertex colours", true, 255, 128, 0.6f, 1.0f, false, true},
      {"translucent texels", true, 128, 255, 0.6f, 1.0f, false, true},
      {"a texture not read from a file", false, 255, 255, 0.0f, 1.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A square across the view's centre, both windings so culling shows one.
    std::vector<FwMeshVertex> vertices(4);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
      vertices[i].Pos = {corners[i][0], corners[i][1], 0.0f};
      vertices[i].UV = {0.5f, 0.5f};
      vertices[i].Normal = {0.0f, 0.0f, -1.0f};
      // White in the low three bytes with the alpha in the top byte.
      vertices[i].Color = 0x00FFFFFFu | (uint32_t{c.vertexAlpha} << 24);
    }
    // The last two faces repeat the first two in reverse order.
    const std::vector<FwMeshFace> faces = {{{0, 1, 2}}, {{0, 2, 3}}, {{0, 2, 1}}, {{0, 3, 2}}};
    FwModel square;
    square.Nodes.resize(1);
    square.Nodes[0].Index = 0;
    square.Nodes[0].Mesh = std::make_shared<FwMesh>();
    square.Nodes[0].Mesh->Create(vertices, faces, {{0, 0, 4}});
    FwMaterial material;
    material.BaseColorTexture = c.fromFile ? loaded(c.texelAlpha) : SolidTexture(200, 150, 100, c.texelAlpha);
    square.Materials = {material};
    cube_ = square;
    shader_->ObjectConstants.Data().g_LightEnable = 1;
    shader_->ObjectConstants.Data().g_AlphaTestThreshold = c.threshold;
    const float tint[4] = {0, 0, 0, c.alpha};
    const std::vector<uint8_t> image = Render(tint);
    const uint8_t* centre = Pixel(image, 640, 360);
    EXPECT_EQ(centre[0] != 0 || centre[3] != 0, c.drawn);
    // Render leaves the shader of its last draw bound, which tells which variant DrawModel chose.
    EXPECT_EQ(shader_->TestsAlpha(Context()->PSGetShader().Get()), c.alphaTested);
  }
  // The constants outlive this test's draws, so the threshold goes back to its default.
  shader_->ObjectConstants.Data().g_AlphaTestThreshold = 0.0f;
}

// The cheaper copies of the pixel shader (unlit without the fog block; lit
// plainly: no fog block, no point-light loop, the white emissive and
// metallic-roughness textures taken as 1) draw the full shader's pixels byte
// for byte, and a draw they would get wrong (fog on, a point light in use, a
// coloured emissive or metallic-roughness texture) keeps the full one.
TEST_F(StandardShader, TheCheaperCopiesDrawTheFullShadersPixels) {
  struct Case {
    const char* what;
    bool fog;
    bool pointLight;
    bool emissiveTexture;
    bool mrTexture;
    bool lit;
    bool cheaper;  // takes a copy other than the full lit shader
  };
  const Case cases[] = {
      {"nothing special", false, false, false, false, true, true},
      {"fog on", true, false, false, false, true, false},
      {"a point light in use", false, true, false, false, true, false},
      {"an emissive texture", false, false, true, false, true, false},
      {"a metallic-roughness texture", false, false, false, true, true, false},
      {"all at once", true, true, true, true, true, false},
      {"unlit", false, false, false, false, false, true},
      {"unlit and fogged", true, false, false, false, false, false},
  };
  FwShaderManager& manager = FwShaderManager::GetInstance();
  // Red and green are above 0 so that emission contributes; under a neutral tint the emissive
  // texture could not be seen.
  const float tint[4] = {0.1f, 0.05f, 0.0f, 1.0f};
  std::vector<uint8_t> plainPicture;  // the first case's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.fog = c.fog;
    LoadCube(scene);
    FwMaterial& material = cube_.Materials[0];
    // Colours other than white are needed, because a cheaper copy takes the white texture as 1 and
    // would be right to leave it out.
    if (c.emissiveTexture) material.EmissiveTexture = SolidTexture(40, 200, 90, 255);
    if (c.mrTexture) material.MetallicRoughnessTexture = SolidTexture(255, 60, 220, 255);
    SetCameraAndLight(scene);
    cbLight& light = manager.LightData();
    // Set after SetCameraAndLight, so it needs its own upload. The light is 1 unit in front of the
    // face at z = -0.5, well within its radius of 3.
    light.g_PL_Num = c.pointLight ? 1 : 0;
    light.g_PL[0].pos = {0.2f, 0.1f, -1.5f};
    light.g_PL[0].radius = 3.0f;
    manager.UploadLight();
    shader_->ObjectConstants.Data().g_LightEnable = c.lit ? 1 : 0;
    // The first picture forces the full shader as the reference; the second lets DrawModel choose.
    // The order matters, because the check on the bound shader below looks at the last draw.
    shader_->SetAlwaysFullShader(true);
    const std::vector<uint8_t> full = Render(tint);
    shader_->SetAlwaysFullShader(false);
    const std::vector<uint8_t> cheaper = Render(tint);
    EXPECT_EQ(cheaper, full);
    EXPECT_EQ(Context()->PSGetShader().Get() != shader_->GetPixelShader(), c.cheaper);
    // Each lit feature shows in the picture, so a copy that dropped it would
    // have been caught above.
    if (!c.lit) continue;
    // The first row has no extra feature, so its picture is the one each later lit row has to
    // differ from.
    if (plainPicture.empty())
      plainPicture = full;
    else
      EXPECT_NE(full, plainPicture);
  }
  // The light and camera data belong to the shared manager, so the point light and the fog are
  // switched off and uploaded again.
  manager.LightData().g_PL_Num = 0;
  manager.UploadLight();
  manager.CameraData().g_DistanceFogEnable = 0;
  manager.UploadCamera();
  shader_->ObjectConstants.Data().g_LightEnable = 1;
}
