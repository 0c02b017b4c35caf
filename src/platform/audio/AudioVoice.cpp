/*
 * Drives one OpenAL source: the methods test IsLive first, so a voice whose engine or buffer is
 * gone turns them into no-ops, and the destructor hands the source back through the engine.
 */
#include "platform/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"

namespace platform {

AudioVoice::~AudioVoice() {
  if (engine_) engine_->DestroyVoice(*this);
}

void AudioVoice::Play(bool loop) {
  if (!IsLive()) return;
  // The source is stopped first, so the loop flag and the rewind also take effect when it is still
  // playing or paused.
  alSourceStop(source_);
  alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourceRewind(source_);
  alSourcePlay(source_);
}

void AudioVoice::Stop() {
  if (!IsLive()) return;
  alSourceStop(source_);
}

void AudioVoice::SetVolume(float volume) {
  // A NaN would pass through std::clamp unchanged, since both its comparisons are false.
  // Infinities are clamped to 0 or 16.
  if (!IsLive() || std::isnan(volume)) return;
  alSourcef(source_, AL_GAIN, std::clamp(volume, 0.0f, AudioEngine::kMaxVoiceGain));
}

bool AudioVoice::IsPlaying() const {
  if (!IsLive()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

AudioVector AudioVoice::QueryPosition() const {
  AudioVector position;
  if (IsLive()) alGetSource3f(source_, AL_POSITION, &position.x, &position.y, &position.z);
  return position;
}

void AudioVoice::Place(const VoicePlacement& placement) {
  if (!IsLive() || !is3D_) return;
  const AudioVector& p = placement.position;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
  alSourcef(source_, AL_REFERENCE_DISTANCE, placement.referenceDistance);
}

}  // namespace platform
