// The GPU formats of a model mesh: the 36-byte vertex that the standard
// shader's input layout reads, the 12-byte triangle of the R32_UINT index
// buffer, and the face range that one material covers.
// Plain values; copy freely.
#pragma once
#include <cstdint>

#include "platform/math/Vector.h"

struct FwMeshVertex {
  Vector3 Pos;
  Vector2 UV;
  Vector3 Normal;
  // RGBA, red in the lowest byte; opaque white by default.
  uint32_t Color = 0xFFFFFFFFu;
};
static_assert(sizeof(FwMeshVertex) == 36, "the vertex layout is 36 bytes");

struct FwMeshFace {
  uint32_t Index[3] = {0, 0, 0};
};
static_assert(sizeof(FwMeshFace) == 12, "a face is three 32-bit indices");

struct FwMeshSubset {
  // Index into the model's materials; -1 means no material.
  int32_t MaterialNo = -1;
  int32_t FaceStart = 0;
  int32_t FaceCount = 0;
};
