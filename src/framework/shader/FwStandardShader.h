// The lit shader of every 3D model: places mesh vertices with a world matrix
// and the shared camera, lights them with one directional light, up to 100
// point lights, ambient and emissive light, tests alpha and applies distance
// fog. It owns the object (slot 0) and material (slot 1) constants; the camera
// (slot 7) and light (slot 8) constants belong to the shader manager.
//
// Promises:
// - SetToDevice binds shaders, layout and the two own constant slots; callers
//   bind it before their first DrawModel. DrawModel sets only the mesh buffers,
//   topology, the two constant buffers' contents, texture slots 0 to 2 and
//   the pixel shader: the unlit copy (no fog block) when g_LightEnable is 0
//   and the uploaded camera constants have fog off, else the full one,
//   each without the alpha test for a subset where it cannot fire (an opaque
//   base texture, opaque vertex colours and g_AlphaTestThreshold below the
//   material alpha times the colour's), so hidden fragments skip shading;
//   and, lit, plainly (the white emissive and metallic-roughness textures
//   taken as the constant 1, no point-light loop, no fog block) for a
//   material with the device's white texture in both slots while the
//   uploaded camera and light constants have fog off and no point light in
//   use. Every copy draws the full shader's pixels.
// - DrawModel places mesh node i by nodeMatrices[i] (when given and i is
//   below its size; i counts every node) or else by the node's own
//   transform, times World, and draws each non-empty subset with its
//   material. A subset whose material number is -1 or past the model's
//   materials keeps the previous draw's material constants and textures.
// - DrawModel's colour tints additively (rgb added to the base colour), fades
//   multiplicatively (alpha) and scales the emissive colour: (0, 0, 0, 1)
//   leaves the base colour and switches emission off, (0, 0, 0, a) fades.
// - The base (t0), emissive (t1) and metallic-roughness (t2) textures all
//   sample through sampler slot 0. Pixels whose alpha is at most
//   g_AlphaTestThreshold are discarded.
// - Front faces are clockwise on screen, as the importer's winding gives.
//
// Lifecycle: owned by the shader manager; empty until Init, empty again after
// Release (safe to call repeatedly). A failed Init leaves it empty, and then
// SetToDevice binds nothing usable and models draw nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/FwConstantBuffer.h"
#include "framework/shader/FwShaderProgram.h"
#include "platform/gpu/Gpu.h"
#include "platform/math/MathTypes.h"

class FwModel;
struct FwMaterial;

// Object constants, 96 bytes (register slot 0).
struct cbObject {
  Matrix g_mW;
  float g_UVOffset[2] = {0, 0};
  float g_UVTiling[2] = {1, 1};
  int32_t g_LightEnable = 1;
  float g_AlphaTestThreshold = 0;
  float padding[2] = {0, 0};
};
static_assert(sizeof(cbObject) == 96, "cbObject is 96 bytes");

// Material constants, 48 bytes (register slot 1).
struct cbMaterial {
  struct Material {
    float BaseColor[4];
    float Emissive[3];
    float Metallic;
    float Roughness;
    float padding[3];
  };
  Material g_Material{};
};
static_assert(sizeof(cbMaterial) == 48, "cbMaterial is 48 bytes");

class FwStandardShader {
 public:
  FwStandardShader() = default;
  ~FwStandardShader() { Release(); }
  FwStandardShader(const FwStandardShader&) = delete;
  FwStandardShader& operator=(const FwStandardShader&) = delete;

  bool Init();
  void Release();
  void SetToDevice();
  // colour: r, g, b, a. nodeMatrices[i], when present, replaces node i's
  // own transform.
  void DrawModel(const FwModel* model, const float (&colour)[4], const std::vector<Matrix>* nodeMatrices);

  // The GLSL sources, for tests that compile or inspect them.
  static const std::string& VertexShaderSource();
  static const std::string& PixelShaderSource();
  // The pixel shader's copy number variant (1 to kVariantCount - 1).
  static std::string PixelShaderVariantSource(size_t variant);

  // Off by default; on, every draw takes the full pixel shader (the alpha
  // test, the lighting branch, the fog block, the point lights and all
  // three textures), so tests can compare the pictures of the full and the
  // cheaper paths.
  void SetAlwaysFullShader(bool always) { forceFullShader_ = always; }
  // Whether shader is one of this shader's copies that keep the alpha test.
  bool TestsAlpha(const gpu::PixelShader* shader) const;

  // Set by callers before each DrawModel.
  Matrix World;
  // Callers may write g_UVOffset, g_UVTiling, g_LightEnable and
  // g_AlphaTestThreshold before a draw; DrawModel writes g_mW.
  FwConstantBuffer<cbObject> ObjectConstants;
  // Written by DrawModel from each subset's material.
  FwConstantBuffer<cbMaterial> MaterialConstants;

  gpu::VertexShader* GetVertexShader() const { return program_.GetVertexShader(); }
  gpu::PixelShader* GetPixelShader() const { return program_.GetPixelShader(); }
  gpu::InputLayout* GetInputLayout() const { return program_.GetInputLayout(); }

 private:
  void UploadMaterial(const FwMaterial& material, const float (&colour)[4]);
  // The program's pixel shader number for the next subset.
  size_t PixelVariantFor(bool unlit, bool opaqueVertexColours) const;

  static constexpr size_t kNoVariantBound = ~size_t{0};
  // What a copy of the pixel shader leaves out.
  static constexpr size_t kUnlit = 1, kNoAlphaTest = 2, kPlainLit = 4;
  static constexpr size_t kVariantCount = 6;  // the plainly lit ones never unlit
  static size_t VariantNumber(size_t features);
  static size_t VariantFeatures(size_t variant);

  FwShaderProgram program_;
  // What the material constants and texture slot 0 hold since the last
  // upload: the base alpha and whether the base texture is opaque.
  float uploadedAlpha_ = 0;
  bool uploadedTextureOpaque_ = false;
  // And whether slots 1 and 2 hold the white texture.
  bool uploadedTexturesWhite_ = false;
  bool forceFullShader_ = false;
};
