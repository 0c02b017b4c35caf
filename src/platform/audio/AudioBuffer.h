// One decoded wave in the engine's memory, shared by all voices that play it.
//
// Promises: the format fields describe the wave as loaded. A buffer whose
// engine is silent or has been released holds no OpenAL buffer (IsLive is
// false) but keeps its format fields.
//
// Lifecycle: made only by AudioEngine::LoadWave / CreateBuffer; may be
// destroyed before or after its engine. Destroying it stops the voices that
// play it.
#pragma once

namespace platform {

class AudioEngine;

class AudioBuffer {
 public:
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  bool IsLive() const { return engine_ != nullptr && id_ != 0; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  double DurationSeconds() const { return sampleRate_ ? double(frames_) / sampleRate_ : 0.0; }
  // Buffers alive in the process, for leak checks.
  static int LiveCount() { return live_; }

 private:
  friend class AudioEngine;
  friend class AudioVoice;
  AudioBuffer(AudioEngine* engine, unsigned id, int channels, int sampleRate, unsigned long frames)
      : engine_(engine), id_(id), channels_(channels), sampleRate_(sampleRate), frames_(frames) {
    ++live_;
  }

  inline static int live_ = 0;

  AudioEngine* engine_;
  unsigned id_;  // ALuint, 0 when none
  int channels_;
  int sampleRate_;
  unsigned long frames_;
};

}  // namespace platform
