// Keeping enemies out of walls: the correction's arithmetic on its own, then
// along a ray against a wall built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "framework/model/FwModel.h"
#include "game/enemy/WallCorrection.h"
#include "support/MathTestUtil.h"

namespace {

// One call of CorrectionFromHit and its expected outcome. The distance runs along the ray, not
// along the normal, and correction stays empty where due is false because it is not compared then.
struct HitCase {
  const char* what;
  Vector3 normal;
  Vector3 direction;
  float reach;
  float distance;
  bool due;
  Vector3 correction;
};

TEST(WallCorrection, ArithmeticOfAHit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Sine and cosine of 45 degrees, so {s, 0, s} is a unit direction. In the oblique case the ray
  // needs 1 / s = 1.414 to the wall and has 0.5; the missing 0.914 times s gives a push of 0.646
  // along the normal.
  const float s = 0.70710678f;
  const std::vector<HitCase> cases = {
      {"head on, wall closer than the step", {0, 0, -1}, {0, 0, 1}, 1.0f, 0.5f, true, {0, 0, -0.5f}},
      {"head on, the wall's back face", {0, 0, 1}, {0, 0, 1}, 1.0f, 0.5f, true, {0, 0, -0.5f}},
      {"head on, touching", {0, 0, -1}, {0, 0, 1}, 3.0f, 0.0f, true, {0, 0, -3}},
      // At 45 degrees the reach along the normal is kept: k = 1 / cos 45.
      {"oblique", {0, 0, -1}, {s, 0, s}, 1.0f, 0.5f, true, {0, 0, -(1 / s - 0.5f) * s}},
      {"wall beyond the reach", {0, 0, -1}, {0, 0, 1}, 1.0f, 1.5f, false, {}},
      {"wall exactly at the reach", {0, 0, -1}, {0, 0, 1}, 1.0f, 1.0f, false, {}},
      {"ray along the wall", {1, 0, 0}, {0, 0, 1}, 1.0f, 0.0f, false, {}},
      {"nearly along the wall: k overflows", {1, 0, 0}, {1e-38f, 0, 1}, 1e4f, 0.0f, false, {}},
      {"infinite reach", {0, 0, -1}, {0, 0, 1}, inf, 0.5f, false, {}},
      {"reach not a number", {0, 0, -1}, {0, 0, 1}, nan, 0.5f, false, {}},
  };
  for (const HitCase& c : cases) {
    // A marker no case expects, so a write to the output despite a false result shows up.
    Vector3 correction(7, 7, 7);
    EXPECT_EQ(CorrectionFromHit(c.normal, c.direction, c.reach, c.distance, correction), c.due) << c.what;
    if (c.due) {
      EXPECT_TRUE(VecNear(correction, c.correction)) << c.what;
    } else {
      EXPECT_EQ(correction, Vector3(7, 7, 7)) << "left alone: " << c.what;
    }
  }
}

// A square wall across z = depth, facing -z.
FwModel WallAt(float depth) {
  // Two triangles that share no vertices. The first one's edges from its first corner, (0, 10, 0)
  // and (10, 10, 0), have the cross product (0, 0, -100): this corner order is what makes the wall
  // face -z.
  const std::vector<Vector3> corners = {{-5, -5, depth}, {-5, 5, depth}, {5, 5, depth},
                                        {-5, -5, depth}, {5, 5, depth},  {5, -5, depth}};
  std::vector<FwMeshVertex> vertices(corners.size());
  for (size_t i = 0; i < corners.size(); ++i) vertices[i].Pos = corners[i];
  FwModelNode node;
  node.Mesh = std::make_shared<FwMesh>();
  node.Mesh->Create(vertices, {{{0, 1, 2}}, {{3, 4, 5}}}, {{0, 0, 2}});
  FwModel model;
  model.Nodes.push_back(node);
  return model;
}

TEST(WallCorrection, AlongARayAgainstAWall) {
  // The model holds the wall at z = 0.5 and the world matrix adds 10, so the calls below also
  // depend on the matrix being applied.
  const FwModel wall = WallAt(0.5f);
  const Matrix world = Matrix::CreateTranslation(0, 0, 10);  // the wall at z = 10.5
  const Vector3 start(0, 0, 10);
  Vector3 correction;
  // A step of 1.0 head on at a wall 0.5 away ends 1.0 from it.
  ASSERT_TRUE(WallCorrectionAlongRay(&wall, world, start, {0, 0, 1}, 1.0f, correction));
  // With the wall 0.5 ahead and a reach of 1.0 the correction is -0.5 in z, which takes the enemy
  // from 10 back to 9.5.
  EXPECT_NEAR(10.5f - (start + correction).z, 1.0f, 1e-5f);
  EXPECT_EQ(correction.x, 0.0f);

  // Shared by the failing calls below and compared once after the last of them, so none may write
  // to it.
  Vector3 untouched(7, 7, 7);
  EXPECT_FALSE(WallCorrectionAlongRay(&wall, world, start, {0, 0, -1}, 1.0f, untouched)) << "facing away";
  EXPECT_FALSE(WallCorrectionAlongRay(&wall, world, {20, 0, 10}, {0, 0, 1}, 1.0f, untouched)) << "beside it";
  EXPECT_FALSE(WallCorrectionAlongRay(&wall, world, start, {1, 0, 0}, 1.0f, untouched)) << "along it";
  // From z = 5 the wall is 5.5 away, well past the reach of 1.0.
  EXPECT_FALSE(WallCorrectionAlongRay(&wall, world, {0, 0, 5}, {0, 0, 1}, 1.0f, untouched)) << "out of reach";
  EXPECT_FALSE(WallCorrectionAlongRay(nullptr, world, start, {0, 0, 1}, 1.0f, untouched)) << "no collision model";
  const FwModel empty;
  EXPECT_FALSE(WallCorrectionAlongRay(&empty, world, start, {0, 0, 1}, 1.0f, untouched)) << "an empty model";
  EXPECT_EQ(untouched, Vector3(7, 7, 7));
}

}  // namespace
