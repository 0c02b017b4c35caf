// The constant layouts the C++ side writes must be exactly the blocks the
// compiled shaders read; and the shared camera and light constants start as
// the game expects.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "framework/shader/FwShaderManager.h"
#include "framework/shader/SharedConstants.h"
#include "support/SceneTestSupport.h"

namespace {

using scenetest::ShaderFixture;

// The C++ view of one constant block: the slot it is bound to, its size in bytes and the byte
// offset of each member. Member names are spelled the way shader reflection reports them, since
// CheckBlocks looks them up by that text.
struct BlockLayout {
  uint32_t slot;
  size_t size;
  std::map<std::string, size_t> offsets;
};

// Every block our C++ code fills, by name, with its members' offsets.
const std::map<std::string, BlockLayout>& KnownBlocks() {
  // Built on the first call and then shared. Returning the same map each time also lets
  // CheckBlocks compare an iterator from one call with end() from another.
  static const std::map<std::string, BlockLayout> blocks = [] {
    std::map<std::string, BlockLayout> b;
    b["cbCamera"] = {7, sizeof(cbCamera),
                     {{"g_mV", offsetof(cbCamera, g_mV)},
                      {"g_mP", offsetof(cbCamera, g_mP)},
                      {"g_CamPos", offsetof(cbCamera, g_CamPos)},
                      {"g_DistanceFogEnable", offsetof(cbCamera, g_DistanceFogEnable)},
                      {"g_DistanceFogColor", offsetof(cbCamera, g_DistanceFogColor)},
                      {"g_DistanceFogDensity", offsetof(cbCamera, g_DistanceFogDensity)}}};
    BlockLayout light{8, sizeof(cbLight),
                      {{"g_AmbientLight", offsetof(cbLight, g_AmbientLight)},
                       {"g_DL_Dir", offsetof(cbLight, g_DL_Dir)},
                       {"g_DL_Color", offsetof(cbLight, g_DL_Color)},
                       {"g_PL_Num", offsetof(cbLight, g_PL_Num)}}};
    // Each element of the light array is listed member by member, for example "g_PL[3].radius" at
    // the start of g_PL plus three records plus the offset of radius within a record.
    for (int i = 0; i < kMaxPointLights; ++i) {
      const std::string record = "g_PL[" + std::to_string(i) + "].";
      const size_t base = offsetof(cbLight, g_PL) + i * sizeof(PointLight);
      light.offsets[record + "color"] = base + offsetof(PointLight, color);
      light.offsets[record + "radius"] = base + offsetof(PointLight, radius);
      light.offsets[record + "pos"] = base + offsetof(PointLight, pos);
      // The filler member needs an entry too: the shader text declares it, and a reported member
      // without an entry counts as a failure.
      light.offsets[record + "tmp4"] = base + offsetof(PointLight, tmp4);
    }
    b["cbLight"] = light;
    b["cbSprite"] = {0, sizeof(cbSprite),
                     {{"g_mTransform", offsetof(cbSprite, g_mTransform)}, {"g_color", offsetof(cbSprite, g_color)}}};
    b["cbProjection"] = {1, sizeof(cbProjection), {{"g_mProj", offsetof(cbProjection, g_mProj)}}};
    // Has the same slot as cbSprite. The sprite shader reads one and the effect shader the other,
    // so each has to have its own buffer bound there before it draws.
    b["cbPerObject"] = {0, sizeof(cbPerObject),
                        {{"g_mW", offsetof(cbPerObject, g_mW)},
                         {"g_UVOffset", offsetof(cbPerObject, g_UVOffset)},
                         {"g_UVTiling", offsetof(cbPerObject, g_UVTiling)},
                         {"g_AlphaTestThreshold", offsetof(cbPerObject, g_AlphaTestThreshold)}}};
    return b;
  }();
  return blocks;
}

// Checks every block of a compiled shader against its C++ layout; returns
// the names of the blocks it found.
std::set<std::string> CheckBlocks(const gpu::Shader* shader, bool allBlocksKnown) {
  std::set<std::string> seen;
  for (const gpu::ConstantBlockInfo& block : shader->ConstantBlocks()) {
    SCOPED_TRACE(shader->Name() + " / " + block.name);
    auto known = KnownBlocks().find(block.name);
    if (known == KnownBlocks().end()) {
      // A block missing from the table is an error only if the caller says the shader uses none
      // but known ones. Either way it is left out of the returned names.
      EXPECT_FALSE(allBlocksKnown) << "a block without a C++ layout";
      continue;
    }
    seen.insert(block.name);
    const BlockLayout& layout = known->second;
    EXPECT_EQ(block.slot, layout.slot);
    // The shader's block may not be larger than the C++ struct, or the shader would read beyond
    // what the struct fills.
    EXPECT_LE(block.byteSize, layout.size);
    // Together with the check above this allows the struct 0 to 15 bytes more. Against a struct of
    // 160 bytes, a block of 148 passes (163 >= 160) and one of 140 fails (155 < 160).
    EXPECT_GE(block.byteSize + 15, layout.size) << "the C++ layout only pads to a whole register";
    // Walks only the members the shader reports, so a C++ member absent from the shader goes
    // unnoticed here.
    for (const auto& [member, offset] : block.memberOffsets) {
      auto expected = layout.offsets.find(member);
      if (expected == layout.offsets.end()) {
        ADD_FAILURE() << "member " << member << " has no C++ counterpart";
        continue;
      }
      EXPECT_EQ(offset, expected->second) << member;
    }
  }
  return seen;
}

class ShaderConstantsTest : public ShaderFixture {};

TEST_F(ShaderConstantsTest, SpriteAndEffectBlocksMatchTheirCppLayouts) {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  // CheckBlocks dereferences the shader, so a missing one has to end the test first.
  ASSERT_NE(shaders.GetSpriteShader().GetVertexShader(), nullptr);
  ASSERT_NE(shaders.GetEffectShader().GetVertexShader(), nullptr);
  using Names = std::set<std::string>;
  // Comparing the whole set also catches a block that has vanished from the shader, which the
  // checks inside CheckBlocks cannot see.
  EXPECT_EQ(CheckBlocks(shaders.GetSpriteShader().GetVertexShader(), true), (Names{"cbSprite", "cbProjection"}));
  EXPECT_EQ(CheckBlocks(shaders.GetSpriteShader().GetPixelShader(), true), (Names{"cbSprite"}));
  EXPECT_EQ(CheckBlocks(shaders.GetEffectShader().GetVertexShader(), true), (Names{"cbPerObject", "cbCamera"}));
  EXPECT_EQ(CheckBlocks(shaders.GetEffectShader().GetPixelShader(), true), (Names{"cbPerObject"}));
}

TEST_F(ShaderConstantsTest, TheStandardShaderReadsTheSharedBlocksAsLaidOut) {
  FwStandardShader& standard = FwShaderManager::GetInstance().GetStandardShader();
  if (!standard.GetVertexShader() || !standard.GetPixelShader())
    GTEST_SKIP() << "the standard shader has no program yet";
  // False, because this shader may have blocks that are not in the table; only the shared ones are
  // compared.
  std::set<std::string> seen = CheckBlocks(standard.GetVertexShader(), false);
  // merge adds the pixel shader's names to those of the vertex shader, so it is enough if either
  // stage reads a block.
  seen.merge(CheckBlocks(standard.GetPixelShader(), false));
  EXPECT_TRUE(seen.count("cbCamera"));
  EXPECT_TRUE(seen.count("cbLight"));
}

// The probe adds every member into its output because a GLSL compiler may drop unused ones from
// what it reports. Indexing the lights with g_PL_Num, unknown at compile time, keeps all the array
// elements in use as well.
TEST_F(ShaderConstantsTest, TheSharedBlockTextMatchesTheCppLayoutsOnItsOwn) {
  // Every member declared, also those a shader leaves unused, in one program.
  const std::string source = std::string(kCameraConstantsGlsl) + kLightConstantsGlsl + R"(
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(g_mV[0][0] + g_mP[0][0] + g_CamPos.x + float(g_DistanceFogEnable) + g_DistanceFogColor.x +
                  g_DistanceFogDensity + g_AmbientLight.x + g_DL_Dir.x + g_DL_Color.x +
                  g_PL[g_PL_Num].color.x + g_PL[g_PL_Num].radius + g_PL[g_PL_Num].pos.x + g_PL[g_PL_Num].tmp4);
}
)";
  gpu::Ref<gpu::PixelShader> probe = Device()->CreatePixelShader(source, gpu::AllTexturesUseSampler(0), "probe");
  ASSERT_NE(probe, nullptr) << gpu::LastShaderLog();
  EXPECT_EQ(CheckBlocks(probe.Get(), true), (std::set<std::string>{"cbCamera", "cbLight"}));
  // Closes the gap left by CheckBlocks: every reported member is known to be in the table, so
  // equal counts mean that no C++ member is missing from the shader text.
  for (const gpu::ConstantBlockInfo& block : probe->ConstantBlocks())
    EXPECT_EQ(block.memberOffsets.size(), KnownBlocks().at(block.name).offsets.size()) << block.name;
}

