// One drawable mesh: GPU vertex and index buffers, the face ranges per
// material, bounds, and CPU copies of the positions and faces for ray tests.
//
// Promises:
// - Create always succeeds from the caller's view; a buffer the device cannot
//   make stays empty and its draws do nothing.
// - SetToDevice binds vertex slot 0 (stride 36), the R32_UINT index buffer and
//   a triangle list. DrawSubset draws one range, or nothing for an index out
//   of range, an empty range or a range outside the faces.
// - Box and Sphere are the bounds of the positions once created, for callers;
//   Release keeps them. OpaqueVertexColours says every vertex colour's alpha
//   is 255 (true for an empty mesh), so shaders may know the vertex colour
//   never fades a pixel.
//
// Lifecycle: held by shared pointer (models share meshes between node
// lists). Empty until Create; Release (and the destructor) frees the buffers
// and empties the lists.
#pragma once
#include <vector>

#include "framework/graphics/FwBuffer.h"
#include "framework/model/FwMeshVertex.h"
#include "platform/math/BoundingSphere.h"
#include "platform/math/Vector.h"

// Axis-aligned box as centre and half extents.
struct FwMeshBox {
  Vector3 Center{0, 0, 0};
  Vector3 Extents{1, 1, 1};
};

class FwMesh {
 public:
  FwMesh() = default;
  ~FwMesh() { Release(); }
  FwMesh(const FwMesh&) = delete;
  FwMesh& operator=(const FwMesh&) = delete;

  bool Create(const std::vector<FwMeshVertex>& vertices, const std::vector<FwMeshFace>& faces,
              const std::vector<FwMeshSubset>& subsets);
  void SetToDevice() const;
  void DrawSubset(int index) const;
  void Release();

  FwBuffer VertexBuffer;
  FwBuffer IndexBuffer;
  std::vector<FwMeshSubset> Subsets;
  FwMeshBox Box;
  BoundingSphere Sphere{{0, 0, 0}, 1.0f};
  bool OpaqueVertexColours = true;
  std::vector<Vector3> Positions;
  std::vector<FwMeshFace> Faces;
};
