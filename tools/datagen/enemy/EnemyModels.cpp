// The enemies' models: two note spirits (Doni, a round quarter note with a
// stem; Reni, a flattened eighth note with a flag), the boss (a big crowned
// quarter note), the boss's beam crystal and the orb it fires.
//
// The spirits and the boss stand on their origin (bottom centre: the game's
// squash, tilts, lean and death pitch turn about it) and face +z. Only the
// bodies carry an emissive colour, so that the hit flash and the charge glow
// (which scale emission) light the body and leave eyes, stems and crowns
// dark. The crystal is centred on its origin and symmetric under z -> -z and
// y -> -y; the orb is drawn with emission off, so its base colour is bright.
#include <cmath>
#include <string>
#include <vector>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "model/GltfWriter.h"
#include "model/Mesh.h"
#include "platform/math/MathTypes.h"

namespace enemy_models {
namespace {

struct Paint {
  const char* name;
  float r, g, b;
  float emissive = 0.0f;  // emissive colour = base colour × this
  float roughness = 0.6f;
};

// clang-format off
const Paint kDoniBody {"DoniBody", 0.15f, 0.45f, 0.95f, 1.0f, 0.45f};  // blue
const Paint kReniBody {"ReniBody", 0.85f, 0.20f, 0.65f, 1.0f, 0.45f};  // magenta
const Paint kBossBody {"BossBody", 0.45f, 0.12f, 0.70f, 1.0f, 0.40f};  // violet
const Paint kStem     {"Stem",     0.10f, 0.10f, 0.12f};
const Paint kEyeWhite {"EyeWhite", 0.95f, 0.95f, 0.95f, 0.0f, 0.3f};
const Paint kPupil    {"Pupil",    0.03f, 0.03f, 0.05f, 0.0f, 0.2f};
const Paint kCrown    {"Crown",    0.95f, 0.78f, 0.20f, 0.0f, 0.3f};
const Paint kCrystal  {"Crystal",  0.45f, 0.85f, 1.00f, 0.6f, 0.2f};
const Paint kOrb      {"Orb",      1.00f, 0.92f, 0.55f, 0.0f, 0.3f};
// clang-format on

model::Mesh Placed(model::Mesh mesh, const model::Affine& map) {
  mesh.Transform(map);
  return mesh;
}

model::Affine At(float x, float y, float z) { return model::Affine::Translation(x, y, z); }

class Figure {
 public:
  void Add(const Paint& paint, const model::Mesh& mesh) {
    for (Part& part : parts_)
      if (part.paint.name == std::string(paint.name)) {
        part.mesh.Append(mesh);
        return;
      }
    parts_.push_back({paint, mesh});
  }
  bool Write(DataTree& tree, const char* name, const std::string& path) const {
    model::GltfModel gltf;
    model::GltfNode node;
    node.name = name;
    for (const Part& part : parts_) {
      model::GltfMaterial material;
      material.name = part.paint.name;
      material.baseColor[0] = part.paint.r;
      material.baseColor[1] = part.paint.g;
      material.baseColor[2] = part.paint.b;
      material.emissive[0] = part.paint.r * part.paint.emissive;
      material.emissive[1] = part.paint.g * part.paint.emissive;
      material.emissive[2] = part.paint.b * part.paint.emissive;
      material.roughness = part.paint.roughness;
      node.primitives.push_back({part.mesh, gltf.AddMaterial(material)});
    }
    gltf.AddNode(std::move(node));
    return gltf.Write(tree, path);
  }

