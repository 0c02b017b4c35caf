// Model files are outside input: every broken reference, short buffer, bad
// index or broken hierarchy must give a quiet failed load (an empty model),
// and a missing or broken texture the white fallback, never a crash or a
// read outside the file's data (this runs under the sanitizers).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "framework/model/FwModel.h"
#include "support/GltfTestDocument.h"
#include "support/GpuFixture.h"
#include "support/TestFiles.h"

using gltftest::Document;
using gltftest::ScratchFolder;

namespace {

// The test checks Loads and EmptyNormalTexture in exactly the same way. Two rows that share an
// outcome differ only in their defect, so a new outcome also needs its own branch in the test
// body.
enum class Outcome { Loads, FailsEmpty, WhiteBaseTexture, EmptyNormalTexture };

// One row of the table. The test builds a new base document, applies edit to it, writes it out,
// runs damage on the written files and then loads file from the same folder.
struct Case {
  const char* name;
  // Called without a check for null, so a row that only damages files still passes an empty
  // lambda. The later damage member may stay null because the test checks it first.
  std::function<void(Document&)> edit;
  Outcome outcome;
  // Runs after the files are written (to damage or remove them).
  std::function<void(const ScratchFolder&)> damage = nullptr;
  // The test itself writes just model.gltf, model.bin and tex.png. A row that names another file
  // here must create it in its damage step.
  const char* file = "model.gltf";
};

// A relative path, so the tests must run from the directory that holds Data.
constexpr const char* kTexture = "Data/ModelTextureData/test/shapes/checker.png";

// A textured triangle with normals and texture coordinates, its buffer in
// model.bin and its texture in tex.png.
Document BaseDocument() {
  Document doc;
  // The order of the Add calls matters: positions become accessor 0, normals 1, texture
  // coordinates 2 and indices 3. The rows below edit accessors and buffer views by these numbers,
  // so new data belongs after them.
  const int positions = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0});
  const int normals = doc.Add(std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}, gltftest::kFloat, "VEC3", 3);
  const int uvs = doc.Add(std::vector<float>{0, 0, 1, 0, 0, 1}, gltftest::kFloat, "VEC2", 2);
  nlohmann::json primitive = doc.Primitive(positions, doc.AddIndices({0, 1, 2}), 0);
  primitive["attributes"]["NORMAL"] = normals;
  primitive["attributes"]["TEXCOORD_0"] = uvs;
  doc.AddNode({{"name", "Root"}, {"mesh", doc.AddMesh({primitive})}});
  doc.AddNode({{"name", "Child"}});
  // Root is node 0 and Child node 1. The scene lists just node 0, so Child is reached through its
  // parent; the hierarchy rows bend this one link into cycles or a second parent.
  doc.json["nodes"][0]["children"] = {1};
  doc.SetScene({0});
  // The brace depth matters: nlohmann::json turns a list of pairs that start with a string into an
  // object, and the extra outer pair makes it an array with one such object. With one pair fewer,
  // images would be an object and not a list.
  doc.json["images"] = {{{"uri", "tex.png"}}};
  doc.json["textures"] = {{{"source", 0}}};
  doc.json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
  return doc;
}

// Returns a reference into the document, so assigning or erasing through it changes what is
// written later. It must not be kept across edits that replace or grow the meshes array.
nlohmann::json& Primitive(Document& doc) { return doc.json["meshes"][0]["primitives"][0]; }
nlohmann::json& Attribute(Document& doc, const char* name) { return Primitive(doc)["attributes"][name]; }

// Images that once hung or crashed the image decoder.
std::string FuzzImage(const char* name) { return testfiles::SourcePath("tests/platform/image/fuzz/") + name; }

// Cuts the file to its first keep bytes. resize_file would extend a shorter file, so keep must be
// below the real size: the row keeps 20 bytes, while three positions alone take 3 * 3 * 4 = 36.
void Truncate(const std::string& path, size_t keep) { std::filesystem::resize_file(path, keep); }

