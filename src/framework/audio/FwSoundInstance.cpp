#include "framework/audio/FwSoundInstance.h"

#include "framework/audio/FwAudioManager.h"
#include "framework/audio/FwSoundEffect.h"
#include "platform/audio/AudioVoice.h"

FwSoundInstance::FwSoundInstance() = default;

FwSoundInstance::~FwSoundInstance() {
  // The voice goes before the sound it plays.
  if (voice_) voice_->Stop();
  voice_.reset();
  owner_.reset();
}

// A voice whose engine has been released counts as missing: playing it would
// only park the instance in the playing list with nothing to hear.
bool FwSoundInstance::HasLiveVoice() const { return voice_ && voice_->IsLive(); }

void FwSoundInstance::Play(bool loop, bool addToPlayList) {
  if (!HasLiveVoice()) return;
  voice_->Stop();
  voice_->Play(loop);
  if (addToPlayList) AddToPlayList();
}

void FwSoundInstance::Play3D(const Vector3& position, bool loop, bool addToPlayList, float volume) {
  if (!HasLiveVoice()) return;
  voice_->Stop();
  SetVolume(volume);
  emitter_.position = {position.x, position.y, position.z};
  // Placed before it starts, so not even the first mixed samples come from
  // the old position.
  Apply3D();
  voice_->Play(loop);
  if (addToPlayList) AddToPlayList();
}

void FwSoundInstance::SetVolume(float volume) {
  if (!voice_) return;
  volume_ = volume;
  voice_->SetVolume(volume);
}

void FwSoundInstance::SetCurveDistanceScaler(float scaler) {
  if (!voice_) return;
  emitter_.curveDistanceScaler = scaler;
  Apply3D();
}

bool FwSoundInstance::IsPlaying() const { return voice_ && voice_->IsPlaying(); }

void FwSoundInstance::Stop() {
  if (voice_) voice_->Stop();
}

void FwSoundInstance::Apply3D() {
  if (!is3D_) return;
  placement_ = platform::ComputeVoicePlacement(FwAudioManager::GetInstance().GetListener(), emitter_, volume_);
  voice_->Place(placement_);
}

void FwSoundInstance::AddToPlayList() {
  // An instance that nobody owns through a shared pointer cannot be kept.
  if (std::shared_ptr<FwSoundInstance> self = weak_from_this().lock()) {
    FwAudioManager::GetInstance().AddPlayList(self);
  }
}
