// The 3D mapping from the game's left-handed listener and emitter to a fixed,
// listener-relative voice placement.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio3D.h"

namespace {

using platform::AudioEmitter;
using platform::AudioListener;
using platform::AudioVector;
using platform::ComputeVoicePlacement;

// The battle's listener: at the hero, facing +z, +y up.
AudioListener FacingPlusZ(AudioVector at = {}) {
  AudioListener listener;
  listener.position = at;
  listener.front = {0.0f, 0.0f, 1.0f};
  listener.up = {0.0f, 1.0f, 0.0f};
  return listener;
}

// The scaler is the distance up to which gain stays full. The gain test expects the default of 50
// back as referenceDistance, so changing it here changes every gain in that table.
AudioEmitter At(AudioVector position, float scaler = 50.0f) {
  AudioEmitter emitter;
  emitter.position = position;
  emitter.curveDistanceScaler = scaler;
  return emitter;
}

TEST(Audio3DMapping, DirectionsLandOnTheRightSide) {
  // Pan is the rightward share of the direction. For the emitter at {10, 0, -10} that is 10 /
  // 14.142 = 0.7071, and an emitter ahead, behind or above gives 0. The expected z has its sign
  // flipped, since ahead is +z for the game and -z for OpenAL.
  struct Case {
    const char* name;
    AudioListener listener;
    AudioVector emitter;
    float pan;
    AudioVector expected;  // in OpenAL's right-handed listener space
  };
  AudioListener facingPlusX = FacingPlusZ();
  facingPlusX.front = {1.0f, 0.0f, 0.0f};  // turned right: its right is now -z
  const Case cases[] = {
      {"right", FacingPlusZ(), {10, 0, 0}, 1.0f, {10, 0, 0}},
      {"left", FacingPlusZ(), {-10, 0, 0}, -1.0f, {-10, 0, 0}},
      {"ahead", FacingPlusZ(), {0, 0, 10}, 0.0f, {0, 0, -10}},
      {"behind", FacingPlusZ(), {0, 0, -10}, 0.0f, {0, 0, 10}},
      {"above", FacingPlusZ(), {0, 10, 0}, 0.0f, {0, 10, 0}},
      {"right of a moved listener", FacingPlusZ({5, 0, 5}), {15, 0, 5}, 1.0f, {10, 0, 0}},
      {"right of a turned listener", facingPlusX, {0, 0, -10}, 1.0f, {10, 0, 0}},
      {"left of a turned listener", facingPlusX, {0, 0, 10}, -1.0f, {-10, 0, 0}},
      {"behind and right", FacingPlusZ(), {10, 0, -10}, 0.70710678f, {10, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VoicePlacement p = ComputeVoicePlacement(c.listener, At(c.emitter), 1.0f);
    // Pan runs from -1 to 1 while these positions are about 10 units long, hence the tighter
    // tolerance on pan.
    EXPECT_NEAR(p.pan, c.pan, 1e-5f);
    EXPECT_NEAR(p.position.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.position.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.position.z, c.expected.z, 1e-4f);
  }
}

// Gain is volume * min(1, 50 / distance). At distance 200 with volume 0.6 that is 0.6 * 0.25 =
// 0.15; at 10 the ratio would be 5 and is held at 1, so volume 0.5 stays 0.5.
TEST(Audio3DMapping, GainIsVolumeTimesClampedInverseDistance) {
  struct Case {
    float distance;
    float volume;
    float gain;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f}, {10.0f, 0.5f, 0.5f}, {50.0f, 1.0f, 1.0f}, {100.0f, 1.0f, 0.5f},
      {100.0f, 0.5f, 0.25f}, {200.0f, 0.6f, 0.15f}, {1000.0f, 1.0f, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    platform::VoicePlacement p = ComputeVoicePlacement(FacingPlusZ(), At({0, 0, c.distance}), c.volume);
    EXPECT_NEAR(p.gain, c.gain, 1e-6f);
    EXPECT_NEAR(p.distance, c.distance, 1e-4f);
    // An exact comparison works here because the scaler is expected to come through unchanged,
    // with no arithmetic to round it.
    EXPECT_EQ(p.referenceDistance, 50.0f);
  }
}

TEST(Audio3DMapping, DegenerateInputStaysFinite) {
  struct Case {
    const char* name;
    AudioListener listener;
    AudioEmitter emitter;
  };
  AudioListener zeroFront = FacingPlusZ();
  zeroFront.front = {};
  // An up vector parallel to front has a zero cross product with it, so no right axis can be
  // derived from the pair and normalising one would divide by zero.
  AudioListener upAlongFront = FacingPlusZ();
  upAlongFront.up = {0.0f, 0.0f, 2.0f};
  // NaN compares false with everything, so it slips past a plain "length is too small" test.
  AudioListener nanUp = FacingPlusZ();
  nanUp.up = {NAN, 0.0f, 0.0f};
  const Case cases[] = {
      {"zero front", zeroFront, At({10, 0, 0})},
      {"up along front", upAlongFront, At({10, 0, 0})},
      {"NaN up", nanUp, At({10, 0, 0})},
      {"emitter on the listener", FacingPlusZ(), At({0, 0, 0})},
      {"NaN emitter", FacingPlusZ(), At({NAN, 0, 0})},
      {"zero scaler", FacingPlusZ(), At({10, 0, 0}, 0.0f)},
      {"negative scaler", FacingPlusZ(), At({10, 0, 0}, -5.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VoicePlacement p = ComputeVoicePlacement(c.listener, c.emitter, 1.0f);
    EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
    EXPECT_TRUE(std::isfinite(p.gain) && std::isfinite(p.pan));
    // The reference distance is the numerator of the gain ratio, so it must come out positive even
    // for a scaler of 0 or -5.
    EXPECT_GT(p.referenceDistance, 0.0f);
    EXPECT_LE(p.gain, 1.0f);
  }
  // With the zero front the listener looks along +z, so +x is still right.
  EXPECT_NEAR(ComputeVoicePlacement(zeroFront, At({10, 0, 0}), 1.0f).pan, 1.0f, 1e-6f);
}

}  // namespace
