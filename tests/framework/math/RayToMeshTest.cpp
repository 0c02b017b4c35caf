// The ray test against model triangles: nearest hit, ties, edges, the world
// scale in the distance, the normal's side, and rays that cannot hit.
#include <gtest/gtest.h>

#include <memory>

#include "framework/math/RayToMesh.h"
#include "framework/model/FwModel.h"
#include "support/MathTestUtil.h"

namespace {

// A mesh node with the given triangles (no GPU needed: only the CPU copies
// are read).
FwModelNode MeshNode(const std::vector<Vector3>& corners, const Matrix& transform = Matrix::Identity) {
  std::vector<FwMeshVertex> vertices(corners.size());
  std::vector<FwMeshFace> faces;
  for (size_t i = 0; i < corners.size(); ++i) vertices[i].Pos = corners[i];
  for (uint32_t i = 0; i + 2 < corners.size(); i += 3) faces.push_back({{i, i + 1, i + 2}});
  FwModelNode node;
  node.Transform = transform;
  node.Mesh = std::make_shared<FwMesh>();
  node.Mesh->Create(vertices, faces, {{0, 0, static_cast<int32_t>(faces.size())}});
  return node;
}

// A square at depth z facing -z (its front side, as the importer winds it).
std::vector<Vector3> SquareAt(float z, float half = 1) {
  return {{-half, -half, z}, {-half, half, z}, {half, half, z}, {-half, -half, z}, {half, half, z}, {half, -half, z}};
}

}  // namespace

TEST(RayToMesh, NearestHitWithItsFrontNormal) {
  FwModel model;
  model.Nodes.push_back(MeshNode(SquareAt(5)));
  model.Nodes.push_back(FwModelNode{});  // no mesh: skipped
  model.Nodes.push_back(MeshNode(SquareAt(3)));
  Vector3 normal;
  float distance = 0;
  ASSERT_TRUE(RayToMesh(&model, Matrix::Identity, normal, {0.2f, 0.3f, 0}, {0, 0, 1}, distance));
  EXPECT_FLOAT_EQ(distance, 3);
  EXPECT_TRUE(VecNear(normal, {0, 0, -1}));
  // From behind, the back face is hit too; the normal still names the front.
  ASSERT_TRUE(RayToMesh(&model, Matrix::Identity, normal, {0.2f, 0.3f, 10}, {0, 0, -1}, distance));
  EXPECT_FLOAT_EQ(distance, 5);
  EXPECT_TRUE(VecNear(normal, {0, 0, -1}));
  // A hit at distance 0 counts; a triangle behind the origin does not.
  ASSERT_TRUE(RayToMesh(&model, Matrix::Identity, normal, {0, 0, 3}, {0, 0, 1}, distance));
  EXPECT_FLOAT_EQ(distance, 0);
  ASSERT_TRUE(RayToMesh(&model, Matrix::Identity, normal, {0, 0, 4}, {0, 0, 1}, distance));
  EXPECT_FLOAT_EQ(distance, 1);
}

TEST(RayToMesh, WorldAndNodeTransformsPlaceTheTriangles) {
  FwModel model;
  model.Nodes.push_back(MeshNode(SquareAt(1), Matrix::CreateTranslation(0, 0, 1)));
  Vector3 normal;
  float distance = 0;
  // Node (z + 1) then world (scale 2, turned a quarter about y): the square
  // lies at x = 4 facing -x.
  const Matrix world = Matrix::CreateScale(2) * Matrix::CreateRotationY(Deg(90));
  ASSERT_TRUE(RayToMesh(&model, world, normal, {0, 0.5f, 0}, {1, 0, 0}, distance));
  EXPECT_NEAR(distance, 4, 1e-5f);  // world units, not model units
  EXPECT_TRUE(VecNear(normal, {-1, 0, 0}, 1e-5f));
  // With a longer direction the distance counts in its lengths.
  ASSERT_TRUE(RayToMesh(&model, world, normal, {0, 0.5f, 0}, {2, 0, 0}, distance));
  EXPECT_NEAR(distance, 2, 1e-5f);
}

TEST(RayToMesh, TiesGoToTheFirstTriangleAndEdgesHit) {
  FwModel model;
  // Two triangles sharing the diagonal edge at the same depth.
  model.Nodes.push_back(MeshNode({{0, 0, 2}, {0, 1, 2}, {1, 1, 2}, {0, 0, 2}, {1, 1, 2}, {1, 0, 2}}));
  // A second node at the same depth, wound the other way.
  model.Nodes.push_back(MeshNode({{0, 0, 2}, {1, 1, 2}, {0, 1, 2}}));
  Vector3 normal;
  float distance = 0;
  ASSERT_TRUE(RayToMesh(&model, Matrix::Identity, normal, {0.5f, 0.5f, 0}, {0, 0, 1}, distance));
  EXPECT_FLOAT_EQ(distance, 2);
  EXPECT_TRUE(VecNear(normal, {0, 0, -1}));  // the first node's, not the reversed second
  // Grazing the outer edges and corners still hits.
  for (const Vector3 origin : {Vector3{0, 0.5f, 0}, Vector3{1, 0.5f, 0}, Vector3{0.5f, 1, 0}, Vector3{0, 0, 0}}) {
    SCOPED_TRACE(Show(origin));
    EXPECT_TRUE(RayToMesh(&model, Matrix::Identity, normal, origin, {0, 0, 1}, distance));
  }
  EXPECT_FALSE(RayToMesh(&model, Matrix::Identity, normal, {1.001f, 0.5f, 0}, {0, 0, 1}, distance));
}

TEST(RayToMesh, RaysThatCannotHitLeaveTheOutputsAlone) {
  FwModel square;
  square.Nodes.push_back(MeshNode(SquareAt(5)));
  FwModel noMesh;
  noMesh.Nodes.push_back(FwModelNode{});
  FwModel badFace = square;
  auto broken = std::make_shared<FwMesh>();
  std::vector<FwMeshVertex> vertices(3);
  vertices[1].Pos = {0, 1, 5};
  vertices[2].Pos = {1, 0, 5};
  broken->Create(vertices, {{{0, 1, 7}}}, {});
  badFace.Nodes[0].Mesh = broken;
  FwModel empty;
  struct Case {
    const char* what;
    const FwModel* model;
    Vector3 direction;
  };
  const Case cases[] = {
      {"zero direction", &square, {0, 0, 0}},
      {"parallel to the triangles", &square, {1, 0, 0}},
      {"pointing away", &square, {0, 0, -1}},
      {"model without mesh nodes", &noMesh, {0, 0, 1}},
      {"empty model (a failed load)", &empty, {0, 0, 1}},
      {"null model", nullptr, {0, 0, 1}},
      {"face index past the positions", &badFace, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vector3 normal{7, 7, 7};
    float distance = -3;
    EXPECT_FALSE(RayToMesh(c.model, Matrix::Identity, normal, {0.1f, 0.1f, 0}, c.direction, distance));
    EXPECT_EQ(normal, Vector3(7, 7, 7));
    EXPECT_EQ(distance, -3);
  }
}
