// The shipped stage, walked as the characters walk it: rays against the
// collision walls (RayToMesh), a 1-unit flood fill from the start that only
// steps where no wall is within 3, the drawn ground under every place it
// reaches, the spawns' room, and the sky round all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "framework/math/RayToMesh.h"
#include "framework/model/FwMesh.h"
#include "framework/model/FwModel.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "support/ShaderDeviceFixture.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kClearance = 3.0f;

FwModel* Load(const char* path) { return ModelCache::GetInstance().GetModel(path); }

bool WallWithin(const FwModel* walls, float x, float z, float distance, int rays) {
  for (int i = 0; i < rays; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(rays);
    Vector3 normal;
    float hit = 0.0f;
    if (RayToMesh(walls, Matrix::Identity, normal, {x, 0.0f, z}, {std::sin(a), 0.0f, std::cos(a)}, hit) &&
        hit < distance)
      return true;
  }
  return false;
}

// Every grid point reachable from the start in unit steps through points
// with no wall within 3 along any of eight rays (the axes and diagonals).
// Rather than eight rays per point, each grid line of the four directions is
// walked once with repeated rays, and a point is blocked when a crossing on
// one of its lines lies within 3 of it: the same answer, far fewer rays.
class Flood {
 public:
  static constexpr int kX0 = -150, kX1 = 650, kZ0 = -100, kZ1 = 550;

  explicit Flood(const FwModel* walls) {
    blocked_.assign(Size(), 0);
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& step : steps) MarkAlong(walls, step[0], step[1]);
    Fill();
  }

  bool Reached(int x, int z) const { return Inside(x, z) && reached_[Index(x, z)]; }
  const std::vector<std::pair<int, int>>& Points() const { return points_; }
  bool Any(bool (*test)(int x, int z)) const {
    return std::any_of(points_.begin(), points_.end(), [&](const auto& p) { return test(p.first, p.second); });
  }

 private:
  static bool Inside(int x, int z) { return x >= kX0 && x <= kX1 && z >= kZ0 && z <= kZ1; }
  static size_t Size() { return static_cast<size_t>(kX1 - kX0 + 1) * (kZ1 - kZ0 + 1); }
  static size_t Index(int x, int z) { return static_cast<size_t>(z - kZ0) * (kX1 - kX0 + 1) + (x - kX0); }

  // Distances along the line from `origin` at which it crosses a wall.
  static std::vector<float> Crossings(const FwModel* walls, const Vector3& origin, const Vector3& direction) {
    std::vector<float> crossings;
    float travelled = 0.0f;
    for (int guard = 0; guard < 200; ++guard) {
      Vector3 normal;
      float hit = 0.0f;
      if (!RayToMesh(walls, Matrix::Identity, normal, origin + direction * travelled, direction, hit)) break;
      crossings.push_back(travelled + hit);
      travelled += hit + 1e-3f;
    }
    return crossings;
  }

  void MarkAlong(const FwModel* walls, int sx, int sz) {
    const float stepLength = std::hypot(static_cast<float>(sx), static_cast<float>(sz));
    const Vector3 direction{sx / stepLength, 0.0f, sz / stepLength};
    for (int z = kZ0; z <= kZ1; ++z)
      for (int x = kX0; x <= kX1; ++x) {
        if (Inside(x - sx, z - sz)) continue;  // not the first point of its line
        const Vector3 origin{static_cast<float>(x - sx), 0.0f, static_cast<float>(z - sz)};
        const std::vector<float> crossings = Crossings(walls, origin, direction);
        for (int i = 1, px = x, pz = z; Inside(px, pz); ++i, px += sx, pz += sz) {
          const float at = stepLength * static_cast<float>(i);
          for (float c : crossings)
            if (std::fabs(c - at) < kClearance) blocked_[Index(px, pz)] = 1;
        }
      }
  }

  void Fill() {
    reached_.assign(Size(), 0);
    std::deque<std::pair<int, int>> open{{0, 15}};
    reached_[Index(0, 15)] = 1;
    while (!open.empty()) {
      const auto [x, z] = open.front();
      open.pop_front();
      points_.push_back({x, z});
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int nx = x + s[0], nz = z + s[1];
        if (!Inside(nx, nz) || reached_[Index(nx, nz)] || blocked_[Index(nx, nz)]) continue;
        reached_[Index(nx, nz)] = 1;
        open.push_back({nx, nz});
      }
    }
  }

  std::vector<uint8_t> blocked_;
  std::vector<uint8_t> reached_;
  std::vector<std::pair<int, int>> points_;
};

