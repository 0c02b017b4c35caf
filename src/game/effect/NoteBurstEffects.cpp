/*
 * Simulates and draws a group of note sprites as small independent particles. The constructor
 * picks each look, Set gives each note a centre, direction and spin, and Update moves them before
 * Draw. Speed and fade are shared by the whole burst, so its notes differ only in look, direction
 * and spin.
 */
#include "game/effect/NoteBurstEffects.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "platform/Random.h"

namespace effect {
namespace {

const Vector3 kNoteColours[3] = {{0.8f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.8f}, {0.8f, 0.8f, 0.5f}};

// One direction component: -10 ... 9, or 0 ... 9 for notes that only rise.
float Component(bool rising) {
  // Either branch draws exactly one number, so rising does not shift the random sequence for later
  // draws.
  return rising ? static_cast<float>(platform::GameRand() % 10) : static_cast<float>(platform::GameRand() % 20 - 10);
}

}  // namespace

NoteBurst::NoteBurst(int count, float speed, bool rising) : notes_(count), speed_(speed), rising_(rising) {
  TextureCache& cache = TextureCache::GetInstance();
  for (Note& note : notes_) {
    note.texture = cache.GetTexture(data_layout::kNoteImages[platform::GameRand() % 3]);
    note.colour = kNoteColours[platform::GameRand() % 3];
  }
}

void NoteBurst::Set(const Matrix& world) {
  for (Note& note : notes_) {
    note.origin = Matrix::CreateTranslation(world.Translation());
    const float x = static_cast<float>(platform::GameRand() % 20 - 10);
    const float y = Component(rising_);
    const float z = static_cast<float>(platform::GameRand() % 20 - 10);
    note.direction = Vector3{x, y, z}.Normalized();
    note.spin = static_cast<float>(platform::GameRand() % 50) / 10.0f + 5.0f;
    if (platform::GameRand() % 2 == 0) note.spin = -note.spin;
  }
  // Offsets, angles and speed are not reset here, so Set expects a newly built burst.
  fade_ = 0.0f;
}

void NoteBurst::Update(const Matrix&) {
  const Matrix facing = EffectQuad::CameraFacing();
  for (Note& note : notes_) {
    // Steps add up in offset. A burst starting at 0.6 has speed 0 at its 31st update and drifts
    // slightly back afterwards.
    note.offset = note.offset * Matrix::CreateTranslation(note.direction * speed_);
    // Spin precedes facing, which keeps the turn in the screen plane.
    note.world = Matrix::CreateRotationZ(note.angle * kEffectRadiansPerDegree) * facing * note.origin * note.offset;
    note.angle += note.spin;
  }
  speed_ -= 0.02f;
  fade_ += 0.03f;
  finished_ = 1.0f - fade_ < 0.0f;
}

void NoteBurst::Draw() {
  for (const Note& note : notes_) {
    const Vector4 colour{note.colour.x, note.colour.y, note.colour.z, 1.0f - fade_};
    quad_.Draw(EffectQuad::Upright(note.size, -note.size / 2.0f, note.size / 2.0f), colour, note.texture, note.world);
  }
}

}  // namespace effect