TEST_F(ShaderConstantsTest, DefaultsAreTheGameStartValues) {
  // A fresh local object, so the values come from the struct itself and not from what the shader
  // manager has set.
  const cbCamera camera;
  EXPECT_EQ(camera.g_mV, Matrix::Identity);
  EXPECT_EQ(camera.g_mP, Matrix::Identity);
  EXPECT_EQ(camera.g_CamPos, Vector3(0, 0, 0));
  EXPECT_EQ(camera.g_DistanceFogEnable, 0);
  EXPECT_EQ(camera.g_DistanceFogColor, Vector3(1, 1, 1));
  EXPECT_EQ(camera.g_DistanceFogDensity, 0.001f);

  const cbLight light;
  EXPECT_EQ(light.g_AmbientLight, Vector3(0, 0, 0));
  EXPECT_EQ(light.g_DL_Dir, Vector3(0, -1, 0));
  EXPECT_EQ(light.g_DL_Color, Vector3(1, 1, 1));
  EXPECT_EQ(light.g_PL_Num, 0);
  for (const PointLight& p : light.g_PL) {
    EXPECT_EQ(p.color, Vector3(3, 3, 3));
    EXPECT_EQ(p.radius, 0.0f);
    EXPECT_EQ(p.pos, Vector3(0, 0, 0));
  }

  const cbSprite sprite;
  EXPECT_EQ(sprite.g_mTransform, Matrix::Identity);
  EXPECT_EQ(sprite.g_color, Vector4(1, 1, 1, 1));
  const cbPerObject perObject;
  EXPECT_EQ(perObject.g_UVOffset, Vector2(0, 0));
  EXPECT_EQ(perObject.g_UVTiling, Vector2(1, 1));
  EXPECT_EQ(perObject.g_AlphaTestThreshold, 0.0f);
}

