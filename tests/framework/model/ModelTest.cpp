// FwModel and FwMesh on the GPU: the data generator's models import back as
// built (flat nodes, outward faces, textures beside the model), texture paths
// without a folder, mesh bounds and the subset draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/model/FwGLTFModel.h"
#include "framework/model/FwModel.h"
#include "support/MathTestUtil.h"
#include "support/GltfTestDocument.h"
#include "support/GpuFixture.h"

namespace {

constexpr const char* kShapes = "Data/ModelTextureData/test/shapes/shapes.gltf";
constexpr const char* kDense = "Data/ModelTextureData/bench/dense/dense.gltf";

class Model : public GpuFixture {};

// Returns the first node of that name, or null. The pointer leads into model.Nodes, so it is valid
// only while the model lives and that list stays unchanged.
const FwModelNode* FindNode(const FwModel& model, const std::string& name) {
  for (const FwModelNode& node : model.Nodes)
    if (node.Name == name) return &node;
  return nullptr;
}

// Every face's normal (b - a) × (c - a) points along its vertex normals and,
// for a convex mesh, away from the mesh's centre: the front side is outside.
void ExpectOutwardFaces(const std::vector<FwMeshVertex>& vertices, const std::vector<FwMeshFace>& faces,
                        bool convex) {
  // The mean of the vertices, not the middle of the bounding box. For a convex mesh it lies
  // inside, which is what the outward test needs.
  Vector3 centre;
  for (const FwMeshVertex& v : vertices) centre += v.Pos / static_cast<float>(vertices.size());
  // Failures are counted and reported once, so a wrongly wound mesh gives one message and not
  // thousands. A convex face that fails both tests counts twice, so the number can exceed the face
  // count.
  size_t inward = 0;
  for (const FwMeshFace& face : faces) {
    const FwMeshVertex &a = vertices[face.Index[0]], &b = vertices[face.Index[1]], &c = vertices[face.Index[2]];
    // Left unnormalised because only the sign of the dot products matters. For a = (0,0,0), b =
    // (1,0,0), c = (0,1,0) it is (0,0,1). A face without area gives zero, which the <= below
    // counts as inward.
    const Vector3 normal = (b.Pos - a.Pos).Cross(c.Pos - a.Pos);
    const Vector3 centroid = (a.Pos + b.Pos + c.Pos) / 3.0f;
    if (convex && normal.Dot(centroid - centre) <= 0.0f) ++inward;
    if (normal.Dot(a.Normal + b.Normal + c.Normal) <= 0.0f) ++inward;
  }
  EXPECT_EQ(inward, 0u) << "of " << faces.size() << " faces";
}

}  // namespace

