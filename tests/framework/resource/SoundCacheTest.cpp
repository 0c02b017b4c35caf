// The sound cache: each path is decoded once and shared; a file that fails is
// tried once and never plays; fire-and-forget voices live in the manager's
// playing list until they stop.
#include <gtest/gtest.h>

#include "support/AudioFixture.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/audio/FwSoundEffect.h"
#include "framework/audio/FwSoundInstance.h"
#include "framework/resource/SoundCache.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"

namespace {

using audiotest::AudioPlayback;

// Shorthand for the one shared manager, whose playing list and engine the tests inspect.
FwAudioManager& Manager() { return FwAudioManager::GetInstance(); }
// A running total for the engine, so tests compare it with a value taken earlier. It must not be
// called after Manager().Release(), when GetEngine() returns null.
std::size_t FilesRead() { return Manager().GetEngine()->WaveFilesRead(); }

TEST_F(AudioPlayback, OnePathIsDecodedOnceAndPlaysTwice) {
  ASSERT_FALSE(Manager().GetEngine()->IsSilent()) << "the null device should be open";
  std::string path = Tone("hit.wav", 1.0);
  SoundCache& cache = SoundCache::GetInstance();
  std::size_t before = FilesRead();

  std::shared_ptr<FwSoundEffect> first = cache.GetSound(path);
  cache.PlaySound(path, 0.5f, false);
  cache.PlaySound(path, 0.5f, false);

  // Three requests for the path, one through GetSound and two through PlaySound, add a single
  // read.
  EXPECT_EQ(FilesRead(), before + 1);
  EXPECT_EQ(cache.GetSound(path), first);
  EXPECT_TRUE(first->HasSound());
  EXPECT_EQ(Manager().GetPlayingCount(), 2u) << "two overlapping voices of one sound";
  EXPECT_EQ(Manager().GetEngine()->LiveVoiceCount(), 2u);
}

TEST_F(AudioPlayback, MissingFileIsTriedOnceAndNeverPlays) {
  std::string path = PathOf("absent.wav");
  SoundCache& cache = SoundCache::GetInstance();
  std::size_t before = FilesRead();

  // Six requests in all, mixing flat and 3D playback, so both must share the one remembered
  // failure.
  for (int call = 0; call < 3; ++call) {
    cache.PlaySound(path, 1.0f, false);
    cache.PlaySound3D(path, {10, 0, 0}, 1.0f, false, 50.0f);
  }
  Manager().Update();

  // The counter includes attempts that fail, which is why a missing file still adds one.
  EXPECT_EQ(FilesRead(), before + 1);
  std::shared_ptr<FwSoundEffect> sound = cache.GetSound(path);
  // A failed path gives a sound object without data, not a null pointer. Callers find out through
  // HasSound() or from the null that CreateInstance returns.
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->HasSound());
  EXPECT_EQ(sound->CreateInstance(false), nullptr);
  EXPECT_EQ(Manager().GetPlayingCount(), 0u);
  // Writing the file later changes nothing: a failure is never retried.
  Tone("absent.wav", 0.1);
  cache.PlaySound(path, 1.0f, false);
  EXPECT_EQ(FilesRead(), before + 1);
  EXPECT_EQ(Manager().GetPlayingCount(), 0u);
}

TEST_F(AudioPlayback, FireAndForgetVoiceStaysUntilItStops) {
  std::string shortPath = Tone("blip.wav", 0.05);
  std::string loopPath = Tone("loop.wav", 0.05);
  SoundCache& cache = SoundCache::GetInstance();
  cache.PlaySound(shortPath, 1.0f, false);
  // At distance 80 with a scaler of 50 the voice still starts and is counted: being far away does
  // not drop it.
  cache.PlaySound3D(shortPath, {0, 0, 80}, 1.0f, false, 50.0f);
  cache.PlaySound(loopPath, 1.0f, true);
  Manager().Update();
  EXPECT_EQ(Manager().GetPlayingCount(), 3u);

  // The two short voices end by themselves, and the manager's updates remove them from the list,
  // leaving just the loop.
  EXPECT_TRUE(UpdateUntil([] { return Manager().GetPlayingCount() == 1u; }));
  EXPECT_EQ(Manager().GetEngine()->LiveVoiceCount(), 1u) << "finished voices are freed";
  // Three times the length of the 0.05 second tone, so a voice that did not loop would have ended
  // by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Manager().Update();
  EXPECT_EQ(Manager().GetPlayingCount(), 1u) << "a looping voice plays until released";
}

