#include "Mesh.h"

#include <cmath>
#include <utility>

#include "platform/math/MathTypes.h"

namespace model {

namespace {

// A triangle wound so that its face normal agrees with the outward
// direction; degenerate triangles are dropped.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  const Vec3 pa = mesh.vertices[a].position;
  const Vec3 n = Cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  const float facing = Dot(n, outward);
  if (facing == 0.0f) return;
  if (facing < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
  mesh.vertices.push_back({position, Normalized(normal), uv, {}});
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// A quad given as bottom-left, bottom-right, top-right, top-left seen from
// outside.
void AddQuad(Mesh& mesh, uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl) {
  const Vec3 outward = mesh.vertices[bl].normal + mesh.vertices[br].normal + mesh.vertices[tr].normal +
                       mesh.vertices[tl].normal;
  AddTriangle(mesh, bl, tl, tr, outward);
  AddTriangle(mesh, bl, tr, br, outward);
}

// One ring of a surface of revolution about y: radius, height and the
// outward normal's horizontal and vertical parts.
struct Ring {
  float radius;
  float y;
  float normalHorizontal;
  float normalY;
  float v;
};

// Rings from bottom to top joined into quads. Longitude runs so that u grows
// to the right seen from outside (the point at angle a is (-sin a, ., cos a)).
void AddRevolution(Mesh& mesh, const std::vector<Ring>& rings, int slices) {
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  const uint32_t columns = static_cast<uint32_t>(slices) + 1;  // the seam column is doubled for u
  for (const Ring& ring : rings)
    for (int s = 0; s <= slices; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(slices);
      const float a = u * 2.0f * kPi;
      const float sx = -std::sin(a), cz = std::cos(a);
      AddVertex(mesh, {ring.radius * sx, ring.y, ring.radius * cz},
                {ring.normalHorizontal * sx, ring.normalY, ring.normalHorizontal * cz}, {u, ring.v});
    }
  for (uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(slices); ++s) {
      const uint32_t bl = first + r * columns + s;
      const uint32_t tl = bl + columns;
      AddQuad(mesh, bl, bl + 1, tl + 1, tl);
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(Mesh& mesh, float radius, float y, float facing, int slices) {
  const Vec3 normal{0, facing, 0};
  const uint32_t centre = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  for (int s = 0; s < slices; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(slices) * 2.0f * kPi;
    const float sx = -std::sin(a), cz = std::cos(a);
    AddVertex(mesh, {radius * sx, y, radius * cz}, normal, {0.5f + 0.5f * sx, 0.5f - 0.5f * cz * facing});
  }
  for (int s = 0; s < slices; ++s) {
    const uint32_t a = first + static_cast<uint32_t>(s);
    const uint32_t b = first + static_cast<uint32_t>((s + 1) % slices);
    AddTriangle(mesh, centre, a, b, normal);
  }
}

// Rings of a hemisphere from latitude `from` to `to` (radians), raised by y.
void AppendHemisphereRings(std::vector<Ring>& rings, float radius, float y, float from, float to, int stacks,
                           float vFrom, float vTo) {
  for (int j = 0; j <= stacks; ++j) {
    const float f = static_cast<float>(j) / static_cast<float>(stacks);
    const float lat = from + (to - from) * f;
    // The poles exactly on the axis, so their quads fold into clean triangles.
    const bool pole = std::fabs(lat) >= kPi / 2;
    const float c = pole ? 0.0f : std::cos(lat);
    const float s = pole ? (lat > 0 ? 1.0f : -1.0f) : std::sin(lat);
    rings.push_back({radius * c, y + radius * s, c, s, vFrom + (vTo - vFrom) * f});
  }
}

}  // namespace

Vec3 Normalized(Vec3 v) {
  const float length = std::sqrt(Dot(v, v));
  return length > 0.0f ? v * (1.0f / length) : v;
}

Affine Affine::Translation(float x, float y, float z) {
  Affine m;
  m.translation = {x, y, z};
  return m;
}

Affine Affine::Scale(float x, float y, float z) {
  Affine m;
  m.linear[0][0] = x;
  m.linear[1][1] = y;
  m.linear[2][2] = z;
  return m;
}

Affine Affine::RotationX(float c) {
  Affine m;
  m.linear[1][1] = std::cos(c);
  m.linear[1][2] = std::sin(c);
  m.linear[2][1] = -std::sin(c);
  m.linear[2][2] = std::cos(c);
  return m;
}

Affine Affine::RotationY(float a) {
  Affine m;
  m.linear[0][0] = std::cos(a);
  m.linear[0][2] = -std::sin(a);
  m.linear[2][0] = std::sin(a);
  m.linear[2][2] = std::cos(a);
  return m;
}

Affine Affine::RotationZ(float b) {
  Affine m;
  m.linear[0][0] = std::cos(b);
  m.linear[0][1] = std::sin(b);
  m.linear[1][0] = -std::sin(b);
  m.linear[1][1] = std::cos(b);
  return m;
}

Vec3 Affine::Direction(Vec3 d) const {
  return {d.x * linear[0][0] + d.y * linear[1][0] + d.z * linear[2][0],
          d.x * linear[0][1] + d.y * linear[1][1] + d.z * linear[2][1],
          d.x * linear[0][2] + d.y * linear[1][2] + d.z * linear[2][2]};
}

Vec3 Affine::Point(Vec3 p) const { return Direction(p) + translation; }

float Affine::Determinant() const {
  const auto& m = linear;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Affine operator*(const Affine& a, const Affine& b) {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    const Vec3 row = b.Direction({a.linear[i][0], a.linear[i][1], a.linear[i][2]});
    r.linear[i][0] = row.x;
    r.linear[i][1] = row.y;
    r.linear[i][2] = row.z;
  }
  r.translation = b.Point(a.translation);
  return r;
}

void Mesh::Append(const Mesh& other) {
  const uint32_t offset = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t index : other.indices) indices.push_back(index + offset);
}

void Mesh::Transform(const Affine& map) {
  // Normals go by the inverse transpose: for row vectors, n × (M⁻¹)ᵀ, which
  // is the cofactor matrix up to a positive or negative factor; the sign is
  // fixed by the determinant.
  const auto& m = map.linear;
  const float det = map.Determinant();
  Affine cofactor;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      cofactor.linear[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
    }
  for (Vertex& v : vertices) {
    v.position = map.Point(v.position);
    v.normal = Normalized(cofactor.Direction(v.normal) * (det < 0.0f ? -1.0f : 1.0f));
  }
  if (det < 0.0f)
    for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
}

void Mesh::SetColor(Rgba color) {
  for (Vertex& v : vertices) v.color = color;
}

void Mesh::ScaleUV(float u, float v) {
  for (Vertex& vertex : vertices) vertex.uv = {vertex.uv.x * u, vertex.uv.y * v};
}

Mesh MakeBox(float sizeX, float sizeY, float sizeZ) {
  struct Side {
    Vec3 normal, right, up;
  };
  // Seen from outside each side: right × up = -normal (left-handed view).
  const Side sides[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  const Vec3 half{sizeX / 2, sizeY / 2, sizeZ / 2};
  auto scaled = [&](Vec3 v) { return Vec3{v.x * half.x, v.y * half.y, v.z * half.z}; };
  Mesh mesh;
  for (const Side& side : sides) {
    const Vec3 c = scaled(side.normal), r = scaled(side.right), u = scaled(side.up);
    const uint32_t bl = AddVertex(mesh, c - r - u, side.normal, {0, 1});
    const uint32_t br = AddVertex(mesh, c + r - u, side.normal, {1, 1});
    const uint32_t tr = AddVertex(mesh, c + r + u, side.normal, {1, 0});
    const uint32_t tl = AddVertex(mesh, c - r + u, side.normal, {0, 0});
    AddQuad(mesh, bl, br, tr, tl);
  }
  return mesh;
}

Mesh MakeSphere(float radius, int slices, int stacks) {
  std::vector<Ring> rings;
  AppendHemisphereRings(rings, radius, 0.0f, -kPi / 2, kPi / 2, stacks, 1.0f, 0.0f);
  Mesh mesh;
  AddRevolution(mesh, rings, slices);
  return mesh;
}

Mesh MakeCylinder(float radius, float height, int slices) {
  const std::vector<Ring> rings = {{radius, -height / 2, 1, 0, 1}, {radius, height / 2, 1, 0, 0}};
  Mesh mesh;
  AddRevolution(mesh, rings, slices);
  AddCap(mesh, radius, height / 2, 1.0f, slices);
  AddCap(mesh, radius, -height / 2, -1.0f, slices);
  return mesh;
}

Mesh MakeCapsule(float radius, float length, int slices, int stacksPerCap) {
  const float total = length + 2 * radius;
  const float capShare = radius / total;
  std::vector<Ring> rings;
  // The equator ring appears twice, once per cap; the pair spans the side.
  AppendHemisphereRings(rings, radius, -length / 2, -kPi / 2, 0.0f, stacksPerCap, 1.0f, 1.0f - capShare);
  AppendHemisphereRings(rings, radius, length / 2, 0.0f, kPi / 2, stacksPerCap, capShare, 0.0f);
  Mesh mesh;
  AddRevolution(mesh, rings, slices);
  return mesh;
}

Mesh MakeGrid(float sizeX, float sizeZ, int cellsX, int cellsZ, const std::function<float(float, float)>& height) {
  auto heightAt = [&](float x, float z) { return height ? height(x, z) : 0.0f; };
  const float stepX = sizeX / static_cast<float>(cellsX);
  const float stepZ = sizeZ / static_cast<float>(cellsZ);
  Mesh mesh;
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float x = -sizeX / 2 + stepX * static_cast<float>(i);
      const float z = -sizeZ / 2 + stepZ * static_cast<float>(j);
      // The surface normal from central differences of the height.
      const float dx = (heightAt(x + stepX / 2, z) - heightAt(x - stepX / 2, z)) / stepX;
      const float dz = (heightAt(x, z + stepZ / 2) - heightAt(x, z - stepZ / 2)) / stepZ;
      const Vec2 uv{static_cast<float>(i) / static_cast<float>(cellsX),
                    1.0f - static_cast<float>(j) / static_cast<float>(cellsZ)};
      AddVertex(mesh, {x, heightAt(x, z), z}, {-dx, 1.0f, -dz}, uv);
    }
  const uint32_t columns = static_cast<uint32_t>(cellsX) + 1;
  for (uint32_t j = 0; j < static_cast<uint32_t>(cellsZ); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(cellsX); ++i) {
      // Seen from above: x to the right, +z up the screen.
      const uint32_t bl = j * columns + i;
      AddQuad(mesh, bl, bl + 1, bl + columns + 1, bl + columns);
    }
  return mesh;
}

}  // namespace model
