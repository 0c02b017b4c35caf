/*
 * Loads a wave through the audio manager's engine and makes voices that play it. Both steps ask
 * for the engine anew, because Init and Release of the manager replace or drop it.
 */
#include "framework/audio/FwSoundEffect.h"

#include "framework/audio/FwAudioManager.h"
#include "framework/audio/FwSoundInstance.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"

FwSoundEffect::FwSoundEffect() = default;
FwSoundEffect::~FwSoundEffect() = default;

bool FwSoundEffect::Load(const std::string& path) {
  platform::AudioEngine* engine = FwAudioManager::GetInstance().GetEngine();
  if (!engine) return false;
  std::unique_ptr<platform::AudioBuffer> sound = engine->LoadWave(path);
  if (!sound) return false;
  sound_ = std::move(sound);
  path_ = path;
  return true;
}

std::shared_ptr<FwSoundInstance> FwSoundEffect::CreateInstance(bool is3D) {
  platform::AudioEngine* engine = FwAudioManager::GetInstance().GetEngine();
  if (!engine || !sound_) return nullptr;
  auto instance = std::make_shared<FwSoundInstance>();
  instance->voice_ = engine->CreateVoice(*sound_, is3D);
  // The shared owner keeps this sound alive for the voice; lock gives null, without throwing, if
  // no shared pointer owns the effect.
  instance->owner_ = weak_from_this().lock();
  instance->is3D_ = is3D;
  // Comes after voice_ is set, since SetVolume ignores an instance without a voice.
  instance->SetVolume(1.0f);
  return instance;
}