TEST_F(Model, GeneratedShapesImportAsBuilt) {
  FwModel model;
  ASSERT_TRUE(model.Load(kShapes));
  ASSERT_EQ(model.Nodes.size(), 5u);
  ASSERT_EQ(model.RootNodes.size(), 5u);  // flat: every node is a root
  for (size_t i = 0; i < model.Nodes.size(); ++i) {
    SCOPED_TRACE(model.Nodes[i].Name);
    EXPECT_EQ(model.Nodes[i].Index, static_cast<int>(i));
    // With every node a root, both lists run in the same order, and a node and its root entry
    // share one mesh.
    EXPECT_EQ(model.RootNodes[i].Mesh, model.Nodes[i].Mesh);
    ASSERT_TRUE(model.Nodes[i].Mesh);
  }

  const FwModelNode* box = FindNode(model, "Box");
  ASSERT_TRUE(box);
  // Six sides with four corners each make 24, since corners are not merged across sides that have
  // different normals. Two triangles a side make the 12 faces.
  EXPECT_EQ(box->Mesh->Positions.size(), 24u);
  EXPECT_EQ(box->Mesh->Faces.size(), 12u);
  EXPECT_TRUE(VecNear(box->Mesh->Box.Center, {0, 0, 0}));
  // Extents are half sizes, so this is a box one unit wide.
  EXPECT_TRUE(VecNear(box->Mesh->Box.Extents, {0.5f, 0.5f, 0.5f}));

  // Placed in the game's space: +z stays +z, a quarter turn turns +z to +x.
  EXPECT_TRUE(VecNear(FindNode(model, "Capsule")->Transform.Translation(), {0, 0, 2}));
  const Matrix& cylinder = FindNode(model, "Cylinder")->Transform;
  // The left factor applies first: the cylinder turns in place and then moves to (-2, 0, 0). In
  // the other order the turn, which takes +x to -z, would carry it to (0, 0, 2).
  EXPECT_TRUE(MatNear(cylinder, Matrix::CreateRotationY(Deg(90)) * Matrix::CreateTranslation(-2, 0, 0), 1e-6f));

  const FwMesh& pair = *FindNode(model, "Pair")->Mesh;
  ASSERT_EQ(pair.Subsets.size(), 2u);
  // Subsets come out in material order, not in the order of the file.
  EXPECT_EQ(pair.Subsets[0].MaterialNo, 0);  // the textured box, second in the file
  EXPECT_EQ(pair.Subsets[1].MaterialNo, 1);
  // Counted in faces, not indices: the box before it fills faces 0 to 11.
  EXPECT_EQ(pair.Subsets[1].FaceStart, 12);

  ASSERT_EQ(model.Materials.size(), 2u);
  const FwMaterial& checker = model.Materials[0];
  const FwMaterial& red = model.Materials[1];
  EXPECT_EQ(checker.Name, "Checker");
  EXPECT_NE(checker.BaseColorTexture, FwDirect3D::GetInstance().GetWhiteTexture());
  EXPECT_EQ(checker.BaseColorTexture->GetDescription().width, 64u);
  EXPECT_FLOAT_EQ(checker.Metallic, 0.0f);
  EXPECT_FLOAT_EQ(checker.Roughness, 0.8f);
  EXPECT_EQ(red.BaseColorTexture, FwDirect3D::GetInstance().GetWhiteTexture());
  EXPECT_FLOAT_EQ(red.BaseColor[1], 0.2f);
  EXPECT_FLOAT_EQ(red.Metallic, 0.25f);
  EXPECT_FLOAT_EQ(red.Emissive[0], 0.5f);
}

// Uses the loader directly and no GPU fixture, so the vertices are checked as read from the file,
// before any buffer is made.
TEST(GeneratedModel, VertexDataSurvivesTheRoundTrip) {
  auto source = FwLoadGLTFModel(kShapes);
  ASSERT_TRUE(source);
  for (const auto& node : source->Nodes) {
    SCOPED_TRACE(node->Name);
    // Pair consists of two separate bodies, so faces between them can rightly point towards the
    // common centre. It gets just the comparison with the vertex normals.
    ExpectOutwardFaces(node->Vertices, node->Faces, node->Name != "Pair");
    for (const FwMeshVertex& v : node->Vertices) {
      ASSERT_NEAR(v.Normal.Length(), 1.0f, 1e-5f);
      ASSERT_TRUE(v.UV.x >= 0 && v.UV.x <= 1 && v.UV.y >= 0 && v.UV.y <= 1);
    }
  }
  // The sphere's orange vertex colour, red first.
  EXPECT_EQ(source->Nodes[1]->Vertices[0].Color, 0xFF007FFFu);
}

TEST(DenseModel, HasFiftyThousandUpwardTriangles) {
  auto model = FwLoadGLTFModel(kDense);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->Nodes.size(), 1u);
  EXPECT_EQ(model->Nodes[0]->Faces.size(), 50000u);
  // Without the convex test this shows that winding and vertex normals agree; it does not compare
  // either with an up axis.
  ExpectOutwardFaces(model->Nodes[0]->Vertices, model->Nodes[0]->Faces, false);
}

// Both slashes count as separators and the last of either kind decides. It stays in the result, so
// a file name can be appended directly, and a path without one gives an empty string that keeps
// the name relative.
TEST(GetDirectory, KeepsEverythingUpToTheLastSeparator) {
  EXPECT_EQ(GetDirectory("model.gltf"), "");
  EXPECT_EQ(GetDirectory("a\\b/c.gltf"), "a\\b/");
  EXPECT_EQ(GetDirectory("a/b\\c.gltf"), "a/b\\");
  EXPECT_EQ(GetDirectory("Data/a/b.gltf"), "Data/a/");
  EXPECT_EQ(GetDirectory("/"), "/");
}

