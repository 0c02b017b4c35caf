#include "framework/shader/FwStandardShader.h"

#include <string>

#include "framework/graphics/FwDirect3D.h"
#include "framework/model/FwModel.h"
#include "framework/shader/FwShaderManager.h"
#include "framework/shader/SharedConstants.h"

namespace {

// The standard shader's own blocks; the camera and light blocks come from
// the shared layouts.
const char* const kOwnBlocks = R"(
layout(std140, row_major, binding = CB_SLOT(0)) uniform cbObject {
  mat4 g_mW;
  vec2 g_UVOffset;
  vec2 g_UVTiling;
  int g_LightEnable;
  float g_AlphaTestThreshold;
};
struct Material {
  vec4 BaseColor;
  vec3 Emissive;
  float Metallic;
  float Roughness;
};
layout(std140, row_major, binding = CB_SLOT(1)) uniform cbMaterial {
  Material g_Material;
};
)";

const char* const kVertexBody = R"(
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec3 inNormal;
layout(location = 3) in vec4 inColor;

layout(location = 0) out vec2 outUV;
layout(location = 1) out vec3 outNormal;
layout(location = 2) out vec4 outColor;
layout(location = 3) out vec3 outWorldPos;

void main() {
  vec4 worldPos = vec4(inPos, 1.0) * g_mW;
  gl_Position = worldPos * g_mV * g_mP;
  outUV = inUV * g_UVTiling + g_UVOffset;
  outNormal = normalize(inNormal * mat3(g_mW));
  outColor = inColor;
  outWorldPos = worldPos.xyz;
}
)";

const char* const kPixelBody = R"(
layout(binding = TEX_SLOT(0)) uniform sampler2D g_baseTex;
layout(binding = TEX_SLOT(1)) uniform sampler2D g_emissiveTex;
layout(binding = TEX_SLOT(2)) uniform sampler2D g_mrTex;

layout(location = 0) in vec2 inUV;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec3 inWorldPos;

layout(location = 0) out vec4 outTarget;

// x^e as 2^(e * log2 x), which is 0 for x = 0.
float PowerOf(float x, float e) {
  return x > 0.0 ? exp2(e * log2(x)) : 0.0;
}

// One light's diffuse and specular share, before the material alpha.
vec3 Shade(vec3 N, vec3 V, vec3 L, vec3 lightColor, vec3 diffuseColor, vec3 specularColor,
           float power, float norm) {
  vec3 H = normalize(V + L);
  return diffuseColor * clamp(dot(N, L), 0.0, 1.0) * 0.31830987 * lightColor +
         specularColor * lightColor * PowerOf(clamp(dot(N, H), 0.0, 1.0), power) * norm;
}

void main() {
  vec4 base = texture(g_baseTex, inUV) * g_Material.BaseColor * inColor;
#ifndef NO_ALPHA_TEST
  if (g_AlphaTestThreshold >= base.a) discard;
#endif
  vec3 toCam = g_CamPos - inWorldPos;
  float camDist = length(toCam);
  float materialAlpha = g_Material.BaseColor.a;
  vec3 color;
#ifdef UNLIT
  color = base.rgb * materialAlpha;
#else
#ifdef PLAIN_LIT
  {
#else
  if (g_LightEnable != 0) {
#endif
    vec3 N = normalize(inNormal);
    vec3 V = toCam / camDist;
#ifdef PLAIN_LIT
    const vec4 mr = vec4(1.0);
    const vec3 emissiveTexel = vec3(1.0);
#else
    vec4 mr = texture(g_mrTex, inUV);
    vec3 emissiveTexel = texture(g_emissiveTex, inUV).rgb;
#endif
    float metallic = mr.b * g_Material.Metallic;
    float roughness = mr.g * g_Material.Roughness;
    vec3 diffuseColor = base.rgb * (1.0 - metallic);
    vec3 specularColor = 0.04 + metallic * (base.rgb - 0.04);
    float power = exp2((1.0 - roughness) * 13.0);
    float norm = (power + 2.0) * 0.15915494;

    vec3 light = Shade(N, V, -g_DL_Dir, g_DL_Color, diffuseColor, specularColor, power, norm) * materialAlpha;
    // Records past the array read as zero lights on the original hardware;
    // stopping at the array's end gives the same picture.
#ifndef PLAIN_LIT
    int count = min(g_PL_Num, 100);
    for (int i = 0; i < count; ++i) {
      vec3 d = g_PL[i].pos - inWorldPos;
      float dist = length(d);
      if (dist < g_PL[i].radius) {
        float atten = clamp(1.0 - dist / g_PL[i].radius, 0.0, 1.0);
        light += Shade(N, V, d / dist, g_PL[i].color, diffuseColor, specularColor, power, norm) * atten *
                 materialAlpha;
      }
    }
#endif
    color = base.rgb * g_AmbientLight * materialAlpha + light + emissiveTexel * g_Material.Emissive * materialAlpha;
  }
#ifndef PLAIN_LIT
  else {
    color = base.rgb * materialAlpha;
  }
#endif
#endif
#ifndef NO_FOG
  if (g_DistanceFogEnable != 0) {
    float fog = min(1.0, 1.0 / exp(camDist * g_DistanceFogDensity));
    color = g_DistanceFogColor + fog * (color - g_DistanceFogColor);
  }
#endif
  outTarget = vec4(color, base.a);
}
)";

