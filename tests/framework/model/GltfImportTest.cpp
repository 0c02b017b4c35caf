// The glTF import on small files written by the tests: transforms into the
// game's space, the winding swap, material ranges, accessor formats and the
// choice between text and binary files.
#include <gtest/gtest.h>

#include "framework/model/FwGLTFModel.h"
#include "support/MathTestUtil.h"
#include "support/GltfTestDocument.h"

using gltftest::Document;
using gltftest::ScratchFolder;

namespace {

// Goes through a real file, so the tests that use it cover loading by path as well as parsing. The
// result is null when the import fails, which is why callers assert on it before reading nodes. A
// test that imports twice passes its own names.
std::shared_ptr<FwGLTFModel> Import(const Document& doc, const ScratchFolder& folder,
                                    const std::string& name = "model.gltf") {
  doc.Write(folder.Path(name));
  return FwLoadGLTFModel(folder.Path(name));
}

}  // namespace

// Game space is glTF space with z negated, so a translation only flips its z while a rotation
// about y turns the other way. The quaternion (x, y, z, w) has sin 45 and cos 45 degrees in y and
// w, which is a turn of 90 degrees.
TEST(GltfImport, NodeRotationAndTranslationLandInLeftHandedSpace) {
  ScratchFolder folder("gltf-transform");
  Document doc = gltftest::TriangleDocument();
  doc.json["nodes"][0]["rotation"] = {0.0, 0.7071068, 0.0, 0.7071068};
  doc.json["nodes"][0]["translation"] = {1.0, 2.0, 3.0};
  auto model = Import(doc, folder);
  ASSERT_TRUE(model);
  const Matrix& local = model->Nodes[0]->LocalTransform;
  EXPECT_TRUE(VecNear(local.Translation(), {1, 2, -3}));
  // 90 degrees about +y in glTF turns +x toward +z once mirrored.
  EXPECT_TRUE(VecNear(Vector3::TransformNormal({1, 0, 0}, local), {0, 0, 1}, 1e-6f));
  // In glTF this turn takes -z to -x; mirrored, -z is the game's +z, and x is unchanged.
  EXPECT_TRUE(VecNear(Vector3::TransformNormal({0, 0, 1}, local), {-1, 0, 0}, 1e-6f));
  EXPECT_TRUE(MatNear(model->Nodes[0]->WorldTransform, local, 0));
}

// A node gives its transform either as one matrix or as separate translation, rotation and scale;
// the parent here uses the first form and the child the second, and both must end up mirrored
// alike. Vectors are rows, so a child's world transform is its local one times the parent's.
TEST(GltfImport, MatrixScaleAndParentChainBuildWorldTransforms) {
  ScratchFolder folder("gltf-hierarchy");
  Document doc = gltftest::TriangleDocument();
  // glTF's column-major matrix of a translation by (4, 5, 6) and scale 2.
  doc.json["nodes"][0]["matrix"] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 4, 5, 6, 1};
  doc.json["nodes"][0]["children"] = {1};
  doc.AddNode({{"name", "Child"}, {"translation", {1.0, 0.0, 1.0}}, {"scale", {3.0, 3.0, 3.0}}});
  auto model = Import(doc, folder);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->Nodes.size(), 2u);
  const FwGLTFNode& parent = *model->Nodes[0];
  const FwGLTFNode& child = *model->Nodes[1];
  EXPECT_TRUE(MatNear(parent.LocalTransform, Matrix::CreateScale(2) * Matrix::CreateTranslation(4, 5, -6), 0));
  EXPECT_TRUE(MatNear(child.LocalTransform, Matrix::CreateScale(3) * Matrix::CreateTranslation(1, 0, -1), 0));
  EXPECT_TRUE(MatNear(child.WorldTransform, child.LocalTransform * parent.WorldTransform, 0));
  // The child's (1, 0, -1) is scaled by the parent's 2 to (2, 0, -2), then moved by (4, 5, -6).
  EXPECT_TRUE(VecNear(child.WorldTransform.Translation(), {6, 5, -8}));
  ASSERT_EQ(parent.Children.size(), 1u);
  // The tree shares the objects in Nodes rather than copying them, so the addresses must match.
  EXPECT_EQ(parent.Children[0].get(), &child);
  ASSERT_EQ(model->RootNodes.size(), 1u);
  EXPECT_EQ(model->RootNodes[0].get(), &parent);
  EXPECT_EQ(child.Index, 1);
  EXPECT_FALSE(child.IsMesh);
}