// The reached points farthest out in 64 directions: the farthest reached
// point from anywhere is (nearly) one of these.
std::vector<Vector3> Extremes(const Flood& reach) {
  std::vector<Vector3> extremes;
  for (int i = 0; i < 64; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / 64.0f;
    const auto best = std::max_element(reach.Points().begin(), reach.Points().end(), [&](const auto& p, const auto& q) {
      return p.first * std::cos(a) + p.second * std::sin(a) < q.first * std::cos(a) + q.second * std::sin(a);
    });
    extremes.push_back({static_cast<float>(best->first), 0.0f, static_cast<float>(best->second)});
  }
  return extremes;
}

class StageLayoutTest : public ShaderDeviceFixture {};

// Sheets only, upright from -10 to 60, so no ray from a character's feet
// hits a floor at distance 0 and no slope lifts anyone for good.
TEST_F(StageLayoutTest, CollisionModelsAreUprightWallsOnly) {
  for (const char* path : data_layout::kStageCollisionModels) {
    SCOPED_TRACE(path);
    const FwModel* walls = Load(path);
    size_t triangles = 0;
    float low = 1e9f, high = -1e9f;
    for (const FwModelNode& node : walls->Nodes) {
      if (!node.Mesh) continue;
      const std::vector<Vector3>& p = node.Mesh->Positions;
      for (const FwMeshFace& face : node.Mesh->Faces) {
        const Vector3 a = p[face.Index[0]], b = p[face.Index[1]], c = p[face.Index[2]];
        const Vector3 n = (b - a).Cross(c - a);
        EXPECT_NEAR(n.y / n.Length(), 0.0f, 1e-6f);
        for (const Vector3& v : {a, b, c}) {
          low = std::min(low, v.y);
          high = std::max(high, v.y);
        }
        ++triangles;
      }
    }
    EXPECT_GT(triangles, 0u);
    EXPECT_LE(triangles, 60u) << "every ray walks them all";
    EXPECT_FLOAT_EQ(low, -10.0f);
    EXPECT_FLOAT_EQ(high, 60.0f);
    for (float y : {-9.5f, 0.0f, 30.0f, 59.5f}) {
      Vector3 normal;
      float distance = 0.0f;
      ASSERT_TRUE(RayToMesh(walls, Matrix::Identity, normal, {0.0f, y, 15.0f}, {0.0f, 0.0f, -1.0f}, distance));
      EXPECT_NEAR(distance, 35.0f, 1e-3f);
      EXPECT_EQ(normal.y, 0.0f);
    }
    Vector3 normal;
    float distance = 0.0f;
    EXPECT_FALSE(RayToMesh(walls, Matrix::Identity, normal, {0.0f, 100.0f, 15.0f}, {0.0f, -1.0f, 0.0f}, distance))
        << "no floor";
    EXPECT_FALSE(RayToMesh(walls, Matrix::Identity, normal, {0.0f, 0.0f, 15.0f}, {0.0f, 1.0f, 0.0f}, distance))
        << "no ceiling";
  }
}