TEST_F(AudioPlayback, InstanceRestartsStopsAndStopsWhenDropped) {
  std::shared_ptr<FwSoundEffect> sound = SoundCache::GetInstance().GetSound(Tone("long.wav", 2.0));
  std::shared_ptr<FwSoundInstance> instance = sound->CreateInstance(false);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(instance->HasVoice());

  instance->Play(false, false);
  instance->Play(false, false);  // restart while playing
  EXPECT_TRUE(instance->IsPlaying());
  // An instance made by the caller is not entered in the manager's list; PlaySound and PlaySound3D
  // are what fill it. The caller's pointer alone keeps this voice alive.
  EXPECT_EQ(Manager().GetPlayingCount(), 0u);
  instance->Stop();
  EXPECT_FALSE(instance->IsPlaying());

  instance->Play(true, false);
  // Taken while the voice still plays, so the drop by one below shows that it was freed without a
  // Stop call.
  std::size_t voices = Manager().GetEngine()->LiveVoiceCount();
  instance.reset();  // nobody keeps it: its voice goes with it
  EXPECT_EQ(Manager().GetEngine()->LiveVoiceCount(), voices - 1);
}

TEST_F(AudioPlayback, ThreeDVoiceIsPlacedAtStartAndStaysThere) {
  SoundCache& cache = SoundCache::GetInstance();
  std::shared_ptr<FwSoundEffect> sound = cache.GetSound(Tone("spirit.wav", 2.0));
  std::shared_ptr<FwSoundInstance> voice = sound->CreateInstance(true);
  ASSERT_NE(voice, nullptr);
  cache.SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  voice->SetCurveDistanceScaler(50.0f);
  voice->Play3D({100, 0, 0}, false, false, 0.5f);

  platform::VoicePlacement placed = voice->GetPlacement();
  // The start volume of 0.5 times the scaler over the distance, 50 / 100, gives 0.25. The listener
  // looks along +z with +y up, so a source on +x is fully to the right, pan 1.
  EXPECT_NEAR(placed.gain, 0.25f, 1e-6f);
  EXPECT_NEAR(placed.pan, 1.0f, 1e-6f);
  platform::AudioVector held = voice->GetVoice()->QueryPosition();
  EXPECT_NEAR(held.x, 100.0f, 1e-4f);
  EXPECT_NEAR(held.z, 0.0f, 1e-4f);

  // The hero walks past; the playing voice does not follow.
  cache.SetListener({200, 0, 0}, {-1, 0, 0}, {0, 1, 0});
  Manager().Update();
  // From its new place the listener looks straight at the sound, so placing the voice again
  // relative to it would give x = 0, not 100. The distance is still 100, so the gain alone could
  // not show a difference.
  EXPECT_NEAR(voice->GetVoice()->QueryPosition().x, 100.0f, 1e-4f);
  EXPECT_NEAR(voice->GetPlacement().gain, 0.25f, 1e-6f);
}

TEST_F(AudioPlayback, FailedLoadKeepsTheSoundItHad) {
  auto sound = std::make_shared<FwSoundEffect>();
  std::string good = Tone("good.wav", 0.1);
  ASSERT_TRUE(sound->Load(good));
  std::string bad = PathOf("bad.wav");
  std::vector<uint8_t> bytes = audiotest::MakeTone(0.1, 440.0, 0.5);
  // The start of the file survives, so it still looks like a wave file but holds less data than it
  // announces.
  bytes.resize(bytes.size() / 2);  // cut short
  ASSERT_TRUE(audiotest::WriteFile(bad, bytes));

  EXPECT_FALSE(sound->Load(bad));
  EXPECT_FALSE(sound->Load(PathOf("missing.wav")));
  EXPECT_TRUE(sound->HasSound());
  // A failed load replaces neither the data nor the path, so the object still describes the sound
  // it can play.
  EXPECT_EQ(sound->GetPath(), good);
  EXPECT_NE(sound->CreateInstance(false), nullptr);
}

