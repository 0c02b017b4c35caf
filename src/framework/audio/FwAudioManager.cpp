#include "framework/audio/FwAudioManager.h"

#include "framework/audio/FwSoundInstance.h"
#include "platform/audio/AudioEngine.h"

FwAudioManager& FwAudioManager::GetInstance() {
  static FwAudioManager instance;
  return instance;
}

FwAudioManager::FwAudioManager() = default;

FwAudioManager::~FwAudioManager() { Release(); }

bool FwAudioManager::Init() {
  playingList_.clear();
  engine_.reset();
  // Without a sound device the engine runs silent; the game still starts.
  engine_ = std::make_unique<platform::AudioEngine>();
  listener_.front = {0.0f, 0.0f, 1.0f};
  return true;
}

void FwAudioManager::Update() {
  if (!engine_) return;
  engine_->Update();  // a lost device only means silence; nothing to do about it
  for (auto entry = playingList_.begin(); entry != playingList_.end();) {
    if (entry->second->IsPlaying()) {
      ++entry;
    } else {
      entry = playingList_.erase(entry);
    }
  }
}

void FwAudioManager::Release() {
  // Dropping the list may destroy instances; their voices are still the
  // engine's then, so they are freed before the engine goes.
  playingList_.clear();
  engine_.reset();
}

void FwAudioManager::AddPlayList(const std::shared_ptr<FwSoundInstance>& instance) {
  if (!instance) return;
  playingList_[instance.get()] = instance;
}