// Built on the first call and shared afterwards. The lambdas capture nothing and get the document
// or folder as an argument, so no row can carry a change over to the next.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"intact file", [](Document&) {}, Outcome::Loads},
      {"missing file", [](Document&) {}, Outcome::FailsEmpty,
       [](const ScratchFolder& f) { std::filesystem::remove(f.Path("model.gltf")); }},
      {"not JSON", [](Document&) {}, Outcome::FailsEmpty,
       [](const ScratchFolder& f) { gltftest::WriteText(f.Path("model.gltf"), "{ \"asset\": "); }},
      {"POSITION accessor out of range", [](Document& d) { Attribute(d, "POSITION") = 99; }, Outcome::FailsEmpty},
      {"negative POSITION accessor", [](Document& d) { Attribute(d, "POSITION") = -1; }, Outcome::FailsEmpty},
      {"indices accessor out of range", [](Document& d) { Primitive(d)["indices"] = 42; }, Outcome::FailsEmpty},
      {"no indices", [](Document& d) { Primitive(d).erase("indices"); }, Outcome::FailsEmpty},
      {"no POSITION", [](Document& d) { Primitive(d)["attributes"].erase("POSITION"); }, Outcome::FailsEmpty},
      {"accessor's buffer view out of range", [](Document& d) { d.json["accessors"][0]["bufferView"] = 17; },
       Outcome::FailsEmpty},
      {"accessor without buffer view", [](Document& d) { d.json["accessors"][0].erase("bufferView"); },
       Outcome::FailsEmpty},
      {"buffer view's buffer out of range", [](Document& d) { d.json["bufferViews"][0]["buffer"] = 3; },
       Outcome::FailsEmpty},
      {"buffer view past the buffer's end", [](Document& d) { d.json["bufferViews"][3]["byteLength"] = 4096; },
       Outcome::FailsEmpty},
      {"accessor offset past its view", [](Document& d) { d.json["accessors"][1]["byteOffset"] = 40; },
       Outcome::FailsEmpty},
      {"accessor count beyond its view", [](Document& d) { d.json["accessors"][2]["count"] = 1000000; },
       Outcome::FailsEmpty},
      {"huge accessor count", [](Document& d) { d.json["accessors"][0]["count"] = 4611686018427387904ull; },
       Outcome::FailsEmpty},
      {"stride shorter than an element", [](Document& d) { d.json["bufferViews"][0]["byteStride"] = 4; },
       Outcome::FailsEmpty},
      {"truncated buffer file", [](Document&) {}, Outcome::FailsEmpty,
       [](const ScratchFolder& f) { Truncate(f.Path("model.bin"), 20); }},
      {"missing buffer file", [](Document&) {}, Outcome::FailsEmpty,
       [](const ScratchFolder& f) { std::filesystem::remove(f.Path("model.bin")); }},
      {"truncated binary file", [](Document&) {}, Outcome::FailsEmpty,
       [](const ScratchFolder& f) {
         // Built from a new base document, because the folder holds just the text form of the
         // model.
         const std::vector<uint8_t> glb = BaseDocument().Glb();
         // The binary chunk comes last in a GLB file, so dropping 30 bytes leaves the JSON
         // readable while the lengths stored in the headers promise more data than the file has.
         gltftest::WriteFile(f.Path("model.glb"), glb.data(), glb.size() - 30);
       },
       "model.glb"},
      {"binary file cut inside its header", [](Document&) {}, Outcome::FailsEmpty,
       [](const ScratchFolder& f) {
         const std::vector<uint8_t> glb = BaseDocument().Glb();
         // A GLB file starts with a 12-byte header and then an 8-byte header for the first chunk.
         // Sixteen bytes end halfway through the chunk header, before any JSON.
         gltftest::WriteFile(f.Path("model.glb"), glb.data(), 16);
       },
       "model.glb"},
      {"face index past the vertices",
       [](Document& d) {
         // The triangle has vertices 0 to 2, so 3 is the first index out of range and catches a
         // bounds check that is off by one. The original index accessor stays in the file, unused.
         const int bad = d.AddIndices({0, 1, 3});
         Primitive(d)["indices"] = bad;
       },
       Outcome::FailsEmpty},
      {"face index that wraps negative",
       [](Document& d) {
         // 0xFFFFFFFF becomes -1 when stored in a signed 32-bit integer. A check that only asks
         // whether the index is below the vertex count would then let it through.
         const int bad = d.AddIndices({0, 0xFFFFFFFFu, 2});
         Primitive(d)["indices"] = bad;
       },
       Outcome::FailsEmpty},
      {"normals fewer than positions", [](Document& d) { d.json["accessors"][1]["count"] = 2; }, Outcome::FailsEmpty},
      {"texture coordinates fewer than positions", [](Document& d) { d.json["accessors"][2]["count"] = 1; },
       Outcome::FailsEmpty},
      {"positions of two components", [](Document& d) { d.json["accessors"][0]["type"] = "VEC2"; },
       Outcome::FailsEmpty},
      {"mesh index out of range", [](Document& d) { d.json["nodes"][0]["mesh"] = 5; }, Outcome::FailsEmpty},
      {"texture index out of range",
       [](Document& d) { d.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 9; },
       Outcome::FailsEmpty},
      {"emissive texture index out of range",
       [](Document& d) { d.json["materials"][0]["emissiveTexture"] = {{"index", 2}}; }, Outcome::FailsEmpty},
      {"image source out of range", [](Document& d) { d.json["textures"][0]["source"] = 4; }, Outcome::FailsEmpty},
      {"child index out of range", [](Document& d) { d.json["nodes"][1]["children"] = {7}; }, Outcome::FailsEmpty},
      {"cyclic children", [](Document& d) { d.json["nodes"][1]["children"] = {0}; }, Outcome::FailsEmpty},
      {"node that is its own child", [](Document& d) { d.json["nodes"][1]["children"] = {1}; }, Outcome::FailsEmpty},
      {"node with two parents",
       [](Document& d) {
         // The new node is number 2 and claims node 1, which is already a child of node 0. There
         // is no cycle here, so cycle detection alone would not reject it.
         d.AddNode({{"children", {1}}});
         // Makes the second parent a scene root, so that both parents are reachable from the
         // scene.
         d.json["scenes"][0]["nodes"].push_back(2);
       },
       Outcome::FailsEmpty},
      {"scene node out of range", [](Document& d) { d.json["scenes"][0]["nodes"] = {0, 3}; }, Outcome::FailsEmpty},
      {"rotation of three numbers", [](Document& d) { d.json["nodes"][0]["rotation"] = {0.0, 0.0, 1.0}; },
       Outcome::FailsEmpty},
      {"translation of two numbers", [](Document& d) { d.json["nodes"][0]["translation"] = {1.0, 2.0}; },
       Outcome::FailsEmpty},
      {"matrix of twelve numbers",
       [](Document& d) { d.json["nodes"][0]["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}; },
       Outcome::FailsEmpty},
      {"material index out of range", [](Document& d) { Primitive(d)["material"] = 8; }, Outcome::FailsEmpty},
      {"missing texture file", [](Document&) {}, Outcome::WhiteBaseTexture,
       [](const ScratchFolder& f) { std::filesystem::remove(f.Path("tex.png")); }},
      {"undecodable texture", [](Document&) {}, Outcome::WhiteBaseTexture,
       [](const ScratchFolder& f) { gltftest::WriteText(f.Path("tex.png"), "this is not an image"); }},
      {"empty texture file", [](Document&) {}, Outcome::WhiteBaseTexture,
       [](const ScratchFolder& f) { gltftest::WriteText(f.Path("tex.png"), ""); }},
      {"texture file in another format", [](Document&) {}, Outcome::WhiteBaseTexture,
       [](const ScratchFolder& f) { std::filesystem::copy_file(FuzzImage("pnm16-8192-segv.bin"), f.Path("tex.png"),
                                                               std::filesystem::copy_options::overwrite_existing); }},
      {"texture in a data uri holding another format",
       [](Document& d) {
         // The base64 text is valid and the header says PNG, but the decoded bytes are another
         // format. The declared type must not lead to a different decoder being tried.
         d.json["images"][0]["uri"] =
             "data:image/png;base64," + gltftest::Base64(testfiles::ReadFileBytes(FuzzImage("hdr-rle-hang.bin")));
       },
       Outcome::WhiteBaseTexture},
      {"image uri naming a folder", [](Document& d) { d.json["images"][0]["uri"] = "."; }, Outcome::WhiteBaseTexture},
      {"texture given as a data uri",
       [](Document& d) { d.json["images"][0]["uri"] = "data:image/png;base64,iVBORw0KGgo="; },
       Outcome::WhiteBaseTexture},
      {"missing normal texture",
       [](Document& d) {
         // Appends image 1 and texture 1 and leaves the base colour at texture 0, so the load must
         // still give the real checker. No normal.png is ever written to the folder.
         d.json["images"].push_back({{"uri", "normal.png"}});
         d.json["textures"].push_back({{"source", 1}});
         d.json["materials"][0]["normalTexture"] = {{"index", 1}};
       },
       Outcome::EmptyNormalTexture},
  };
  return cases;
}