TEST_F(ShaderConstantsTest, InitSetsTheStartViewAndPerspectiveAndBindsSlots7And8) {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  const cbCamera& camera = shaders.ReadCameraData();
  // Moving the world by 5 along z is the view of a camera at z = -5 looking towards +z.
  EXPECT_EQ(camera.g_mV, Matrix::CreateTranslation(0, 0, 5));
  // The vertical scale 1.7320508 is 1 / tan(30 degrees), a 60 degree field of view. Divided by the
  // 16:9 aspect ratio it gives the horizontal 0.9742786.
  EXPECT_NEAR(camera.g_mP.m[0][0], 0.9742786f, 1e-6f);
  EXPECT_NEAR(camera.g_mP.m[1][1], 1.7320508f, 1e-6f);
  // With near plane 0.01 and far plane 1000 this is 1000 / 999.99 = 1.00001, and m[3][2] is the
  // same value times -0.01.
  EXPECT_NEAR(camera.g_mP.m[2][2], 1.00001f, 1e-6f);
  // Copies view z into w, with a positive sign as the view is left-handed.
  EXPECT_EQ(camera.g_mP.m[2][3], 1.0f);
  EXPECT_NEAR(camera.g_mP.m[3][2], -0.0100001f, 1e-8f);
  EXPECT_EQ(camera.g_mP.m[3][3], 0.0f);
  EXPECT_EQ(camera.g_DistanceFogEnable, 0);
  EXPECT_TRUE(shaders.IsCameraDirty()) << "uploaded by the first begin-draw step";

  // Both stages are checked, because vertex and pixel shaders have separate constant buffer
  // bindings.
  for (uint32_t slot : {kCameraConstantsSlot, kLightConstantsSlot}) {
    gpu::Ref<gpu::Buffer> vs, ps;
    Context()->VSGetConstantBuffers(slot, 1, &vs);
    Context()->PSGetConstantBuffers(slot, 1, &ps);
    gpu::Buffer* expected = slot == kCameraConstantsSlot ? shaders.GetCameraBuffer() : shaders.GetLightBuffer();
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(vs.Get(), expected) << slot;
    EXPECT_EQ(ps.Get(), expected) << slot;
  }
  // Two matrices of 64 bytes, then two rows of 16, each a three-float vector followed by one
  // 4-byte value: 128 + 32 = 160.
  EXPECT_EQ(shaders.GetCameraBuffer()->GetDesc().byteWidth, 160u);
  EXPECT_EQ(shaders.GetLightBuffer()->GetDesc().byteWidth, 3264u);
}

