// The effect shader's batched form for textured quads: a table of quads,
// each with its own world matrix, four corners, colour and one of up to four
// textures, drawn as one instanced four-vertex strip per quad. For each quad
// it computes what the effect shader computes for a strip with the same
// corners, colour and world (texture coordinates (0, 0), (1, 0), (0, 1),
// (1, 1) in corner order), reads the effect shader's per-object constants
// for the texture tiling, offset and alpha-test threshold (its world matrix
// unused) and the shared camera, and samples every texture through sampler
// slot 0: the same pixels as one effect-shader draw per quad, in table
// order.
//
// Promises:
// - Quads gives the CPU table (kMaxQuads entries). Draw binds the two
//   shaders, no input layout, the strip topology, the effect shader's
//   per-object constants at slot 0 of both stages (uploaded if they changed)
//   and the quad table at vertex slot kTableSlot, the given textures at pixel
//   slots 0 to kTextures - 1, uploads the table and draws its first count
//   quads. It sets no blend, depth, rasterizer or sampler state and leaves
//   what it bound; the caller restores what it needs.
//
// Lifecycle: empty until Init (which needs a device); Init on a built shader
// starts clean; a failed Init leaves it empty and Draw then draws nothing.
// Release frees everything and may be called any number of times. Main
// thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/graphics/FwBuffer.h"
#include "framework/shader/FwShaderProgram.h"
#include "platform/gpu/Gpu.h"
#include "platform/math/MathTypes.h"

class FwEffectShader;

class FwQuadBatchShader {
 public:
  static constexpr uint32_t kMaxQuads = 256;
  static constexpr uint32_t kTextures = 4;
  static constexpr uint32_t kTableSlot = 2;

  // One quad of the table, std140: the corners are (x, y, z, 1).
  struct Quad {
    Matrix world;
    Vector4 colour;
    Vector4 corners[4];
    uint32_t texture = 0;  // which of the draw's textures
    uint32_t padding[3] = {0, 0, 0};
  };
  static_assert(sizeof(Quad) == 160);

  FwQuadBatchShader() = default;
  ~FwQuadBatchShader() { Release(); }
  FwQuadBatchShader(const FwQuadBatchShader&) = delete;
  FwQuadBatchShader& operator=(const FwQuadBatchShader&) = delete;

  bool Init();
  void Release();
  bool IsReady() const { return program_.GetVertexShader() != nullptr && table_.GetBuffer() != nullptr; }

  Quad* Quads() { return quads_.data(); }
  void Draw(FwEffectShader& effect, uint32_t count, gpu::ShaderResourceView* const (&textures)[kTextures]);

 private:
  FwShaderProgram program_;
  FwBuffer table_;
  std::vector<Quad> quads_;
};
