/*
 * Maps a listener and an emitter to a voice placement with plain vector arithmetic and no stored
 * state. The listener's front and up become three perpendicular unit axes, and the offset to the
 * emitter is measured along each of them. Those three lengths give the position, and the distance
 * gives pan and gain.
 */
#include "platform/audio/Audio3D.h"

#include <cmath>

namespace platform {
namespace {

AudioVector Sub(const AudioVector& a, const AudioVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
AudioVector Scale(const AudioVector& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(const AudioVector& a, const AudioVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const AudioVector& a) { return std::sqrt(Dot(a, a)); }
AudioVector Cross(const AudioVector& a, const AudioVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
bool IsFinite(const AudioVector& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// Directions this short carry no usable orientation.
constexpr float kTinyLength = 1e-6f;

AudioVector NormalizedOr(const AudioVector& v, const AudioVector& fallback) {
  float length = Length(v);
  if (!IsFinite(v) || !(length > kTinyLength)) return fallback;
  return Scale(v, 1.0f / length);
}

struct Basis {
  AudioVector right;
  AudioVector up;
  AudioVector front;
};

// In a left-handed space with +y up and +z ahead, right = up x front.
Basis ListenerBasis(const AudioListener& listener) {
  Basis basis;
  basis.front = NormalizedOr(listener.front, {0.0f, 0.0f, 1.0f});
  AudioVector right = Cross(NormalizedOr(listener.up, {0.0f, 1.0f, 0.0f}), basis.front);
  if (!(Length(right) > kTinyLength)) {
    // Up along front: any up at right angles will do; prefer world +y, then +z.
    right = Cross({0.0f, 1.0f, 0.0f}, basis.front);
    if (!(Length(right) > kTinyLength)) right = Cross({0.0f, 0.0f, 1.0f}, basis.front);
  }
  basis.right = NormalizedOr(right, {1.0f, 0.0f, 0.0f});
  basis.up = Cross(basis.front, basis.right);
  return basis;
}

}  // namespace

VoicePlacement ComputeVoicePlacement(const AudioListener& listener, const AudioEmitter& emitter,
                                     float volume) {
  VoicePlacement placement;
  float scaler = emitter.curveDistanceScaler;
  placement.referenceDistance = (std::isfinite(scaler) && scaler > 0.0f) ? scaler : 1.0f;

  AudioVector offset = Sub(emitter.position, listener.position);
  // An offset that is not finite counts as zero, which puts the emitter on the listener: no pan,
  // no attenuation.
  if (!IsFinite(offset)) offset = {};
  Basis basis = ListenerBasis(listener);
  // With front at -z and up at +y, right is -x, so an emitter 3 units along +x gives right = -3.
  float right = Dot(offset, basis.right);
  float up = Dot(offset, basis.up);
  float ahead = Dot(offset, basis.front);
  // OpenAL's listener looks down -z; the game's looks down +z.
  placement.position = {right, up, -ahead};

  placement.distance = Length(offset);
  // An offset of 3 right and 4 ahead has distance 5 and pan 0.6.
  placement.pan = placement.distance > kTinyLength ? right / placement.distance : 0.0f;
  float attenuation = placement.distance > placement.referenceDistance
                          ? placement.referenceDistance / placement.distance
                          : 1.0f;
  // With reference distance 2, distance 8 and volume 0.5, the gain is 0.5 x 0.25 = 0.125.
  placement.gain = volume * attenuation;
  return placement;
}

}  // namespace platform
