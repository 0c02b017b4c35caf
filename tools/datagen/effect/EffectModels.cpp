// The effects' models: the solo's ring, the sound attack's wave, the Reni's
// slash, the boss's spin whirl and the crossed flash on the hurt player. All
// are single thin sheets with soft edges in the vertex alpha. The solo's
// ring and the whirl are drawn without culling, so they show from both
// sides; the lit ones face where they are seen from (the slash up, the flash
// toward the camera behind the player, the wave outward). Sizes and
// pivots are those the effects scale and place them by.
#include <cmath>
#include <functional>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "model/GltfWriter.h"
#include "model/Mesh.h"

namespace effect_art {
namespace {

constexpr float kPi = 3.14159265358979f;

using model::Rgba;
using model::Vec2;
using model::Vec3;

struct SheetPoint {
  Vec3 position;
  float alpha;
};

// A sheet over a (columns + 1) × (rows + 1) grid of points given by at(s, t),
// s and t in 0 ... 1. Its front faces the side `outward` gives for a point.
model::Mesh MakeSheet(int columns, int rows, const std::function<SheetPoint(float s, float t)>& at,
                      const std::function<Vec3(Vec3)>& outward) {
  model::Mesh mesh;
  const uint32_t stride = static_cast<uint32_t>(columns + 1);
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      const float s = static_cast<float>(i) / static_cast<float>(columns);
      const float t = static_cast<float>(j) / static_cast<float>(rows);
      const SheetPoint p = at(s, t);
      mesh.vertices.push_back({p.position, model::Normalized(outward(p.position)), Vec2{s, t},
                               Rgba{1.0f, 1.0f, 1.0f, p.alpha}});
    }
  for (uint32_t j = 0; j < static_cast<uint32_t>(rows); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(columns); ++i) {
      const uint32_t a = j * stride + i, b = a + 1, c = a + stride + 1, d = a + stride;
      auto add = [&](uint32_t p, uint32_t q, uint32_t r) {
        const Vec3 face = model::Cross(mesh.vertices[q].position - mesh.vertices[p].position,
                                       mesh.vertices[r].position - mesh.vertices[p].position);
        if (model::Dot(face, mesh.vertices[p].normal) < 0.0f) std::swap(q, r);
        mesh.indices.insert(mesh.indices.end(), {p, q, r});
      };
      add(a, b, c);
      add(a, c, d);
    }
  return mesh;
}

Vec3 Horizontal(Vec3 p) { return {p.x, 0.0f, p.z}; }
Vec3 Up(Vec3) { return {0.0f, 1.0f, 0.0f}; }
Vec3 TowardCamera(Vec3) { return {0.0f, 0.0f, -1.0f}; }

float Bell(float x, float width) { return std::exp(-(x * x) / (width * width)); }

bool WriteModel(DataTree& tree, const char* path, const char* name, const model::Mesh& mesh, const float (&colour)[4]) {
  model::GltfModel gltf;
  model::GltfMaterial material;
  material.name = name;
  for (int i = 0; i < 4; ++i) material.baseColor[i] = colour[i];
  material.roughness = 0.8f;
  const int materialNo = gltf.AddMaterial(material);
  gltf.AddNode({name, {{mesh, materialNo}}, {}, {}, {1, 1, 1}});
  return gltf.Write(tree, path);
}

// The solo's ring: a band of unit radius round the origin, soft above and
// below; the effect flattens it and widens it fast.
model::Mesh SoloRing() {
  return MakeSheet(72, 8, [](float s, float t) {
    const float a = 2.0f * kPi * s;
    const float y = (t - 0.5f) * 1.2f;
    return SheetPoint{{std::cos(a), y, std::sin(a)}, Bell(t - 0.5f, 0.3f)};
  }, Horizontal);
}

// The sound attack: a wavy band round the y axis, 10 to 20 across.
model::Mesh SoundWave() {
  return MakeSheet(96, 6, [](float s, float t) {
    const float a = 2.0f * kPi * s;
    const float r = 7.5f + 2.5f * std::sin(6.0f * a);
    const float y = (t - 0.5f) * 3.0f + 0.6f * std::sin(3.0f * a);
    return SheetPoint{{r * std::cos(a), y, r * std::sin(a)}, 0.35f + 0.65f * Bell(t - 0.5f, 0.35f)};
  }, Horizontal);
}

// The slash: a flat crescent in the xz plane, outer radius 2.6, widest in
// the middle of its arc and sharp at both tips.
model::Mesh SlashCrescent() {
  return MakeSheet(48, 4, [](float s, float t) {
    const float a = kPi * (-0.1f + 1.2f * s);
    const float width = 1.1f * std::sin(kPi * s);
    const float r = 2.6f - width * t;
    return SheetPoint{{r * std::cos(a), 0.0f, r * std::sin(a)}, 0.25f + 0.75f * std::sin(kPi * s) * (1.0f - 0.5f * t)};
  }, Up);
}

// The spin: a whirl from radius 12 at the ground to 15 at height 3, its
// alpha in three arms that wind round.
model::Mesh SpinWhirl() {
  return MakeSheet(120, 6, [](float s, float t) {
    const float a = 2.0f * kPi * s;
    const float r = 12.0f + 3.0f * t;
    const float arm = 0.5f + 0.5f * std::sin(3.0f * a + 4.0f * t);
    const float edge = std::sin(kPi * (0.05f + 0.9f * t));
    return SheetPoint{{r * std::cos(a), 3.0f * t, r * std::sin(a)}, (0.25f + 0.75f * arm * arm) * edge};
  }, Horizontal);
}

// The flash on the hurt player: a slash 1.2 long in the xy plane, a thin
// curved blade with sharp ends.
model::Mesh AttackSlash() {
  return MakeSheet(32, 2, [](float s, float t) {
    const float x = (s - 0.5f) * 1.2f;
    const float bow = 0.12f * (1.0f - 4.0f * (s - 0.5f) * (s - 0.5f));
    const float thickness = 0.14f * std::sin(kPi * s);
    return SheetPoint{{x, bow - thickness * t, 0.0f}, std::sin(kPi * s)};
  }, TowardCamera);
}

bool WriteEffectModels(DataTree& tree) {
  using namespace data_layout;
  const float gold[4] = {1.0f, 0.78f, 0.35f, 0.8f};
  const float wave[4] = {0.25f, 0.55f, 0.8f, 0.85f};
  const float steel[4] = {0.45f, 0.48f, 0.55f, 1.0f};
  const float violet[4] = {0.75f, 0.55f, 1.0f, 0.75f};
  const float blood[4] = {0.9f, 0.25f, 0.2f, 1.0f};
  bool ok = WriteModel(tree, kSoloRingModel.c_str(), "BossDamage", SoloRing(), gold);
  ok = WriteModel(tree, kSoundAttackModel.c_str(), "playTheGuitar", SoundWave(), wave) && ok;
  ok = WriteModel(tree, kSlashModel.c_str(), "slash", SlashCrescent(), steel) && ok;
  ok = WriteModel(tree, kEnemyRotateModel.c_str(), "enemyRotate", SpinWhirl(), violet) && ok;
  ok = WriteModel(tree, kAttackFlashModel.c_str(), "attackEffect", AttackSlash(), blood) && ok;
  return ok;
}

}  // namespace
}  // namespace effect_art

TOLVAREN_DATA_WRITER("effect models", effect_art::WriteEffectModels);