class MalformedModel : public GpuFixture {};

}  // namespace

TEST_F(MalformedModel, EachDefectFailsQuietlyOrFallsBack) {
  // Fallbacks are recognised by comparing with this one shared texture, not by looking at pixels.
  const auto& white = FwDirect3D::GetInstance().GetWhiteTexture();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Created inside the loop so that one row's damaged files cannot reach the next. The copy of
    // tex.png below also needs this, since copy_file throws when the target already exists.
    ScratchFolder folder("malformed");
    Document doc = BaseDocument();
    c.edit(doc);
    doc.WriteWithBin(folder.Path("model.gltf"), "model.bin");
    std::filesystem::copy_file(kTexture, folder.Path("tex.png"));
    // Has to follow both writes, as it removes, cuts or overwrites the files they made.
    if (c.damage) c.damage(folder);

    FwModel model;
    const bool loaded = model.Load(folder.Path(c.file));
    if (c.outcome == Outcome::FailsEmpty) {
      EXPECT_FALSE(loaded);
      EXPECT_TRUE(model.Nodes.empty());
      EXPECT_TRUE(model.RootNodes.empty());
      EXPECT_TRUE(model.Materials.empty());
      // A failed model has no nodes or materials, and the checks below index the first of each.
      continue;
    }
    // The ASSERT checks guard the element accesses that follow, but a failing one leaves the whole
    // test, so later rows do not run.
    ASSERT_TRUE(loaded);
    ASSERT_EQ(model.Nodes.size(), 2u);
    ASSERT_TRUE(model.Nodes[0].Mesh);
    EXPECT_EQ(model.Nodes[0].Mesh->Faces.size(), 1u);
    ASSERT_EQ(model.Materials.size(), 1u);
    const FwMaterial& material = model.Materials[0];
    if (c.outcome == Outcome::WhiteBaseTexture) {
      EXPECT_EQ(material.BaseColorTexture, white);
    } else {
      EXPECT_NE(material.BaseColorTexture, white);
      ASSERT_TRUE(material.BaseColorTexture);
      // The checker image is 64 pixels wide, which shows that the file itself was decoded.
      EXPECT_EQ(material.BaseColorTexture->GetDescription().width, 64u);
    }
    // Holds for each row that loads: with no normal texture named, or with its file missing, the
    // material has a texture object whose view is null. Code that binds it needs no null check on
    // the object.
    ASSERT_TRUE(material.NormalTexture);
    EXPECT_EQ(material.NormalTexture->GetShaderResourceView(), nullptr);
  }
}
