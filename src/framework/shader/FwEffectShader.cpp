/*
 * Assembles the GLSL for textured, vertex-coloured triangles, compiles it and owns the constants
 * it reads. The per-object block is put in front of both stages, so the vertex shader's matrix and
 * tiling and the pixel shader's alpha threshold come from one buffer. Init has to succeed before
 * SetToDevice has shaders to bind. The block's text is also handed out, which lets the quad batch
 * shader declare the same layout.
 */
#include "framework/shader/FwEffectShader.h"

#include <string>

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/SharedConstants.h"

namespace {

// Must match the C++ cbPerObject byte for byte: std140 puts the matrix at 0, the two vec2 at 64
// and 72 and the float at 80.
const char* const kPerObjectGlsl = R"(
layout(std140, row_major, binding = CB_SLOT(0)) uniform cbPerObject {
  mat4 g_mW;
  vec2 g_UVOffset;
  vec2 g_UVTiling;
  float g_AlphaTestThreshold;
};
)";

const char* const kVertexMain = R"(
layout(location = 0) in vec4 inPosition;  // x, y, z from the vertex, w = 1
layout(location = 1) in vec2 inTexCoord;
layout(location = 2) in vec4 inColor;
layout(location = 0) out vec2 outTexCoord;
layout(location = 1) out vec4 outColor;
void main() {
  gl_Position = ((inPosition * g_mW) * g_mV) * g_mP;
  outTexCoord = inTexCoord * g_UVTiling + g_UVOffset;
  outColor = inColor;
}
)";

const char* const kPixelMain = R"(
layout(binding = TEX_SLOT(0)) uniform sampler2D g_tex;
layout(location = 0) in vec2 inTexCoord;
layout(location = 1) in vec4 inColor;
layout(location = 0) out vec4 outColor;
void main() {
  vec4 c = texture(g_tex, inTexCoord) * inColor;
  if (g_AlphaTestThreshold >= c.a) discard;
  outColor = c;
}
)";

// The string is a function static, so the pointer VertexShaderSource takes from it stays valid
// after the call.
const std::string& VertexSource() {
  static const std::string source = std::string(kPerObjectGlsl) + kCameraConstantsGlsl + kVertexMain;
  return source;
}

const std::string& PixelSource() {
  static const std::string source = std::string(kPerObjectGlsl) + kPixelMain;
  return source;
}

const gpu::InputElementDesc kEffectVertexLayout[] = {
    {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0, gpu::InputClassification::PerVertex, 0},
    {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12, gpu::InputClassification::PerVertex, 0},
    {"COLOR", 0, gpu::Format::R32G32B32A32_Float, 0, 20, gpu::InputClassification::PerVertex, 0},
};

}  // namespace

const char* FwEffectShader::VertexShaderSource() { return VertexSource().c_str(); }
const char* FwEffectShader::PixelShaderSource() { return PixelSource().c_str(); }

bool FwEffectShader::Init() {
  Release();
  if (!program_.Build({"effect", VertexSource(), PixelSource(), kEffectVertexLayout, 3, 0})) {
    Release();
    return false;
  }
  perObjectConstants_.Create(nullptr);
  return true;
}

void FwEffectShader::Release() {
  program_.Release();
  perObjectConstants_.Release();
  // The GPU copy is gone: whatever the CPU copy holds must go up again.
  perObjectConstants_.Data();
}

void FwEffectShader::SetToDevice() {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  program_.Bind(*context);
  gpu::Buffer* buffer = perObjectConstants_.GetGpuBuffer();
  context->VSSetConstantBuffers(0, 1, &buffer);
  context->PSSetConstantBuffers(0, 1, &buffer);
}

const char* FwEffectShader::PerObjectBlockSource() { return kPerObjectGlsl; }