// World transforms depend on the scene's list of roots. With no scene the node is still loaded,
// but its translation of 1 along x does not reach WorldTransform.
TEST(GltfImport, WithoutScenesRootsAreEmptyAndWorldStaysIdentity) {
  ScratchFolder folder("gltf-noscene");
  Document doc = gltftest::TriangleDocument();
  doc.json.erase("scenes");
  doc.json["nodes"][0]["translation"] = {1.0, 0.0, 0.0};
  auto model = Import(doc, folder);
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->RootNodes.empty());
  EXPECT_TRUE(MatNear(model->Nodes[0]->WorldTransform, Matrix::Identity, 0));
}

// Negating z mirrors the mesh, which reverses the winding of each triangle. Swapping the second
// and third index turns it back, so {0, 1, 2} becomes {0, 2, 1} and the front side stays the
// front. Positions and normals are both mirrored; vertex order is untouched.
TEST(GltfImport, MirrorsZAndSwapsTheSecondAndThirdIndex) {
  ScratchFolder folder("gltf-winding");
  Document doc;
  const int positions = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 2});
  const int normals = doc.Add(std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}, gltftest::kFloat, "VEC3", 3);
  const int indices = doc.AddIndices({0, 1, 2});
  nlohmann::json primitive = doc.Primitive(positions, indices);
  primitive["attributes"]["NORMAL"] = normals;
  doc.AddNode({{"mesh", doc.AddMesh({primitive})}});
  auto model = Import(doc, folder);
  ASSERT_TRUE(model);
  const FwGLTFNode& node = *model->Nodes[0];
  EXPECT_TRUE(node.IsMesh);
  ASSERT_EQ(node.Vertices.size(), 3u);
  EXPECT_TRUE(VecNear(node.Vertices[1].Pos, {1, 0, 0}, 0));
  EXPECT_TRUE(VecNear(node.Vertices[2].Pos, {0, 1, -2}, 0));
  EXPECT_TRUE(VecNear(node.Vertices[0].Normal, {0, 0, -1}, 0));
  EXPECT_EQ(node.Vertices[0].Color, 0xFFFFFFFFu);  // no COLOR_0: opaque white
  ASSERT_EQ(node.Faces.size(), 1u);
  EXPECT_EQ(node.Faces[0].Index[0], 0u);
  EXPECT_EQ(node.Faces[0].Index[1], 2u);
  EXPECT_EQ(node.Faces[0].Index[2], 1u);
}

// Primitives are sorted by material, and those with equal material keep their file order. The quad
// with material 0 comes first, then the triangle without one, then the two with material 2.
// Subsets are not merged even when neighbours share a material.
TEST(GltfImport, PrimitivesMergeInMaterialOrderWithOneSubsetEach) {
  ScratchFolder folder("gltf-subsets");
  Document doc;
  const int one = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0});
  const int two = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
  const int triangle = doc.AddIndices({0, 1, 2});
  const int quad = doc.AddIndices({0, 1, 2, 2, 1, 3});
  nlohmann::json lines = doc.Primitive(one, triangle, 0);
  lines["mode"] = 1;  // not triangles: skipped
  doc.AddNode({{"mesh", doc.AddMesh({doc.Primitive(one, triangle, 2), doc.Primitive(two, quad, 0), lines,
                                     doc.Primitive(two, quad, 2), doc.Primitive(one, triangle)})}});
  for (int i = 0; i < 3; ++i) doc.json["materials"].push_back({{"name", "m" + std::to_string(i)}});
  auto model = Import(doc, folder);
  ASSERT_TRUE(model);
  const FwGLTFNode& node = *model->Nodes[0];
  // File order: material 2 (1 face), 0 (2), 2 (2), none (1 face, counts as 0).
  const FwMeshSubset expected[] = {{0, 0, 2}, {0, 2, 1}, {2, 3, 1}, {2, 4, 2}};
  ASSERT_EQ(node.Subsets.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(node.Subsets[i].MaterialNo, expected[i].MaterialNo);
    EXPECT_EQ(node.Subsets[i].FaceStart, expected[i].FaceStart);
    EXPECT_EQ(node.Subsets[i].FaceCount, expected[i].FaceCount);
  }
  // Primitives that share an accessor still get their own copy of its vertices, in the sorted
  // order: 14 in all, from accessors that hold only 7.
  EXPECT_EQ(node.Vertices.size(), 4u + 3u + 3u + 4u);
  EXPECT_EQ(node.Faces.size(), 6u);
  // Each primitive's indices are shifted past the vertices merged before it.
  EXPECT_EQ(node.Faces[2].Index[0], 4u);
  EXPECT_EQ(node.Faces[3].Index[0], 7u);
  // The last face is the quad's second triangle {2, 1, 3}, swapped to {2, 3, 1} and shifted by the
  // 4 + 3 + 3 = 10 vertices before it.
  EXPECT_EQ(node.Faces[5].Index[1], 10u + 3u);
}

