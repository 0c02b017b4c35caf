// The process-wide, path-keyed store of sounds, and the game's way of firing
// one-shot sounds.
//
// GetSound loads a path on its first request and hands out the same sound
// afterwards, never an empty pointer: a file that failed to load stays cached
// without sound and is never tried again, and playing it does nothing.
// PlaySound and PlaySound3D start a new voice per call, kept alive by the
// audio manager until it stops. SetListener moves the 3D listener; it affects
// the voices started after it, not those already playing.
//
// Tests watch the sounds the game fires through recorders: while one is set,
// PlaySound (or PlaySound3D) hands it the call instead of playing.
//
// Lifecycle: created empty on first use by GetInstance; nothing is evicted;
// the sounds are released at process exit, after the audio engine, which is
// harmless.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/math/Vector.h"

class FwSoundEffect;

class SoundCache {
 public:
  static SoundCache& GetInstance();

  std::shared_ptr<FwSoundEffect> GetSound(const std::string& path);
  void PlaySound(const std::string& path, float volume, bool loop);
  void PlaySound3D(const std::string& path, const Vector3& position, float volume, bool loop,
                   float curveDistanceScaler);
  void SetListener(const Vector3& position, const Vector3& front, const Vector3& up);

  using Sound3DRecorder = std::function<void(const std::string& path, const Vector3& position, float volume, bool loop,
                                             float curveDistanceScaler)>;
  void SetSound3DRecorderForTest(Sound3DRecorder recorder) { sound3DRecorder_ = std::move(recorder); }
  using SoundRecorder = std::function<void(const std::string& path, float volume, bool loop)>;
  void SetSoundRecorderForTest(SoundRecorder recorder) { soundRecorder_ = std::move(recorder); }
  size_t Size() const { return sounds_.size(); }

  SoundCache(const SoundCache&) = delete;
  SoundCache& operator=(const SoundCache&) = delete;

 private:
  SoundCache();
  ~SoundCache();

  std::map<std::string, std::shared_ptr<FwSoundEffect>> sounds_;
  Sound3DRecorder sound3DRecorder_;
  SoundRecorder soundRecorder_;
};
