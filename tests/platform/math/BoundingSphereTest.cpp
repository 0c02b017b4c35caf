/*
 * Tests how CreateFromPoints fits a sphere round a set of points. Seeded random clouds of several
 * shapes must lie inside the sphere, whose radius may not exceed that of the sphere round their
 * bounding box. Small inputs worked out by hand pin the results for no point, one and two, and the
 * last test reads positions spaced apart inside larger records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "support/MathTestUtil.h"

namespace {

struct CloudCase {
  const char* name;
  uint32_t seed;
  int count;
  Vector3 spread;  // half-size of the box the points are drawn from
  Vector3 offset;
  friend void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }
};

// The standard fixes the engine's sequence but not the distribution's arithmetic or the order of
// the three draws, so checks must hold for any such cloud, not for exact points. Offset 1000 with
// spread 3 gives x from 997 to 1003.
std::vector<Vector3> MakeCloud(const CloudCase& c) {
  std::mt19937 random(c.seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<Vector3> points;
  for (int i = 0; i < c.count; ++i)
    points.push_back(c.offset + Vector3(unit(random), unit(random), unit(random)) * c.spread);
  return points;
}

class BoundingSphereCloud : public ::testing::TestWithParam<CloudCase> {};

TEST_P(BoundingSphereCloud, ContainsEveryPointAndStaysTight) {
  const std::vector<Vector3> points = MakeCloud(GetParam());
  BoundingSphere sphere;
  BoundingSphere::CreateFromPoints(sphere, points.size(), points.data());

  // Starting from the first point needs a cloud of at least one; the smallest case has three.
  Vector3 lo = points[0], hi = points[0];
  for (const Vector3& p : points) {
    // Grows with the radius, as float error does; the added 1 keeps some slack for tiny spheres.
    const float slack = 1e-5f * (sphere.radius + 1.0f);
    EXPECT_LE(Vector3::Distance(p, sphere.center), sphere.radius + slack);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The fast fit is not minimal, but no looser than the box's own sphere.
  EXPECT_LE(sphere.radius, 0.5f * Vector3::Distance(lo, hi) * 1.0001f);
}

INSTANTIATE_TEST_SUITE_P(
    Math, BoundingSphereCloud,
    ::testing::Values(CloudCase{"cube", 1, 500, {1, 1, 1}, {0, 0, 0}},
                      CloudCase{"far from origin", 2, 300, {3, 3, 3}, {1000, -500, 250}},
                      CloudCase{"flat slab", 3, 400, {50, 0.01f, 20}, {0, 0, 0}},
                      CloudCase{"thin rod", 4, 200, {0.1f, 40, 0.1f}, {5, 5, 5}},
                      CloudCase{"few points", 5, 3, {2, 7, 1}, {0, 0, 0}},
                      CloudCase{"model sized", 6, 5000, {120, 30, 200}, {10, 0, -60}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MathBoundingSphere, SmallSetsAndEmptyInput) {
  // Non-zero at the start, so a call that left the sphere untouched would fail.
  BoundingSphere s{{9, 9, 9}, 9};
  BoundingSphere::CreateFromPoints(s, 0, nullptr);
  EXPECT_EQ(s.center, Vector3::Zero);
  EXPECT_EQ(s.radius, 0.0f);

  const Vector3 one[] = {{1, 2, 3}};
  BoundingSphere::CreateFromPoints(s, 1, one);
  EXPECT_EQ(s.center, Vector3(1, 2, 3));
  EXPECT_EQ(s.radius, 0.0f);

  // The gap (6, 0, 8) has length 10, hence radius 5 round the midpoint.
  const Vector3 two[] = {{-2, 0, 0}, {4, 0, 8}};
  BoundingSphere::CreateFromPoints(s, 2, two);
  EXPECT_TRUE(VecNear(s.center, {1, 0, 4}));
  EXPECT_NEAR(s.radius, 5.0f, 1e-6f);
}

TEST(MathBoundingSphere, ReadsPositionsOutOfVertexRecords) {
  struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    uint32_t colour;
  };
  // 12 + 12 + 8 + 4 without padding: the stride is three times that of packed positions.
  static_assert(sizeof(Vertex) == 36);
  const std::vector<Vector3> points = MakeCloud({"", 7, 100, {4, 2, 6}, {1, 1, 1}});
  std::vector<Vertex> vertices;
  for (const Vector3& p : points) vertices.push_back({p, {0, 1, 0}, {0.5f, 0.5f}, 0xffffffffu});

  BoundingSphere packed, strided;
  BoundingSphere::CreateFromPoints(packed, points.size(), points.data());
  BoundingSphere::CreateFromPoints(strided, vertices.size(), &vertices[0].position, sizeof(Vertex));
  // Exact, because the stride may change where a position is read but not the arithmetic.
  EXPECT_EQ(strided.center, packed.center);
  EXPECT_EQ(strided.radius, packed.radius);
}

}  // namespace
