// The one way the game's shaders are built: a program either has all of
// its vertex shader, input layout and pixel shader or none of them, says on
// stderr which shader and which part failed, and Bind puts exactly the three
// on the context.
#include <gtest/gtest.h>

#include <string>

#include "framework/shader/FwShaderProgram.h"
#include "support/GpuFixture.h"

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec4 inPosition;
void main() { gl_Position = inPosition; }
)";
const char* const kPixel = R"(
layout(binding = TEX_SLOT(0)) uniform sampler2D g_tex;
layout(location = 0) out vec4 outColor;
void main() { outColor = texture(g_tex, vec2(0.5)); }
)";
const char* const kBroken = "void main() { this is not GLSL }";

const gpu::InputElementDesc kPosition[] = {
    {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0, gpu::InputClassification::PerVertex, 0},
};
// A format no vertex attribute can have.
const gpu::InputElementDesc kUnreadable[] = {
    {"POSITION", 0, gpu::Format::D32_Float, 0, 0, gpu::InputClassification::PerVertex, 0},
};

class FwShaderProgramTest : public GpuFixture {
 protected:
  // Compile failures abort in strict builds; these tests make them on purpose.
  void SetUp() override {
    GpuFixture::SetUp();
    gpu::SetStrictErrors(false);
  }
  void TearDown() override {
    gpu::SetStrictErrors(true);
    GpuFixture::TearDown();
  }

  static bool IsEmpty(const FwShaderProgram& program) {
    return !program.GetVertexShader() && !program.GetInputLayout() && !program.GetPixelShader();
  }
};

TEST_F(FwShaderProgramTest, BuildsAllThreeAndBindsExactlyThem) {
  FwShaderProgram program;
  ASSERT_TRUE(program.Build({"probe", kVertex, kPixel, kPosition, 1, 1}));
  EXPECT_EQ(program.GetVertexShader()->Name(), "probe.vs");
  EXPECT_EQ(program.GetPixelShader()->Name(), "probe.ps");
  EXPECT_EQ(program.GetPixelShader()->SamplerMap()[0], 1) << "textures sample through the slot asked for";

  Context()->ResetCounters();
  program.Bind(*Context());
  EXPECT_EQ(Context()->VSGetShader().Get(), program.GetVertexShader());
  EXPECT_EQ(Context()->PSGetShader().Get(), program.GetPixelShader());
  EXPECT_EQ(Context()->IAGetInputLayout().Get(), program.GetInputLayout());
  EXPECT_EQ(Context()->GetCounters().stateChanges, 3u);

  program.Release();
  EXPECT_TRUE(IsEmpty(program));
  program.Release();  // a second release finds nothing
}

TEST_F(FwShaderProgramTest, AFailedPartLeavesTheProgramEmptyAndIsNamedOnce) {
  struct Case {
    const char* vertex;
    const gpu::InputElementDesc* layout;
    const char* pixel;
    const char* message;
  };
  const Case cases[] = {
      {kBroken, kPosition, kPixel, "shader 'probe': vertex shader failed"},
      {kVertex, kUnreadable, kPixel, "shader 'probe': input layout failed"},
      {kVertex, kPosition, kBroken, "shader 'probe': pixel shader failed"},
  };
  for (const Case& c : cases) {
    FwShaderProgram program;
    ASSERT_TRUE(program.Build({"probe", kVertex, kPixel, kPosition, 1, 0}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(program.Build({"probe", c.vertex, c.pixel, c.layout, 1, 0})) << c.message;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(IsEmpty(program)) << c.message << ": a rebuild starts clean and a failure keeps nothing";
    const size_t at = said.find(c.message);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("shader 'probe':", at + 1), std::string::npos) << "reported once: " << said;
  }
}

TEST(FwShaderProgramWithoutDevice, FailsQuietly) {
  FwShaderProgram program;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(program.Build({"probe", kVertex, kPixel, kPosition, 1, 0}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
