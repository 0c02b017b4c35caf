// Helpers for the animation tests: a scratch working folder with its own
// Data tree (the animation classes read their files relative to the working
// folder), and writers of the little-endian records.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "platform/math/MathTypes.h"
#include "support/TestFiles.h"

namespace animtest {

inline std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<uint8_t> bytes;
  for (float v : values) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(bits >> (8 * i)));
  }
  return bytes;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  testfiles::WriteFileBytes(path, bytes);
}

inline void WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Runs each test in a fresh folder, optionally seeded with a copy of the
// shipped animation data, and goes back to the previous working folder after.
class ScratchData : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
  }
  void TearDown() override {
    std::filesystem::current_path(shipped_);
  }

  // Copies the shipped step, attack and pose records into the scratch folder;
  // files already written there are kept.
  void CopyShippedAnimationData() {
    const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing;
    std::filesystem::create_directories(folder_.Path() / "Data");
    for (const char* tree : {"Data/ValueData", "Data/ValueData.Dat", "Data/ValueData.dat"}) {
      std::filesystem::copy(shipped_ / tree, folder_.Path() / tree, options);
    }
  }

  std::filesystem::path shipped_;
  testfiles::TempFolder folder_{"tolvaren-anim"};
};

// The files of a step and of an attack entry, with the records' fields.
inline void WriteStep(const std::string& name, const std::string& poseIdText, float rate, float interruptible,
                      float moveScale = 1.0f, Vector3 move = {}) {
  WriteText(data_layout::kPoseIdFolder + name + data_layout::kRecordExtension, poseIdText);
  WriteFile(data_layout::kStepRecordFolder + name + data_layout::kRecordExtension,
            FloatBytes({rate, interruptible, moveScale, move.x, move.y, move.z}));
}

inline void WriteAttack(const std::string& name, float ringDelay, float reach, float halfAngle, float damage,
                        Vector3 knock = {}) {
  WriteFile(data_layout::kAttackRecordFolder + name + data_layout::kRecordExtension,
            FloatBytes({ringDelay, reach, halfAngle, damage, knock.x, knock.y, knock.z}));
}

inline std::string KeyPosePath(const std::string& name) {
  return data_layout::kKeyPoseFolder + name + data_layout::kRecordExtension;
}

}  // namespace animtest