TEST_F(StageLayoutTest, EachStepOpensExactlyTheNextArea) {
  const Flood first(Load(data_layout::kStageCollisionModels[0]));
  EXPECT_TRUE(first.Reached(30, 100));
  EXPECT_TRUE(first.Reached(-20, 120));
  EXPECT_TRUE(first.Any([](int, int z) { return z > 130 && z < 147; })) << "wave 0 can be passed";
  EXPECT_FALSE(first.Any([](int, int z) { return z >= 150; }));

  const Flood second(Load(data_layout::kStageCollisionModels[1]));
  for (int x : {130, 170, 210})
    for (int z : {260, 285, 310}) EXPECT_TRUE(second.Reached(x, z)) << x << ", " << z;
  EXPECT_TRUE(second.Any([](int x, int z) { return x > 200 && x < 222 && z > 0; })) << "wave 1 can be passed";
  EXPECT_FALSE(second.Any([](int x, int) { return x >= 225; }));

  const Flood third(Load(data_layout::kStageCollisionModels[2]));
  EXPECT_TRUE(third.Reached(430, 270));
  for (int x : {275, 420, 566})
    for (int z : {154, 300, 445}) EXPECT_TRUE(third.Reached(x, z)) << "field " << x << ", " << z;

  // The drawn ground lies under all of it, at its height just under the
  // shadows (sampled, the ground being dense to ray: every 20th point and
  // the reach's outermost points).
  const FwModel* stage = Load(data_layout::kStageModel);
  int sampled = 0;
  std::vector<std::pair<int, int>> samples;
  for (const auto& p : third.Points())
    if ((p.first % 20 + 20) % 20 == 0 && (p.second % 20 + 20) % 20 == 0) samples.push_back(p);
  for (const Vector3& e : Extremes(third)) samples.push_back({static_cast<int>(e.x), static_cast<int>(e.z)});
  for (const auto& [x, z] : samples) {
    Vector3 normal;
    float distance = 0.0f;
    const Vector3 above{static_cast<float>(x), 5.0f, static_cast<float>(z)};
    ASSERT_TRUE(RayToMesh(stage, Matrix::Identity, normal, above, {0.0f, -1.0f, 0.0f}, distance)) << x << ", " << z;
    ASSERT_NEAR(distance, 5.05f, 1e-3f) << x << ", " << z;
    ++sampled;
  }
  EXPECT_GT(sampled, 500);
}

// Every spawn has its radius and the 3 of the wall rule clear round it.
TEST_F(StageLayoutTest, SpawnsStandClearOfEveryWall) {
  struct Spawn {
    int step;
    float x, z, room;
  } spawns[] = {{0, 30.0f, 100.0f, 7.0f},  {0, -20.0f, 120.0f, 7.0f}, {1, 130.0f, 260.0f, 7.0f},
                {1, 210.0f, 260.0f, 7.0f}, {1, 130.0f, 310.0f, 7.0f}, {1, 210.0f, 310.0f, 7.0f},
                {2, 430.0f, 270.0f, 13.0f}};
  for (const Spawn& s : spawns)
    EXPECT_FALSE(WallWithin(Load(data_layout::kStageCollisionModels[s.step]), s.x, s.z, s.room, 64))
        << s.x << ", " << s.z;
}

// Centred on the player and scaled 1.5, the sky's faces enclose every point
// of the stage and the sand from wherever the player stands, and its far
// side stays inside the far plane with the eye up to 36 away.
TEST_F(StageLayoutTest, SkyEnclosesTheLandFromEveryReachablePoint) {
  const FwModel* sky = Load(data_layout::kSkyModel);
  float inner = 1e9f, outer = 0.0f;
  for (const FwModelNode& node : sky->Nodes) {
    if (!node.Mesh) continue;
    const std::vector<Vector3>& p = node.Mesh->Positions;
    for (const FwMeshFace& face : node.Mesh->Faces) {
      const Vector3 a = p[face.Index[0]], b = p[face.Index[1]], c = p[face.Index[2]];
      const Vector3 n = (b - a).Cross(c - a).Normalized();
      inner = std::min(inner, std::fabs(n.Dot(a)));
      outer = std::max(outer, a.Length());
    }
  }
  inner *= 1.5f;
  outer *= 1.5f;
  ASSERT_GT(inner, 800.0f);
  EXPECT_LT(outer + 36.0f, 1000.0f);

  const std::vector<Vector3> extremes = Extremes(Flood(Load(data_layout::kStageCollisionModels[2])));
  for (const char* path : {data_layout::kStageModel, data_layout::kSandModel}) {
    float farthest = 0.0f;
    for (const FwModelNode& node : Load(path)->Nodes) {
      if (!node.Mesh) continue;
      for (const Vector3& v : node.Mesh->Positions)
        for (const Vector3& e : extremes) farthest = std::max(farthest, (v - e).Length());
    }
    EXPECT_LT(farthest, inner) << path;
  }
}

}  // namespace
