// Code-built triangle meshes for the game's models, in the game's own space:
// left-handed, +y up, +z forward, lengths in game units.
//
// Promises:
// - Every builder gives outward winding: for each triangle (a, b, c) the
//   cross product (b - a) × (c - a) points out of the solid, which is the
//   front side the game draws (clockwise on screen) and the side its ray
//   normals report. Vertex normals point outward and have unit length.
// - Texture coordinates run 0 ... 1 with v = 0 at the top of the image; a
//   texture reads the right way round seen from outside.
// - Transform applies an affine map to positions and normals (normals by the
//   inverse transpose) and reverses the winding of a mirroring map, so the
//   faces stay outward.
// - Vertex colours are linear RGBA 0 ... 1, white unless set.
//
// Lifecycle: plain values; copy freely.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Vector.h"

namespace model {

// The game's own vectors, with their arithmetic.
using Vec2 = ::Vector2;
using Vec3 = ::Vector3;

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

inline float Dot(Vec3 a, Vec3 b) { return a.Dot(b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return a.Cross(b); }
// Scales by the reciprocal of the length (the game's Normalized divides, so
// the last bit can differ); a zero vector stays zero.
Vec3 Normalized(Vec3 v);

// Row-vector affine map p × linear + translation, the game's matrix
// convention: a * b applies a first. Rotations as the game's: RotationY(a)
// turns +z toward +x, RotationX(c) turns +y toward +z, RotationZ(b) turns +x
// toward +y. Angles in radians.
struct Affine {
  float linear[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 translation;

  static Affine Translation(float x, float y, float z);
  static Affine Scale(float x, float y, float z);
  static Affine RotationX(float radians);
  static Affine RotationY(float radians);
  static Affine RotationZ(float radians);

  Vec3 Point(Vec3 p) const;
  Vec3 Direction(Vec3 d) const;
  float Determinant() const;
};
Affine operator*(const Affine& a, const Affine& b);

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Rgba color;
};

struct Mesh {
  std::vector<Vertex> vertices;
  // Three per triangle, outward winding.
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  // Appends another mesh (its indices shifted past this mesh's vertices).
  void Append(const Mesh& other);
  void Transform(const Affine& map);
  void SetColor(Rgba color);
  // Multiplies every texture coordinate, e.g. to repeat a texture.
  void ScaleUV(float u, float v);
};

// An axis-aligned box centred on the origin, one textured quad per side.
Mesh MakeBox(float sizeX, float sizeY, float sizeZ);
// A latitude-longitude sphere centred on the origin; slices >= 3, stacks >= 2.
Mesh MakeSphere(float radius, int slices, int stacks);
// A closed cylinder along y centred on the origin; slices >= 3.
Mesh MakeCylinder(float radius, float height, int slices);
// A cylinder of the given straight length along y with hemispherical ends,
// centred on the origin (total height length + 2 × radius); slices >= 3,
// stacksPerCap >= 1.
Mesh MakeCapsule(float radius, float length, int slices, int stacksPerCap);
// A grid facing +y over x in -sizeX/2 ... sizeX/2 and z likewise, cells
// quads of two triangles each, raised by height(x, z) when given (normals
// follow the surface). One texture repeat over the whole grid.
Mesh MakeGrid(float sizeX, float sizeZ, int cellsX, int cellsZ,
              const std::function<float(float, float)>& height = nullptr);

}  // namespace model