// Integer components are scaled to fractions of their type's largest value: 51 / 255 is 0.2.
// Signed types have one value more below zero, so -32768 / 32767 falls just under -1 and is
// clamped. Floats pass through unclamped, as -3.5 shows, and an unsupported type leaves zeros
// without failing the import.
TEST(GltfImport, ReadsEveryAccessorComponentType) {
  struct Case {
    int componentType;
    std::vector<uint8_t> bytes;  // two values
    float first, second;
  };
  // Copies the raw bytes in the machine's own order. The buffer is sized for two values of the
  // first type, so both arguments must have the same type.
  auto bytesOf = [](auto a, auto b) {
    std::vector<uint8_t> out(sizeof(a) * 2);
    std::memcpy(out.data(), &a, sizeof(a));
    std::memcpy(out.data() + sizeof(a), &b, sizeof(b));
    return out;
  };
  const Case cases[] = {
      {gltftest::kUnsignedShort, bytesOf(uint16_t{0}, uint16_t{65535}), 0.0f, 1.0f},
      {gltftest::kShort, bytesOf(int16_t{-32768}, int16_t{32767}), -1.0f, 1.0f},
      {gltftest::kUnsignedByte, bytesOf(uint8_t{255}, uint8_t{51}), 1.0f, 0.2f},
      {gltftest::kByte, bytesOf(int8_t{-128}, int8_t{127}), -1.0f, 1.0f},
      {gltftest::kFloat, bytesOf(0.25f, -3.5f), 0.25f, -3.5f},
      {5125, bytesOf(uint32_t{7}, uint32_t{9}), 0.0f, 0.0f},  // integers are no texture coordinates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.componentType);
    ScratchFolder folder("gltf-components");
    Document doc;
    const int positions = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0});
    std::vector<uint8_t> uvBytes;
    for (int k = 0; k < 3; ++k) uvBytes.insert(uvBytes.end(), c.bytes.begin(), c.bytes.end());
    const int uvs = doc.AddAccessor(doc.AddView(uvBytes.data(), uvBytes.size()), c.componentType, 3, "VEC2");
    nlohmann::json primitive = doc.Primitive(positions, doc.AddIndices({0, 1, 2}));
    primitive["attributes"]["TEXCOORD_0"] = uvs;
    doc.AddNode({{"mesh", doc.AddMesh({primitive})}});
    auto model = Import(doc, folder);
    ASSERT_TRUE(model);
    const Vector2 uv = model->Nodes[0]->Vertices[2].UV;
    EXPECT_FLOAT_EQ(uv.x, c.first);
    EXPECT_FLOAT_EQ(uv.y, c.second);
  }
}

// Index bytes are little-endian, as glTF stores them. The values 0, 1 and 3 expose a wrong width:
// two-byte indices read as single bytes would give 0, 0, 1. The expected face {0, 3, 1} already
// has the second and third index swapped.
TEST(GltfImport, ReadsIndicesOfEachIntegerWidth) {
  struct Case {
    int componentType;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {gltftest::kUnsignedByte, {0, 1, 3}},
      {gltftest::kUnsignedShort, {0, 0, 1, 0, 3, 0}},
      {gltftest::kUnsignedInt, {0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.componentType);
    ScratchFolder folder("gltf-indices");
    Document doc;
    const int positions = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    const int indices = doc.AddAccessor(doc.AddView(c.bytes.data(), c.bytes.size()), c.componentType, 3, "SCALAR");
    doc.AddNode({{"mesh", doc.AddMesh({doc.Primitive(positions, indices)})}});
    auto model = Import(doc, folder);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Nodes[0]->Faces.size(), 1u);
    const FwMeshFace face = model->Nodes[0]->Faces[0];
    EXPECT_EQ(face.Index[0], 0u);
    EXPECT_EQ(face.Index[1], 3u);
    EXPECT_EQ(face.Index[2], 1u);
  }
}

