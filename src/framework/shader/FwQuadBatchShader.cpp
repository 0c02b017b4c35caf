/*
 * Draws up to 256 textured quads with one instanced call and no vertex buffer. The caller fills
 * the CPU table through Quads; Draw copies it to a constant buffer, where the vertex shader finds
 * its quad by gl_InstanceID and its corner by gl_VertexID. Tiling, offset and alpha threshold come
 * from the effect shader passed to Draw, so their values at that moment apply to the whole batch.
 * Quads is only usable between a successful Init and the next Release.
 */
#include "framework/shader/FwQuadBatchShader.h"

#include <string>

#include "framework/graphics/FwDirect3D.h"
#include "framework/shader/FwEffectShader.h"
#include "framework/shader/SharedConstants.h"

namespace {

// The effect shader's vertex stage with its inputs read from the table: the
// same expressions on the same values.
const char* const kVertexMain = R"(
struct BatchQuad {
  mat4 world;
  vec4 colour;
  vec4 corners[4];
  uvec4 texture;
};
layout(std140, row_major, binding = CB_SLOT(2)) uniform cbQuadBatch {
  BatchQuad g_quads[256];
};
layout(location = 0) out vec2 outTexCoord;
layout(location = 1) out vec4 outColor;
layout(location = 2) flat out uint outTexture;
void main() {
  vec4 inPosition = g_quads[gl_InstanceID].corners[gl_VertexID];
  vec2 inTexCoord = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = ((inPosition * g_quads[gl_InstanceID].world) * g_mV) * g_mP;
  outTexCoord = inTexCoord * g_UVTiling + g_UVOffset;
  outColor = g_quads[gl_InstanceID].colour;
  outTexture = g_quads[gl_InstanceID].texture.x;
}
)";

// The texture index can differ between instances of one draw, and core GLSL does not allow a
// sampler array to be indexed by such a value, so a chain of tests picks the sampler. An index of
// 3 or more reads g_tex3.
const char* const kPixelMain = R"(
layout(binding = TEX_SLOT(0)) uniform sampler2D g_tex0;
layout(binding = TEX_SLOT(1)) uniform sampler2D g_tex1;
layout(binding = TEX_SLOT(2)) uniform sampler2D g_tex2;
layout(binding = TEX_SLOT(3)) uniform sampler2D g_tex3;
layout(location = 0) in vec2 inTexCoord;
layout(location = 1) in vec4 inColor;
layout(location = 2) flat in uint inTexture;
layout(location = 0) out vec4 outColor;
void main() {
  vec4 texel;
  if (inTexture == 0u) texel = texture(g_tex0, inTexCoord);
  else if (inTexture == 1u) texel = texture(g_tex1, inTexCoord);
  else if (inTexture == 2u) texel = texture(g_tex2, inTexCoord);
  else texel = texture(g_tex3, inTexCoord);
  vec4 c = texel * inColor;
  if (g_AlphaTestThreshold >= c.a) discard;
  outColor = c;
}
)";

static_assert(FwQuadBatchShader::kMaxQuads == 256 && FwQuadBatchShader::kTableSlot == 2,
              "the GLSL above spells both out");

}  // namespace

bool FwQuadBatchShader::Init() {
  Release();
  const std::string vertex = std::string(FwEffectShader::PerObjectBlockSource()) + kCameraConstantsGlsl + kVertexMain;
  const std::string pixel = std::string(FwEffectShader::PerObjectBlockSource()) + kPixelMain;
  // The layout has no elements because corners and colours come from the table. A failed Build
  // empties the program itself, and the table is still released from above.
  if (!program_.Build({"effect quad batch", vertex, pixel, nullptr, 0, 0})) return false;
  quads_.assign(kMaxQuads, Quad{});
  if (!table_.Create(gpu::Bind::ConstantBuffer, kMaxQuads * sizeof(Quad), gpu::Usage::Default, nullptr)) {
    Release();
    return false;
  }
  return true;
}

void FwQuadBatchShader::Release() {
  program_.Release();
  table_.Release();
  quads_.clear();
}

void FwQuadBatchShader::Draw(FwEffectShader& effect, uint32_t count,
                             gpu::ShaderResourceView* const (&textures)[kTextures]) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context || !IsReady() || count == 0) return;
  // Quads past the table's end are dropped: a count of 300 draws the first 256.
  if (count > kMaxQuads) count = kMaxQuads;
  program_.Bind(*context);
  context->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  effect.UploadPerObject();
  gpu::Buffer* perObject = effect.PerObjectBuffer();
  gpu::Buffer* table = table_.GetBuffer();
  context->VSSetConstantBuffers(0, 1, &perObject);
  context->PSSetConstantBuffers(0, 1, &perObject);
  context->VSSetConstantBuffers(kTableSlot, 1, &table);
  context->PSSetShaderResources(0, kTextures, textures);
  // The whole table goes up whatever the count, 256 × 160 = 40960 bytes, so quads_ must keep its
  // full size while the shader is ready.
  table_.WriteData(quads_.data(), kMaxQuads * sizeof(Quad));
  // Four vertices per instance: vertex 2, for example, takes corners[2] and the texture coordinate
  // (2 & 1, 2 >> 1) = (0, 1).
  context->DrawInstanced(4, count, 0, 0);
}