// A model named without a folder finds its textures in the working
// directory, not at the file-system root.
TEST_F(Model, TexturesOfAModelWithoutFolderComeFromTheWorkingDirectory) {
  gltftest::ScratchFolder folder("model-nofolder");
  gltftest::Document doc = gltftest::TriangleDocument();
  doc.json["images"] = {{{"uri", "nofolder.png"}}};
  doc.json["textures"] = {{{"source", 0}}};
  doc.json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
  doc.Write(folder.Path("nofolder.gltf"));
  std::filesystem::copy_file("Data/ModelTextureData/test/shapes/checker.png", folder.Path("nofolder.png"));

  // The working directory belongs to the whole process. The copy above uses a relative source path
  // and so has to come before the change.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Root());
  FwModel model;
  const bool loaded = model.Load("nofolder.gltf");
  // Restored before the result is asserted, because a failing ASSERT returns at once and would
  // leave later tests in the wrong directory.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(model.Materials.size(), 1u);
  EXPECT_NE(model.Materials[0].BaseColorTexture, FwDirect3D::GetInstance().GetWhiteTexture());
}

TEST_F(Model, MeshBoundsAndSubsetDraws) {
  std::vector<FwMeshVertex> vertices(3);
  vertices[0].Pos = {-1, 0, 0};
  vertices[1].Pos = {3, 2, 0};
  vertices[2].Pos = {0, -2, 4};
  const std::vector<FwMeshFace> faces = {{{0, 1, 2}}, {{0, 2, 1}}};
  // Each entry is material, first face and face count, for a mesh of two faces. In order: the
  // first face, an empty range, the last face, a range that would end at 1 + 5 = 6, and a negative
  // start.
  const std::vector<FwMeshSubset> subsets = {{0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {0, 1, 5}, {0, -1, 1}};
  FwMesh mesh;
  EXPECT_TRUE(mesh.Create(vertices, faces, subsets));
  // x runs from -1 to 3, y from -2 to 2 and z from 0 to 4. The middles are 1, 0 and 2, and half of
  // each length is 2.
  EXPECT_TRUE(VecNear(mesh.Box.Center, {1, 0, 2}));
  EXPECT_TRUE(VecNear(mesh.Box.Extents, {2, 2, 2}));
  for (const FwMeshVertex& v : vertices) EXPECT_TRUE(mesh.Sphere.Contains(v.Pos));

  // The draws need a pipeline; any shader pair that reads the position will do.
  auto vs = Device()->CreateVertexShader(
      "layout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n");
  auto ps = Device()->CreatePixelShader("layout(location = 0) out vec4 o;\nvoid main() { o = vec4(1.0); }\n",
                                        gpu::AllTexturesUseSampler(0));
  // Describes the position alone, at offset 0 of the vertex; the shader reads none of the other
  // vertex fields.
  const gpu::InputElementDesc position{"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0,
                                       gpu::InputClassification::PerVertex, 0};
  auto layout = Device()->CreateInputLayout(&position, 1, vs.Get());
  Context()->VSSetShader(vs.Get());
  Context()->PSSetShader(ps.Get());
  Context()->IASetInputLayout(layout.Get());
  // Binds the mesh's buffers and topology once. DrawSubset is then called repeatedly without
  // binding them again.
  mesh.SetToDevice();
  gpu::Format format = gpu::Format::Unknown;
  EXPECT_EQ(Context()->IAGetIndexBuffer(&format, nullptr).Get(), mesh.IndexBuffer.GetBuffer());
  EXPECT_EQ(format, gpu::Format::R32_UInt);
  EXPECT_EQ(Context()->IAGetPrimitiveTopology(), gpu::Topology::TriangleList);

  struct Draw {
    int subset;
    uint64_t draws;
  };
  // Empty ranges, ranges past the faces and indices out of range draw nothing.
  const Draw cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {-1, 0}};
  for (const Draw& d : cases) {
    SCOPED_TRACE(d.subset);
    // The counter adds up over calls, so it is cleared for each subset to make the expected value
    // 0 or 1.
    Context()->ResetCounters();
    mesh.DrawSubset(d.subset);
    EXPECT_EQ(Context()->GetCounters().draws, d.draws);
  }

  mesh.Release();
  EXPECT_TRUE(mesh.Positions.empty());
  EXPECT_TRUE(mesh.Faces.empty());
  EXPECT_TRUE(mesh.Subsets.empty());
  EXPECT_EQ(mesh.VertexBuffer.GetBuffer(), nullptr);
  EXPECT_TRUE(VecNear(mesh.Box.Center, {1, 0, 2}));  // bounds stay
}