// Red goes into the lowest byte and alpha into the highest. {2, -1, 0.5} clamps to {1, 0, 0.5};
// 0.5 * 255 = 127.5 is cut to 127, or 0x7F, and the missing alpha becomes 0xFF, giving 0xFF7F00FF.
TEST(GltfImport, VertexColoursClampAndPackRedFirst) {
  struct Case {
    const char* type;
    std::vector<float> color;  // per vertex
    uint32_t packed;
  };
  const Case cases[] = {
      {"VEC3", {2.0f, -1.0f, 0.5f}, 0xFF7F00FFu},
      {"VEC4", {0.0f, 1.0f, 0.0f, 0.5f}, 0x7F00FF00u},
      {"VEC2", {0.0f, 0.0f}, 0xFFFFFFFFu},  // neither: white
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ScratchFolder folder("gltf-colour");
    Document doc;
    const int positions = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0});
    std::vector<float> colors;
    for (int k = 0; k < 3; ++k) colors.insert(colors.end(), c.color.begin(), c.color.end());
    const int components = static_cast<int>(c.color.size());
    nlohmann::json primitive = doc.Primitive(positions, doc.AddIndices({0, 1, 2}));
    primitive["attributes"]["COLOR_0"] = doc.Add(colors, gltftest::kFloat, c.type, components);
    doc.AddNode({{"mesh", doc.AddMesh({primitive})}});
    auto model = Import(doc, folder);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Nodes[0]->Vertices[1].Color, c.packed);
  }
}

// Vertex i starts at byte 24 * i, with the normal 12 bytes further in. Were the stride ignored,
// vertex 1 would take the first normal, {0, 0, 1}, as its position. The three normals differ so
// that a mix-up shows.
TEST(GltfImport, InterleavedAttributesReadWithTheirStride) {
  ScratchFolder folder("gltf-interleaved");
  Document doc;
  // Position then normal, 24 bytes per vertex, in one view.
  const std::vector<float> interleaved = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0};
  const int view = doc.AddView(interleaved.data(), interleaved.size() * sizeof(float), 24);
  const int positions = doc.AddAccessor(view, gltftest::kFloat, 3, "VEC3");
  const int normals = doc.AddAccessor(view, gltftest::kFloat, 3, "VEC3", 12);
  nlohmann::json primitive = doc.Primitive(positions, doc.AddIndices({0, 1, 2}));
  primitive["attributes"]["NORMAL"] = normals;
  doc.AddNode({{"mesh", doc.AddMesh({primitive})}});
  auto model = Import(doc, folder);
  ASSERT_TRUE(model);
  const auto& v = model->Nodes[0]->Vertices;
  EXPECT_TRUE(VecNear(v[1].Pos, {1, 0, 0}, 0));
  EXPECT_TRUE(VecNear(v[2].Pos, {0, 1, 0}, 0));
  EXPECT_TRUE(VecNear(v[0].Normal, {0, 0, -1}, 0));
  EXPECT_TRUE(VecNear(v[1].Normal, {0, 1, 0}, 0));
  EXPECT_TRUE(VecNear(v[2].Normal, {1, 0, 0}, 0));
}

// A material's texture is found in two steps: its index picks an entry in textures, whose source
// picks an image, whose uri is the name kept. Only names are taken: the test writes no image
// files, and the import still succeeds.
TEST(GltfImport, MaterialsTakeFactorsAndTextureNames) {
  ScratchFolder folder("gltf-materials");
  Document doc = gltftest::TriangleDocument();
  auto model = Import(doc, folder, "plain.gltf");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->Materials.size(), 1u);  // none in the file: one default
  const FwGLTFMaterial& plain = model->Materials[0];
  EXPECT_EQ(plain.AlphaMode, "OPAQUE");
  EXPECT_FLOAT_EQ(plain.AlphaCutoff, 0.5f);
  EXPECT_FLOAT_EQ(plain.Metallic, 1.0f);
  EXPECT_FLOAT_EQ(plain.Roughness, 1.0f);
  EXPECT_FLOAT_EQ(plain.BaseColor[3], 1.0f);
  EXPECT_TRUE(plain.BaseColorTexture.empty());

  doc.json["images"] = {{{"uri", "base.png"}}, {{"uri", "glow.png"}}};
  doc.json["textures"] = {{{"source", 0}}, {{"source", 1}}, nlohmann::json::object()};
  doc.json["materials"] = {{{"name", "Lit"},
                            {"alphaMode", "MASK"},
                            {"alphaCutoff", 0.25},
                            {"doubleSided", true},
                            {"emissiveFactor", {0.5, 0.25, 0.0}},
                            {"emissiveTexture", {{"index", 1}}},
                            {"normalTexture", {{"index", 2}}},  // a texture without source: no name
                            {"pbrMetallicRoughness",
                             {{"baseColorFactor", {0.1, 0.2, 0.3, 0.4}},
                              {"baseColorTexture", {{"index", 0}}},
                              {"metallicFactor", 0.0},
                              {"roughnessFactor", 0.75}}}},
                           {{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.5}}}}}};
  model = Import(doc, folder, "lit.gltf");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->Materials.size(), 2u);
  const FwGLTFMaterial& lit = model->Materials[0];
  EXPECT_EQ(lit.Name, "Lit");
  EXPECT_EQ(lit.AlphaMode, "MASK");
  EXPECT_FLOAT_EQ(lit.AlphaCutoff, 0.25f);
  EXPECT_TRUE(lit.DoubleSided);
  EXPECT_FLOAT_EQ(lit.BaseColor[2], 0.3f);
  EXPECT_FLOAT_EQ(lit.Metallic, 0.0f);
  EXPECT_FLOAT_EQ(lit.Roughness, 0.75f);
  EXPECT_FLOAT_EQ(lit.Emissive[1], 0.25f);
  EXPECT_EQ(lit.BaseColorTexture, "base.png");
  EXPECT_EQ(lit.EmissiveTexture, "glow.png");
  EXPECT_TRUE(lit.NormalTexture.empty());
  EXPECT_TRUE(lit.MetallicRoughnessTexture.empty());
  // A base colour factor of the wrong length is ignored.
  EXPECT_FLOAT_EQ(model->Materials[1].BaseColor[0], 1.0f);
}