TEST_F(ShaderConstantsTest, WriteAccessMarksForUploadAndReleaseKeepsTheCpuCopies) {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  shaders.UploadCamera();
  EXPECT_FALSE(shaders.IsCameraDirty());
  // Asking for write access is what marks the data, not a change in value, so code that only reads
  // should use ReadCameraData(). The matrix is copied here to be compared after the release.
  const Matrix view = shaders.CameraData().g_mV;  // only read, through write access
  EXPECT_TRUE(shaders.IsCameraDirty());

  shaders.LightData().g_AmbientLight = {0.7f, 0.7f, 0.7f};
  // The upload leaves the light data unmarked, so the mark found after Release() must have been
  // set by Release() itself.
  shaders.UploadLight();
  shaders.Release();
  EXPECT_EQ(shaders.GetCameraBuffer(), nullptr);
  EXPECT_EQ(shaders.GetLightBuffer(), nullptr);
  // The GPU buffers are gone while the CPU values remain, so the data has to count as not uploaded
  // for new buffers to be filled.
  EXPECT_TRUE(shaders.IsCameraDirty());
  EXPECT_TRUE(shaders.IsLightDirty());
  EXPECT_EQ(shaders.ReadCameraData().g_mV, view);
  EXPECT_EQ(shaders.ReadLightData().g_AmbientLight, Vector3(0.7f, 0.7f, 0.7f));
  EXPECT_EQ(shaders.GetSpriteShader().GetVertexShader(), nullptr);
  EXPECT_EQ(shaders.GetEffectShader().GetVertexShader(), nullptr);
  shaders.Release();  // a second release finds nothing
  // Shows that Init() works again after a release, and gives the teardown a manager in its usual
  // state.
  shaders.Init();     // the fixture's teardown releases again
  EXPECT_NE(shaders.GetSpriteShader().GetVertexShader(), nullptr);
}

}  // namespace
