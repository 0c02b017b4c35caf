// The game's audio service: owns the audio engine, the one 3D listener and the
// list of fire-and-forget voices.
//
// Lifecycle: one process-wide object, created on first use by GetInstance.
// Init creates the engine (silent when the machine has no sound device, and
// still succeeds); Update runs once per frame; Release stops and frees every
// voice and sound of the engine. Release is safe to call twice, and sounds or
// instances destroyed after it find nothing left to free.
#pragma once
#include <cstddef>
#include <map>
#include <memory>

#include "platform/audio/Audio3D.h"

namespace platform {
class AudioEngine;
}
class FwSoundInstance;

class FwAudioManager {
 public:
  static FwAudioManager& GetInstance();

  bool Init();
  void Update();
  void Release();
  // Keeps the instance alive until an Update finds it stopped.
  void AddPlayList(const std::shared_ptr<FwSoundInstance>& instance);

  // The engine, or null before Init and after Release.
  platform::AudioEngine* GetEngine() const { return engine_.get(); }
  platform::AudioListener& GetListener() { return listener_; }
  std::size_t GetPlayingCount() const { return playingList_.size(); }

  FwAudioManager(const FwAudioManager&) = delete;
  FwAudioManager& operator=(const FwAudioManager&) = delete;

 private:
  FwAudioManager();
  ~FwAudioManager();

  std::unique_ptr<platform::AudioEngine> engine_;
  platform::AudioListener listener_;
  std::map<FwSoundInstance*, std::shared_ptr<FwSoundInstance>> playingList_;
};
