// One voice (an OpenAL source) playing one buffer.
//
// Promises:
// - Play starts from the first sample, looping the whole buffer or once; it
//   restarts a voice that is still playing. Stop is immediate.
// - IsPlaying is true from Play until the end of the sound or a Stop.
// - SetVolume is a linear factor on the file's level, honoured up to
//   AudioEngine::kMaxVoiceGain.
// - A 2D voice is neither panned nor attenuated. A 3D voice is placed with
//   Place before Play: it sits at a fixed listener-relative position, full
//   level within the reference distance and reference / distance beyond it,
//   and never follows later moves of anything.
// - After its engine is released, or its buffer destroyed, a voice is empty:
//   every operation does nothing and IsPlaying is false.
//
// Lifecycle: made only by AudioEngine::CreateVoice; may be destroyed before
// or after its engine and its buffer.
#pragma once

#include "platform/audio/Audio3D.h"

namespace platform {

class AudioEngine;
class AudioBuffer;

class AudioVoice {
 public:
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void Play(bool loop);
  void Stop();
  void SetVolume(float volume);
  bool IsPlaying() const;
  void Place(const VoicePlacement& placement);

  // The position OpenAL holds for the voice (listener-relative); the origin
  // for an empty voice.
  AudioVector QueryPosition() const;
  bool Is3D() const { return is3D_; }
  bool IsLive() const { return engine_ != nullptr && source_ != 0; }

 private:
  friend class AudioEngine;
  AudioVoice(AudioEngine* engine, const AudioBuffer* buffer, unsigned source, bool is3D)
      : engine_(engine), buffer_(buffer), source_(source), is3D_(is3D) {}

  AudioEngine* engine_;
  const AudioBuffer* buffer_;
  unsigned source_;  // ALuint, 0 when none
  bool is3D_;
};

}  // namespace platform
