// A machine without a sound device: the game still starts, loads its sounds
// and runs; nothing is heard. OpenAL chooses its driver once per process, so
// the check runs in a fresh child process (a "threadsafe" death test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/WaveBytes.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/audio/FwSoundEffect.h"
#include "framework/audio/FwSoundInstance.h"
#include "framework/resource/SoundCache.h"
#include "platform/audio/AudioEngine.h"

namespace {

// Ends the child process with code 1, which the test below sees as a failure; the message on
// stderr tells which step went wrong.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

TEST(SilentEngine, GameRunsWithoutASoundDevice) {
  // In this style the child starts the test program anew instead of going on from a copy of this
  // process, so a driver already chosen by an earlier test does not carry over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child passes only by reaching exit(0) at the end; the empty pattern puts no demand on its
  // stderr. The driver variable has to be set before Init, and the process id in the tone's name
  // keeps parallel runs off each other's file. The instance is created after the failed load of
  // the missing file, so that failure must not keep the sound from giving one.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        std::string tone = (std::filesystem::temp_directory_path() /
                            ("tolvaren-silent-" + std::to_string(getpid()) + ".wav")).string();
        if (!audiotest::WriteFile(tone, audiotest::MakeTone(0.2, 440.0, 0.5))) Fail("cannot write the tone");
        FwAudioManager& manager = FwAudioManager::GetInstance();
        if (!manager.Init()) Fail("Init failed without a device");
        if (!manager.GetEngine() || !manager.GetEngine()->IsSilent()) Fail("the engine is not silent");

        auto music = std::make_shared<FwSoundEffect>();
        if (!music->Load(tone)) Fail("a valid file did not load on the silent engine");
        if (music->Load(tone + ".missing")) Fail("a missing file loaded");
        std::shared_ptr<FwSoundInstance> voice = music->CreateInstance(false);
        if (!voice || voice->HasVoice()) Fail("expected an instance without a voice");
        voice->Play(true, true);
        voice->SetVolume(0.1f);
        if (voice->IsPlaying()) Fail("a silent voice claims to play");
        SoundCache::GetInstance().PlaySound(tone, 1.0f, false);
        SoundCache::GetInstance().PlaySound3D(tone, {10, 0, 0}, 1.0f, false, 50.0f);
        manager.Update();
        if (manager.GetPlayingCount() != 0) Fail("silent voices stay in the playing list");
        manager.Release();
        std::filesystem::remove(tone);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