std::string WithBlocks(const char* body) {
  return std::string(kCameraConstantsGlsl) + kLightConstantsGlsl + kOwnBlocks + body;
}

// FwMeshVertex as the vertex shader reads it.
const gpu::InputElementDesc kLayout[4] = {
    {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0, gpu::InputClassification::PerVertex, 0},
    {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12, gpu::InputClassification::PerVertex, 0},
    {"NORMAL", 0, gpu::Format::R32G32B32_Float, 0, 20, gpu::InputClassification::PerVertex, 0},
    {"COLOR", 0, gpu::Format::R8G8B8A8_UNorm, 0, 32, gpu::InputClassification::PerVertex, 0},
};

}  // namespace

const std::string& FwStandardShader::VertexShaderSource() {
  static const std::string source = WithBlocks(kVertexBody);
  return source;
}

const std::string& FwStandardShader::PixelShaderSource() {
  static const std::string source = WithBlocks(kPixelBody);
  return source;
}

// The software renderer runs both sides of a branch on a constant for every
// pixel, so a path costs even where a constant switches it off. The pixel
// shader's copies each leave out what a draw cannot use; every copy gives
// the pixels the full shader gives for the draws that take it:
// - unlit: without the lighting path and the fog block, for draws with
//   g_LightEnable 0 (the sky, the sand) while fog is off (with fog on they
//   take the full shader, whose unlit branch gives the same pixels);
// - without the alpha test: a discard anywhere makes the software renderer
//   test depth only after shading, so it shades every fragment of the
//   ground, walls and sky, hidden or not; draws whose alpha test cannot
//   fire take a copy without it and hidden fragments skip shading;
// - lit plainly: while fog is off, no point light is in use and the
//   material's emissive and metallic-roughness textures are the device's
//   white texture, which samples as exactly 1 everywhere: the texels are the
//   constant 1 and the point-light loop and the fog block are left out.
// Each copy costs start-up time to build, so fog has no copies of its own
// (fog and the point lights are off throughout the game).
std::string FwStandardShader::PixelShaderVariantSource(size_t variant) {
  const size_t features = VariantFeatures(variant);
  std::string defines;
  if (features & kUnlit) defines += "#define UNLIT\n#define NO_FOG\n";
  if (features & kNoAlphaTest) defines += "#define NO_ALPHA_TEST\n";
  if (features & kPlainLit) defines += "#define PLAIN_LIT\n#define NO_FOG\n";
  return defines + WithBlocks(kPixelBody);
}

// Variants are numbered by their features, the plainly lit ones (never
// unlit) packed after the four others.
size_t FwStandardShader::VariantNumber(size_t features) {
  return features < kPlainLit ? features : kPlainLit + (features - kPlainLit) / 2;
}

size_t FwStandardShader::VariantFeatures(size_t variant) {
  return variant < kPlainLit ? variant : kPlainLit + (variant - kPlainLit) * 2;
}

bool FwStandardShader::Init() {
  Release();
  // The base, emissive and metallic-roughness textures all sample through
  // the default sampler in slot 0.
  std::vector<std::string> variants;
  for (size_t v = 1; v < kVariantCount; ++v) variants.push_back(PixelShaderVariantSource(v));
  if (!program_.Build({"standard", VertexShaderSource(), PixelShaderSource(), kLayout, 4, 0,
                       std::vector<std::string_view>(variants.begin(), variants.end())})) {
    Release();
    return false;
  }
  ObjectConstants.Create(nullptr);
  MaterialConstants.Create(nullptr);
  return true;
}

void FwStandardShader::Release() {
  program_.Release();
  ObjectConstants.Release();
  ObjectConstants.Data();  // marks it dirty for the next upload
  MaterialConstants.Release();
  MaterialConstants.Data();
  uploadedAlpha_ = 0;
  uploadedTextureOpaque_ = false;
  uploadedTexturesWhite_ = false;
}

void FwStandardShader::SetToDevice() {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  program_.Bind(*context);
  gpu::Buffer* const buffers[2] = {ObjectConstants.GetGpuBuffer(), MaterialConstants.GetGpuBuffer()};
  context->VSSetConstantBuffers(0, 2, buffers);
  context->PSSetConstantBuffers(0, 2, buffers);
}

