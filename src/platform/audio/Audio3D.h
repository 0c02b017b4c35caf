// The listener and emitter records of 3D sound, and the pure mapping from
// them to a voice placement.
//
// Promises:
// - Positions and directions are in the game's left-handed space (+x right,
//   +y up, +z ahead when the listener faces +z).
// - ComputeVoicePlacement needs no device: it turns a listener, an emitter
//   and a voice volume into the listener-relative position that the voice is
//   given once, when it starts, in OpenAL's right-handed listener space
//   (x right, y up, -z ahead), with the distance, the gain that will be heard
//   (volume x min(1, scaler / distance)) and a pan (-1 left ... +1 right).
// - Degenerate input never yields NaN: a zero front looks along +z, an up
//   parallel to front is replaced, a non-positive or non-finite curve
//   distance scaler counts as 1, an emitter on the listener is unpanned.
//
// Lifecycle: plain values; copy them freely.
#pragma once

namespace platform {

struct AudioVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct AudioListener {
  AudioVector front{0.0f, 0.0f, -1.0f};
  AudioVector up{0.0f, 1.0f, 0.0f};
  AudioVector position;
  AudioVector velocity;
};

// Only position and curveDistanceScaler take part in the mapping; the other
// fields are kept so that an emitter reads as a complete record.
struct AudioEmitter {
  AudioVector front{0.0f, 0.0f, -1.0f};
  AudioVector up{0.0f, 1.0f, 0.0f};
  AudioVector position;
  AudioVector velocity;
  float innerRadius = 0.0f;
  float innerRadiusAngle = 0.785398163f;  // a quarter of pi
  int channelCount = 1;
  float channelRadius = 1.0f;
  float curveDistanceScaler = 1.0f;
  float dopplerScaler = 1.0f;
};

struct VoicePlacement {
  AudioVector position;            // listener-relative, right-handed
  float referenceDistance = 1.0f;  // full level up to here, then 1 / distance
  float distance = 0.0f;
  float gain = 1.0f;               // volume x min(1, referenceDistance / distance)
  float pan = 0.0f;                // sideways share of the direction
};

VoicePlacement ComputeVoicePlacement(const AudioListener& listener, const AudioEmitter& emitter,
                                     float volume);

}  // namespace platform
