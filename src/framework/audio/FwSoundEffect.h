// One loaded wave file, shared by every voice that plays it.
//
// Load fails quietly (false) before FwAudioManager::Init, after Release, and
// on a missing or unsupported file; a failed Load keeps the sound it had.
// CreateInstance returns empty when there is no engine or no sound; callers
// check.
//
// Lifecycle: always owned through shared pointers (make_shared); every
// instance holds its sound, so a sound outlives its voices. A sound may also
// outlive the audio engine; destroying it then frees nothing twice.
#pragma once
#include <memory>
#include <string>

namespace platform {
class AudioBuffer;
}
class FwSoundInstance;

class FwSoundEffect : public std::enable_shared_from_this<FwSoundEffect> {
 public:
  FwSoundEffect();
  ~FwSoundEffect();
  FwSoundEffect(const FwSoundEffect&) = delete;
  FwSoundEffect& operator=(const FwSoundEffect&) = delete;

  bool Load(const std::string& path);
  std::shared_ptr<FwSoundInstance> CreateInstance(bool is3D);

  bool HasSound() const { return sound_ != nullptr; }
  const std::string& GetPath() const { return path_; }
  const platform::AudioBuffer* GetBuffer() const { return sound_.get(); }

 private:
  std::unique_ptr<platform::AudioBuffer> sound_;
  std::string path_;
};
