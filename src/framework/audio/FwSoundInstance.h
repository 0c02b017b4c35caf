// One voice of a sound, 2D (unpanned, unattenuated) or 3D (panned and
// attenuated once, when it starts, from the listener of that moment).
//
// Every operation does nothing when the voice could not be created (no
// device, no source left) or its engine has been released.
// Play restarts the voice from its first sample; with addToPlayList the audio
// manager keeps the instance alive until it has stopped, which is how the
// game fires and forgets its sounds. Stop ends the voice at once.
//
// Lifecycle: made by FwSoundEffect::CreateInstance and owned through shared
// pointers; destroying it stops the voice. It holds its sound, and it may be
// destroyed after FwAudioManager::Release.
#pragma once
#include <memory>

#include "platform/audio/Audio3D.h"
#include "platform/math/Vector.h"

namespace platform {
class AudioVoice;
}
class FwSoundEffect;

class FwSoundInstance : public std::enable_shared_from_this<FwSoundInstance> {
 public:
  FwSoundInstance();
  ~FwSoundInstance();
  FwSoundInstance(const FwSoundInstance&) = delete;
  FwSoundInstance& operator=(const FwSoundInstance&) = delete;

  void Play(bool loop, bool addToPlayList);
  void Play3D(const Vector3& position, bool loop, bool addToPlayList, float volume);
  void SetVolume(float volume);
  void SetCurveDistanceScaler(float scaler);
  bool IsPlaying() const;
  void Stop();

  bool HasVoice() const { return voice_ != nullptr; }
  const platform::AudioVoice* GetVoice() const { return voice_.get(); }
  bool Is3D() const { return is3D_; }
  const platform::AudioEmitter& GetEmitter() const { return emitter_; }
  // Where the last 3D start put the voice relative to the listener.
  const platform::VoicePlacement& GetPlacement() const { return placement_; }

 private:
  friend class FwSoundEffect;
  bool HasLiveVoice() const;
  void Apply3D();
  void AddToPlayList();

  std::unique_ptr<platform::AudioVoice> voice_;
  std::shared_ptr<FwSoundEffect> owner_;
  platform::AudioEmitter emitter_;
  bool is3D_ = false;
  float volume_ = 1.0f;
  platform::VoicePlacement placement_;
};