// The extension is what follows the last dot of the whole path, compared with case. It alone picks
// the parser, not the content, so model.GLB holding text loads and binary.GLB holding binary
// content does not.
TEST(GltfImport, OnlyTheExactExtensionGlbReadsBinary) {
  ScratchFolder folder("gltf-glb");
  const Document doc = gltftest::TriangleDocument();
  const std::vector<uint8_t> glb = doc.Glb();
  const std::string text = doc.Text();
  struct Case {
    std::string name;
    bool binaryContent;
    bool loads;
  };
  const Case cases[] = {
      {"model.glb", true, true},    {"text.glb", false, false},  // text read as binary fails
      {"model.GLB", false, true},   {"model.glbx", false, true}, {"binary.GLB", true, false},
      {"a.b/model", false, true},   // the extension is "b/model"
      {"a.glb/model", true, false},  // the extension is "glb/model": read as text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path(c.name);
    if (c.binaryContent)
      gltftest::WriteFile(path, glb.data(), glb.size());
    else
      gltftest::WriteText(path, text);
    auto model = FwLoadGLTFModel(path);
    ASSERT_EQ(static_cast<bool>(model), c.loads);
    if (model) {
      EXPECT_EQ(model->Nodes[0]->Faces.size(), 1u);
    }
  }
}

// The import over bytes in memory reaches external files only through the
// files it is given, at the document's folder joined with the uri.
TEST(GltfImport, DocumentsInMemoryFindExternalBuffersOnlyThroughTheGivenFiles) {
  // The buffer entry is replaced by one that names a file, so the parser has to ask for its bytes.
  // The folder and the uri must be joined with a slash, and the list of requests shows that the
  // file is read exactly once.
  const Document doc = gltftest::TriangleDocument();
  nlohmann::json external = doc.json;
  external["buffers"] = {{{"byteLength", doc.bin.size()}, {"uri", "tri.bin"}}};
  const std::string text = external.dump();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());

  std::vector<std::string> asked;
  // The first callback answers whether a path is available, the second reads it and reports
  // success. They refer to asked and doc by reference, so both must live as long as serving is
  // used.
  const FwGLTFFiles serving{[&](const std::string& path) { return path == "base/tri.bin"; },
                            [&](const std::string& path, std::vector<uint8_t>& out) {
                              asked.push_back(path);
                              if (path != "base/tri.bin") return false;
                              out = doc.bin;
                              return true;
                            }};
  const auto served = FwParseGLTFModel(bytes, text.size(), false, "base", serving);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->Nodes[0]->Faces.size(), 1u);
  EXPECT_EQ(asked, std::vector<std::string>{"base/tri.bin"});

  const FwGLTFFiles none{[](const std::string&) { return false; },
                         [](const std::string&, std::vector<uint8_t>&) { return false; }};
  EXPECT_FALSE(FwParseGLTFModel(bytes, text.size(), false, "base", none)) << "a missing buffer fails the import";

  // A .glb carries its buffer and needs no files; read as text it is not JSON.
  const std::vector<uint8_t> glb = doc.Glb();
  // Here the flag picks the parser, since bytes in memory have no extension to go by. The same
  // bytes load as binary and fail as text, and a length of 0 fails even with a valid pointer.
  EXPECT_TRUE(FwParseGLTFModel(glb.data(), glb.size(), true, "", none));
  EXPECT_FALSE(FwParseGLTFModel(glb.data(), glb.size(), false, "", none));
  EXPECT_FALSE(FwParseGLTFModel(glb.data(), 0, true, "", none)) << "no bytes";
}