TEST_F(AudioPlayback, VoiceThatCouldNotBeMadeIsEmptyAndHarmless) {
  std::shared_ptr<FwSoundEffect> sound = SoundCache::GetInstance().GetSound(Tone("many.wav", 0.5));
  // Holding each working instance keeps its source occupied; if they were dropped, the loop would
  // never run out.
  std::vector<std::shared_ptr<FwSoundInstance>> voices;
  std::shared_ptr<FwSoundInstance> empty;
  // OpenAL has a fixed number of sources; ask for more than it can give.
  for (int i = 0; i < 2000 && !empty; ++i) {
    std::shared_ptr<FwSoundInstance> voice = sound->CreateInstance(true);
    ASSERT_NE(voice, nullptr) << "the instance exists even without a voice";
    if (voice->HasVoice()) voices.push_back(voice);
    else empty = voice;
  }
  ASSERT_NE(empty, nullptr) << "never ran out of sources";
  // From here each call goes to an instance without a voice and must do nothing, so callers need
  // not check HasVoice() first.
  empty->SetVolume(2.0f);
  empty->SetCurveDistanceScaler(50.0f);
  empty->Play(true, true);
  empty->Play3D({10, 0, 0}, true, true, 1.0f);
  empty->Stop();
  EXPECT_FALSE(empty->IsPlaying());
  EXPECT_EQ(Manager().GetPlayingCount(), 0u);

  // Each instance has its only owner in the list, so removing the last one destroys it and returns
  // its source for the next line.
  voices.pop_back();  // a freed source can be had again
  EXPECT_TRUE(sound->CreateInstance(false)->HasVoice());
}

// The scene manager's music and the cached sounds outlive the engine at
// shut-down; everything done with them afterwards must be harmless.
TEST_F(AudioPlayback, SoundsAndVoicesOutliveRelease) {
  // Loaded outside the cache, so the test covers a sound held by its owner as well as one held by
  // the cache.
  auto music = std::make_shared<FwSoundEffect>();
  ASSERT_TRUE(music->Load(Tone("music.wav", 1.0)));
  std::shared_ptr<FwSoundInstance> musicVoice = music->CreateInstance(false);
  musicVoice->SetVolume(0.1f);
  musicVoice->Play(true, true);
  SoundCache::GetInstance().PlaySound(Tone("cached.wav", 1.0), 1.0f, true);

  Manager().Release();
  // A second Release and an Update without an engine must both be harmless, since shut-down code
  // may reach them in any order.
  Manager().Release();
  Manager().Update();
  EXPECT_EQ(Manager().GetEngine(), nullptr);
  EXPECT_EQ(Manager().GetPlayingCount(), 0u);

  // The instance object is still alive, but releasing the manager has ended its playback, and
  // playing it again has no effect.
  EXPECT_FALSE(musicVoice->IsPlaying());
  musicVoice->Play(true, true);
  musicVoice->Stop();
  EXPECT_EQ(Manager().GetPlayingCount(), 0u);
  // The tone written above is still on disk, so this fails for want of an engine and not of a
  // file.
  EXPECT_FALSE(music->Load(PathOf("music.wav"))) << "no engine: no load";
  EXPECT_EQ(music->CreateInstance(false), nullptr);
  SoundCache::GetInstance().PlaySound(PathOf("cached.wav"), 1.0f, false);
  // The last owners let go while no engine exists, so their destructors must manage without one.
  musicVoice.reset();
  music.reset();
  // A new engine after the old one starts clean.
  ASSERT_TRUE(Manager().Init());
  // The cached sound was loaded under the old engine, and nothing of it is carried over into the
  // new one.
  EXPECT_EQ(Manager().GetEngine()->LiveBufferCount(), 0u);
}

}  // namespace
