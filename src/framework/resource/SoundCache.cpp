/*
 * Plays sounds by path: GetSound keeps one effect per path, and a play call asks that effect for
 * an instance to carry its own settings. A recorder, when set, receives the call's arguments
 * instead, and nothing is loaded or played.
 */
#include "framework/resource/SoundCache.h"

#include "framework/audio/FwAudioManager.h"
#include "framework/audio/FwSoundEffect.h"
#include "framework/audio/FwSoundInstance.h"

SoundCache& SoundCache::GetInstance() {
  static SoundCache instance;
  return instance;
}

SoundCache::SoundCache() = default;
SoundCache::~SoundCache() = default;

std::shared_ptr<FwSoundEffect> SoundCache::GetSound(const std::string& path) {
  auto found = sounds_.find(path);
  if (found != sounds_.end()) return found->second;
  auto sound = std::make_shared<FwSoundEffect>();
  sound->Load(path);  // a failure is cached too, so the file is not read again
  sounds_.emplace(path, sound);
  return sound;
}

void SoundCache::PlaySound(const std::string& path, float volume, bool loop) {
  if (soundRecorder_) {
    soundRecorder_(path, volume, loop);
    return;
  }
  std::shared_ptr<FwSoundInstance> instance = GetSound(path)->CreateInstance(false);
  if (!instance) return;
  instance->SetVolume(volume);
  // The local pointer ends with this call and no handle is returned, so callers cannot stop a
  // looping sound through this class.
  instance->Play(loop, true);
}

void SoundCache::PlaySound3D(const std::string& path, const Vector3& position, float volume, bool loop,
                             float curveDistanceScaler) {
  if (sound3DRecorder_) {
    sound3DRecorder_(path, position, volume, loop, curveDistanceScaler);
    return;
  }
  std::shared_ptr<FwSoundInstance> instance = GetSound(path)->CreateInstance(true);
  if (!instance) return;
  instance->SetCurveDistanceScaler(curveDistanceScaler);
  // Volume goes in with the position here, not through SetVolume as in PlaySound.
  instance->Play3D(position, loop, true, volume);
}

void SoundCache::SetListener(const Vector3& position, const Vector3& front, const Vector3& up) {
  // Must stay a reference: a copy would leave the manager's listener unchanged.
  platform::AudioListener& listener = FwAudioManager::GetInstance().GetListener();
  listener.position = {position.x, position.y, position.z};
  listener.front = {front.x, front.y, front.z};
  listener.up = {up.x, up.y, up.z};
}
