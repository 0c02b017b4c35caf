// The audio engine: OpenAL Soft on the default output device.
//
// Promises:
// - Construction never fails. Without a usable device the engine is silent:
//   waves still load (so a game checks its files the same way), but voices
//   cannot be created and CreateVoice returns null.
// - The engine's own OpenAL context is made current at construction; only one
//   engine is meant to exist at a time.
// - Every buffer and voice created from the engine is registered with it.
//   Release (and the destructor) stops and frees every voice, then every
//   buffer, then the context and the device; the buffer and voice objects
//   stay valid but empty, so destroying them later does nothing.
// - Destroying a buffer first stops and unbinds every voice that plays it,
//   because OpenAL refuses to delete a buffer that a source still holds.
// - Update reports false once the device has been lost; sound just stops.
//
// Lifecycle: create -> LoadWave / CreateVoice ... -> Release (or destroy).
// Buffers and voices may be destroyed before or after the engine.
#pragma once
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/WaveReader.h"

namespace platform {

class AudioBuffer;
class AudioVoice;

class AudioEngine {
 public:
  // Volumes of this many times the file's level are still honoured.
  static constexpr float kMaxVoiceGain = 16.0f;

  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  bool IsSilent() const { return device_ == nullptr; }
  bool Update();
  void Release();

  // Null when the file is missing or not a supported wave.
  std::unique_ptr<AudioBuffer> LoadWave(const std::string& path);
  std::unique_ptr<AudioBuffer> CreateBuffer(const WaveData& wave);
  // Null on a silent engine, an empty buffer or when no source is left.
  std::unique_ptr<AudioVoice> CreateVoice(const AudioBuffer& buffer, bool is3D);

  // How many wave files this engine has tried to read.
  std::size_t WaveFilesRead() const { return waveFilesRead_; }
  std::size_t LiveVoiceCount() const { return voices_.size(); }
  std::size_t LiveBufferCount() const { return buffers_.size(); }

 private:
  friend class AudioBuffer;
  friend class AudioVoice;
  bool MakeCurrent() const;
  void DestroyBuffer(AudioBuffer& buffer);
  void DestroyVoice(AudioVoice& voice);
  void FreeVoiceSource(AudioVoice& voice);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool directChannels_ = false;
  std::size_t waveFilesRead_ = 0;
  std::set<AudioBuffer*> buffers_;
  std::set<AudioVoice*> voices_;
};

}  // namespace platform