void FwStandardShader::UploadMaterial(const FwMaterial& material, const float (&colour)[4]) {
  cbMaterial::Material& m = MaterialConstants.Data().g_Material;
  for (int c = 0; c < 3; ++c) {
    m.BaseColor[c] = material.BaseColor[c] + colour[c];
    m.Emissive[c] = material.Emissive[c] * colour[c];
  }
  m.BaseColor[3] = material.BaseColor[3] * colour[3];
  m.Metallic = material.Metallic;
  m.Roughness = material.Roughness;
  MaterialConstants.UploadIfDirty();
  uploadedAlpha_ = m.BaseColor[3];
  uploadedTextureOpaque_ = material.BaseColorTexture && material.BaseColorTexture->IsOpaque();
  const std::shared_ptr<FwTexture>& white = FwDirect3D::GetInstance().GetWhiteTexture();
  uploadedTexturesWhite_ =
      white && material.EmissiveTexture == white && material.MetallicRoughnessTexture == white;

  auto view = [](const std::shared_ptr<FwTexture>& texture) {
    return texture ? texture->GetShaderResourceView() : nullptr;
  };
  gpu::ShaderResourceView* const views[3] = {view(material.BaseColorTexture), view(material.EmissiveTexture),
                                             view(material.MetallicRoughnessTexture)};
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (context) context->PSSetShaderResources(0, 3, views);
}

void FwStandardShader::DrawModel(const FwModel* model, const float (&colour)[4],
                                 const std::vector<Matrix>* nodeMatrices) {
  if (!model) return;
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  const bool unlit = ObjectConstants.Data().g_LightEnable == 0;
  size_t boundVariant = kNoVariantBound;
  // Slots 1 and 2 may have been bound by others since the last upload.
  uploadedTexturesWhite_ = false;
  for (size_t i = 0; i < model->Nodes.size(); ++i) {
    const FwModelNode& node = model->Nodes[i];
    if (!node.Mesh) continue;
    node.Mesh->SetToDevice();
    const Matrix& placement = nodeMatrices && i < nodeMatrices->size() ? (*nodeMatrices)[i] : node.Transform;
    ObjectConstants.Data().g_mW = placement * World;
    ObjectConstants.UploadIfDirty();
    const std::vector<FwMeshSubset>& subsets = node.Mesh->Subsets;
    for (size_t j = 0; j < subsets.size(); ++j) {
      if (subsets[j].FaceCount == 0) continue;
      const int materialNo = subsets[j].MaterialNo;
      // Without a valid material the previous draw's constants and textures
      // stay bound.
      if (materialNo >= 0 && static_cast<size_t>(materialNo) < model->Materials.size())
        UploadMaterial(model->Materials[static_cast<size_t>(materialNo)], colour);
      const size_t variant = PixelVariantFor(unlit, node.Mesh->OpaqueVertexColours);
      if (context && variant != boundVariant) program_.BindPixelShader(*context, variant);
      boundVariant = variant;
      node.Mesh->DrawSubset(static_cast<int>(j));
    }
  }
}

// The base alpha is texel alpha x material alpha x vertex alpha. An opaque
// texture and opaque vertex colours leave exactly the material alpha, so the
// alpha test fires nowhere when its threshold lies below that. Fog and the
// point lights are read from the shared constants' copies, which the GPU
// holds while they are clean.
size_t FwStandardShader::PixelVariantFor(bool unlit, bool opaqueVertexColours) const {
  if (forceFullShader_) return 0;
  const FwShaderManager& shaders = FwShaderManager::GetInstance();
  const bool alphaTestIdle = uploadedTextureOpaque_ && opaqueVertexColours &&
                             ObjectConstants.Read().g_AlphaTestThreshold < uploadedAlpha_;
  const bool fogOff = !shaders.IsCameraDirty() && shaders.ReadCameraData().g_DistanceFogEnable == 0;
  const bool plainLit = !unlit && fogOff && uploadedTexturesWhite_ && !shaders.IsLightDirty() &&
                        shaders.ReadLightData().g_PL_Num <= 0;
  return VariantNumber((unlit && fogOff ? kUnlit : 0) | (alphaTestIdle ? kNoAlphaTest : 0) |
                       (plainLit ? kPlainLit : 0));
}

bool FwStandardShader::TestsAlpha(const gpu::PixelShader* shader) const {
  for (size_t v = 0; v < kVariantCount; ++v)
    if (shader == (v == 0 ? program_.GetPixelShader() : program_.GetPixelVariant(v))) return (VariantFeatures(v) & kNoAlphaTest) == 0;
  return false;
}
