// Audio tests run on a real engine over OpenAL Soft's null device (ctest and
// the test main select it), with wave files written to a fresh folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/WaveBytes.h"
#include "framework/audio/FwAudioManager.h"

namespace audiotest {

class AudioPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FwAudioManager::GetInstance().Init());
  }
  void TearDown() override {
    FwAudioManager::GetInstance().Release();
  }

  // Writes a tone into the test's folder and returns its path.
  std::string Tone(const std::string& name, double seconds, double peak = 0.5) {
    std::string path = folder_ / name;
    EXPECT_TRUE(WriteFile(path, MakeTone(seconds, 440.0, peak)));
    return path;
  }
  std::string PathOf(const std::string& name) const { return folder_ / name; }

  // Runs the frame update until the condition holds; false after the timeout.
  static bool UpdateUntil(const std::function<bool()>& done, double seconds = 5.0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      FwAudioManager::GetInstance().Update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  testfiles::TempFolder folder_{"tolvaren-audio"};
};

}  // namespace audiotest
