// The canyon stage's models: the drawn ground and rock walls (lit), the sand
// beyond the ground (unlit) and the three wall-only collision models, one per
// opened passage. All follow the plan in StageLayout.h.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "image/Noise.h"
#include "model/GltfWriter.h"
#include "model/Mesh.h"
#include "stage/DesertArt.h"
#include "stage/StageLayout.h"

namespace stage {
namespace {

using model::Mesh;
using model::Rgba;
using model::Vec2;
using model::Vec3;

constexpr float kPi = 3.14159265358979f;

void AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv, Rgba color = {}) {
  mesh.vertices.push_back({position, model::Normalized(normal), uv, color});
}

// A triangle of vertices a, b, c whose front faces `facing`.
void AddTriangleFacing(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, Vec3 facing) {
  const Vec3 n = model::Cross(mesh.vertices[b].position - mesh.vertices[a].position,
                              mesh.vertices[c].position - mesh.vertices[a].position);
  if (model::Dot(n, facing) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

float Length(const Line& line) { return std::hypot(line.x1 - line.x0, line.z1 - line.z0); }

// ---- Collision ----

// One flat sheet on the line, from below the ground to above every head.
void AddSheet(Mesh& mesh, const Line& line) {
  const Vec3 normal{line.z1 - line.z0, 0.0f, line.x0 - line.x1};
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  AddVertex(mesh, {line.x0, kSheetBottom, line.z0}, normal, {0, 1});
  AddVertex(mesh, {line.x1, kSheetBottom, line.z1}, normal, {1, 1});
  AddVertex(mesh, {line.x1, kSheetTop, line.z1}, normal, {1, 0});
  AddVertex(mesh, {line.x0, kSheetTop, line.z0}, normal, {0, 0});
  AddTriangleFacing(mesh, base, base + 1, base + 2, normal);
  AddTriangleFacing(mesh, base, base + 2, base + 3, normal);
}

bool WriteCollision(DataTree& tree, int step) {
  Mesh walls;
  for (const Line& line : kOuterWalls) AddSheet(walls, line);
  if (step < 1) AddSheet(walls, kFirstStopper);
  if (step < 2) AddSheet(walls, kSecondStopper);
  model::GltfModel gltf;
  gltf.AddNode({"Walls", {{walls, -1}}, {}, {}, {1, 1, 1}});
  return gltf.Write(tree, data_layout::kStageCollisionModels[step]);
}

// ---- Drawn rock walls ----

constexpr float kColumnStep = 4.0f;
constexpr float kRowStep = 5.0f;
constexpr float kWallFoot = -1.0f;
constexpr float kReliefDepth = 2.5f;
constexpr float kTextureRepeat = 40.0f;

// How far the rock face sits behind the collision line at s along the wall,
// height y: a weathered relief that thins out toward the wall's ends so the
// faces meet cleanly at corners and openings. Never in front of the line.
float Relief(const Face& face, float s, float length, float y) {
  const float ends = std::min(std::min(s, length - s) / 6.0f, 1.0f);
  const float seed = face.line.x0 * 3.1f + face.line.z0 * 1.7f;
  const float n = noise::Fractal(s + seed, y * 1.6f, 9.0f, 3, 41u);
  const float ledge = 0.35f * std::sin((y / kWallTop) * 9.0f + n * 2.0f);
  return kReliefDepth * std::clamp(n + ledge, 0.0f, 1.0f) * ends;
}

void AddWallFace(Mesh& mesh, const Face& face) {
  const float length = Length(face.line);
  const int columns = std::max(1, static_cast<int>(std::ceil(length / kColumnStep)));
  const int rows = static_cast<int>(std::ceil((kWallTop - kWallFoot) / kRowStep));
  const Vec3 facing{face.nx, 0.0f, face.nz};
  const Vec3 along{(face.line.x1 - face.line.x0) / length, 0.0f, (face.line.z1 - face.line.z0) / length};
  auto at = [&](int i, int j) {
    const float s = length * static_cast<float>(std::clamp(i, 0, columns)) / static_cast<float>(columns);
    const float y = kWallFoot + (kWallTop - kWallFoot) * static_cast<float>(std::clamp(j, 0, rows)) / rows;
    const float back = Relief(face, s, length, y);
    return Vec3{face.line.x0 + along.x * s - facing.x * back, y, face.line.z0 + along.z * s - facing.z * back};
  };
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      const Vec3 p = at(i, j);
      Vec3 normal = model::Cross(at(i + 1, j) - at(i - 1, j), at(i, j + 1) - at(i, j - 1));
      if (model::Dot(normal, facing) < 0.0f) normal = normal * -1.0f;
      const float s = length * static_cast<float>(i) / static_cast<float>(columns);
      // The foot of the rock darkens a little where sand drifts against it.
      const float foot = 0.8f + 0.2f * std::min(std::max(p.y, 0.0f) / 6.0f, 1.0f);
      AddVertex(mesh, p, normal, {s / kTextureRepeat, (kWallTop - p.y) / (kWallTop - kWallFoot)},
                {foot, foot, foot, 1.0f});
    }
  const uint32_t stride = static_cast<uint32_t>(columns) + 1;
  for (uint32_t j = 0; j < static_cast<uint32_t>(rows); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(columns); ++i) {
      const uint32_t v = base + j * stride + i;
      AddTriangleFacing(mesh, v, v + 1, v + stride + 1, facing);
      AddTriangleFacing(mesh, v, v + stride + 1, v + stride, facing);
    }
}

// ---- Ground ----

constexpr float kGroundCell = 10.0f;
constexpr float kGrainRepeat = 20.0f;

// Desert tan that turns green over the grass field, with broad patches of
// lighter and darker sand.
Rgba GroundColour(float x, float z) {
  const Rect& g = kGrassGround;
  const float inside = std::min(std::min(x - g.x0, g.x1 - x), std::min(z - g.z0, g.z1 - z));
  const float patchy = noise::Fractal(x, z, 30.0f, 3, 51u);
  const float green = std::clamp((inside + 10.0f * (patchy - 0.5f)) / 14.0f, 0.0f, 1.0f);
  const float tone = 0.88f + 0.16f * noise::Fractal(x, z, 45.0f, 3, 52u);
  auto mix = [&](float a, float b) { return std::min((a + (b - a) * green) * tone, 0.7f); };
  return {mix(kDesertTan.r, kFieldGreen.r), mix(kDesertTan.g, kFieldGreen.g), mix(kDesertTan.b, kFieldGreen.b), 1.0f};
}

Mesh MakeGround() {
  const Rect& g = kGround;
  const int cellsX = static_cast<int>((g.x1 - g.x0) / kGroundCell);
  const int cellsZ = static_cast<int>((g.z1 - g.z0) / kGroundCell);
  Mesh ground = model::MakeGrid(g.x1 - g.x0, g.z1 - g.z0, cellsX, cellsZ);
  ground.Transform(model::Affine::Translation((g.x0 + g.x1) / 2, kGroundTop, (g.z0 + g.z1) / 2));
  for (model::Vertex& v : ground.vertices) {
    v.color = GroundColour(v.position.x, v.position.z);
    v.uv = {(v.position.x - g.x0) / kGrainRepeat, (g.z1 - v.position.z) / kGrainRepeat};
  }
  return ground;
}

bool WriteStageModel(DataTree& tree) {
  model::GltfModel gltf;
  const Image grain = GroundGrain(256);
  const Image rock = RockStrata(512, 256);
  model::GltfMaterial groundMaterial;
  groundMaterial.name = "Ground";
  groundMaterial.baseColorTexture = gltf.AddTexture("ground.png", grain.width, grain.height, grain.rgba);
  model::GltfMaterial rockMaterial;
  rockMaterial.name = "Rock";
  rockMaterial.baseColorTexture = gltf.AddTexture("rock.png", rock.width, rock.height, rock.rgba);
  const int groundNo = gltf.AddMaterial(groundMaterial);
  const int rockNo = gltf.AddMaterial(rockMaterial);

  gltf.AddNode({"Ground", {{MakeGround(), groundNo}}, {}, {}, {1, 1, 1}});
  Mesh walls;
  for (const Face& face : kWallFaces) AddWallFace(walls, face);
  gltf.AddNode({"Walls", {{walls, rockNo}}, {}, {}, {1, 1, 1}});
  return gltf.Write(tree, data_layout::kStageModel);
}

// ---- Sand ----

// The corners of where a player can stand: every area shrunk by the wall
// clearance. The farthest reachable point from any place is one of these.
std::vector<Vec2> ReachableCorners() {
  std::vector<Vec2> corners;
  for (const Rect& a : kAreas) {
    const float x0 = a.x0 + kWallClearance, x1 = a.x1 - kWallClearance;
    const float z0 = a.z0 + kWallClearance, z1 = a.z1 - kWallClearance;
    corners.insert(corners.end(), {{x0, z0}, {x1, z0}, {x0, z1}, {x1, z1}});
  }
  return corners;
}

// How far out from `centre` along `direction` the sand may reach.
float SandRadius(Vec2 centre, Vec2 direction, const std::vector<Vec2>& corners) {
  float lo = 0.0f, hi = 2.0f * kSandReach;
  for (int i = 0; i < 40; ++i) {
    const float r = (lo + hi) / 2;
    const Vec2 p{centre.x + direction.x * r, centre.y + direction.y * r};
    bool within = true;
    for (const Vec2& c : corners) within = within && std::hypot(p.x - c.x, p.y - c.y) <= kSandReach;
    (within ? lo : hi) = r;
  }
  return lo;
}

// Where the ray from the centre leaves the ground slab.
float GroundRadius(Vec2 centre, Vec2 direction) {
  const Rect& g = kGround;
  float t = 1e9f;
  if (direction.x > 1e-6f) t = std::min(t, (g.x1 - centre.x) / direction.x);
  if (direction.x < -1e-6f) t = std::min(t, (g.x0 - centre.x) / direction.x);
  if (direction.y > 1e-6f) t = std::min(t, (g.z1 - centre.y) / direction.y);
  if (direction.y < -1e-6f) t = std::min(t, (g.z0 - centre.y) / direction.y);
  return t;
}

// A ring of sand round the ground slab, out to the reach, fading into the
// sky's haze over its outer half. The ground's corners are spokes of the
// ring, so every inner edge lies on the slab's edge and no sand lies under it.
Mesh MakeSand() {
  const Rect& g = kGround;
  const Vec2 centre{(g.x0 + g.x1) / 2, (g.z0 + g.z1) / 2};
  std::vector<float> angles;
  constexpr int kSpokes = 256;
  for (int i = 0; i < kSpokes; ++i) angles.push_back(2.0f * kPi * static_cast<float>(i) / kSpokes);
  for (const Vec2 corner : {Vec2{g.x0, g.z0}, Vec2{g.x1, g.z0}, Vec2{g.x0, g.z1}, Vec2{g.x1, g.z1}}) {
    float a = std::atan2(corner.y - centre.y, corner.x - centre.x);
    if (a < 0.0f) a += 2.0f * kPi;
    angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());

  const std::vector<Vec2> corners = ReachableCorners();
  // Unlit, the sand takes the lit ground's brightness in its colour.
  const float lit = kUpwardLight;
  constexpr int kRings = 8;
  Mesh sand;
  for (float a : angles) {
    const Vec2 dir{std::cos(a), std::sin(a)};
    const float inner = GroundRadius(centre, dir);
    const float outer = SandRadius(centre, dir, corners);
    for (int k = 0; k <= kRings; ++k) {
      const float t = static_cast<float>(k) / kRings;
      const float r = inner + (outer - inner) * t;
      const float x = centre.x + dir.x * r, z = centre.y + dir.y * r;
      const float alpha = 1.0f - std::clamp((t - 0.45f) / 0.55f, 0.0f, 1.0f);
      const float tone = 0.9f + 0.12f * noise::Fractal(x, z, 60.0f, 3, 61u);
      AddVertex(sand, {x, kSandTop, z}, {0, 1, 0}, {(x - g.x0) / kGrainRepeat, (g.z1 - z) / kGrainRepeat},
                {kDesertTan.r * lit * tone, kDesertTan.g * lit * tone, kDesertTan.b * lit * tone, alpha});
    }
  }
  const uint32_t spokes = static_cast<uint32_t>(angles.size());
  const uint32_t stride = kRings + 1;
  for (uint32_t s = 0; s < spokes; ++s) {
    const uint32_t next = (s + 1) % spokes;
    for (uint32_t k = 0; k < kRings; ++k) {
      const uint32_t a = s * stride + k, b = next * stride + k;
      AddTriangleFacing(sand, a, b, b + 1, {0, 1, 0});
      AddTriangleFacing(sand, a, b + 1, a + 1, {0, 1, 0});
    }
  }
  return sand;
}

bool WriteSandModel(DataTree& tree) {
  model::GltfModel gltf;
  const Image grain = GroundGrain(256);
  model::GltfMaterial material;
  material.name = "Sand";
  material.baseColorTexture = gltf.AddTexture("sand.png", grain.width, grain.height, grain.rgba);
  const int materialNo = gltf.AddMaterial(material);
  gltf.AddNode({"Sand", {{MakeSand(), materialNo}}, {}, {}, {1, 1, 1}});
  return gltf.Write(tree, data_layout::kSandModel);
}

bool WriteStageModels(DataTree& tree) {
  bool ok = WriteStageModel(tree);
  ok = WriteSandModel(tree) && ok;
  for (int step = 0; step < 3; ++step) ok = WriteCollision(tree, step) && ok;
  return ok;
}

}  // namespace
}  // namespace stage

TOLVAREN_DATA_WRITER("stage models", stage::WriteStageModels);