 private:
  struct Part {
    Paint paint;
    model::Mesh mesh;
  };
  std::vector<Part> parts_;
};

// Two eyes on the front of a body whose front surface lies near z = front,
// at height y, spread ± x apart, of the given size.
void Eyes(Figure& f, float x, float y, float front, float size) {
  for (float side : {-1.0f, 1.0f}) {
    f.Add(kEyeWhite, Placed(model::MakeSphere(size, 12, 8), model::Affine::Scale(1.0f, 1.2f, 0.5f) *
                                                                At(side * x, y, front)));
    f.Add(kPupil, Placed(model::MakeSphere(size * 0.5f, 10, 6), model::Affine::Scale(1.0f, 1.2f, 0.5f) *
                                                                   At(side * x, y, front + size * 0.35f)));
  }
}

// A stem of the given radius from y0 to y1 at x.
model::Mesh Stem(float x, float radius, float y0, float y1) {
  return Placed(model::MakeCylinder(radius, y1 - y0, 10), At(x, 0.5f * (y0 + y1), 0.0f));
}

// Doni: a round body of radius 4 (8 across), 7.2 tall, stem up to 9.6.
Figure Doni() {
  Figure f;
  f.Add(kDoniBody, Placed(model::MakeSphere(4.0f, 24, 16), model::Affine::Scale(1.0f, 0.9f, 1.0f) * At(0, 3.6f, 0)));
  f.Add(kStem, Stem(3.2f, 0.4f, 5.0f, 9.6f));
  Eyes(f, 1.3f, 4.4f, 3.4f, 0.75f);
  return f;
}

// Reni: a flatter, wider-looking body (radius 4, 5.6 tall) with a stem to
// 9.2 and a flag hanging off its top, angled backward.
Figure Reni() {
  Figure f;
  f.Add(kReniBody, Placed(model::MakeSphere(4.0f, 24, 16), model::Affine::Scale(1.0f, 0.7f, 0.9f) * At(0, 2.8f, 0)));
  f.Add(kStem, Stem(-3.0f, 0.4f, 3.6f, 9.2f));
  f.Add(kStem, Placed(model::MakeBox(0.3f, 2.6f, 1.2f),
                      model::Affine::RotationZ(-0.6f) * At(-1.9f, 8.0f, 0.0f)));
  Eyes(f, 1.2f, 3.3f, 3.2f, 0.7f);
  return f;
}

// The boss: a body of radius 10 (20 across), 22 tall, a stem at x = 7 up
// to 27 and a crown of five spikes on top, all within ±10 sideways and
// under 30 tall, so the turrets at (±20, 20, 10) and (0, 40, -10) float
// clear.
Figure Boss() {
  Figure f;
  f.Add(kBossBody, Placed(model::MakeSphere(10.0f, 32, 20), model::Affine::Scale(1.0f, 1.1f, 1.0f) * At(0, 11.0f, 0)));
  f.Add(kStem, Stem(7.5f, 0.9f, 15.0f, 27.0f));
  f.Add(kCrown, Placed(model::MakeCylinder(4.0f, 1.2f, 16), At(0, 22.3f, 0)));
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
    f.Add(kCrown, Placed(model::MakeCylinder(0.7f, 3.0f, 4),
                         At(3.2f * std::sin(a), 24.2f, 3.2f * std::cos(a))));
  }
  Eyes(f, 3.4f, 12.5f, 8.6f, 1.8f);
  return f;
}

// A double-pointed crystal: an eight-sided bipyramid 5 long along z.
Figure Crystal() {
  Figure f;
  f.Add(kCrystal, Placed(model::MakeSphere(1.0f, 8, 2),
                         model::Affine::RotationX(kPi / 2) * model::Affine::Scale(0.9f, 0.9f, 2.5f)));
  return f;
}

// The bolt: an orb of radius 3, the hit radius of the beam.
Figure Orb() {
  Figure f;
  f.Add(kOrb, model::MakeSphere(3.0f, 20, 12));
  return f;
}

bool WriteEnemyModels(DataTree& tree) {
  using namespace data_layout;
  return Doni().Write(tree, "Doni", kDoniModel) && Reni().Write(tree, "Reni", kReniModel) &&
         Boss().Write(tree, "BossDoni", kBossDoniModel) && Crystal().Write(tree, "sharp", kSharpTurretModel) &&
         Orb().Write(tree, "sharpBeam", kSharpBeamModel);
}

}  // namespace
}  // namespace enemy_models

TOLVAREN_DATA_WRITER("enemy models", enemy_models::WriteEnemyModels);
