// Pins three whole frames to the byte: the title at rest, the title under the
// closing transition, and lit models drawn with depth. The renderer's speed
// work (where the picture is drawn, which blend and filter states a draw
// gets) must never change a pixel, and these catch any that does.
//
// ctest runs them offscreen, where the picture goes to an offscreen target.
// Run them in a real window too (SDL_VIDEODRIVER=x11 with a DISPLAY, Xvfb
// will do), where it is drawn into the window's own framebuffer: the hashes
// must be the same. Set TOLVAREN_FRAME_DUMP to a folder to write each
// read-back there as raw RGBA rows (1280 x 720, top row first), for
// comparing two builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/audio/FwAudioManager.h"
#include "framework/resource/ModelCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/SceneManager.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "support/ShaderDeviceFixture.h"

namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

class FramePixels : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FwAudioManager::GetInstance().Init());
  }

  void TearDown() override {
    manager_.Release();
    FwAudioManager::GetInstance().Release();
    ShaderDeviceFixture::TearDown();
  }

  void ExpectFrame(const char* name, uint64_t expected) {
    const std::vector<uint8_t> pixels = ReadBackBuffer();
    ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight * 4);
    if (const char* folder = std::getenv("TOLVAREN_FRAME_DUMP")) {
      const std::string path = std::string(folder) + "/" + name + ".rgba";
      if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(pixels.data(), 1, pixels.size(), file);
        std::fclose(file);
      }
    }
    char actual[32];
    std::snprintf(actual, sizeof actual, "0x%016llx", static_cast<unsigned long long>(Fnv1a(pixels)));
    EXPECT_EQ(Fnv1a(pixels), expected) << name << " frame hashes to " << actual;
  }

  // The title with the cursor resting at (200, 200), away from the button.
  void RunTitle(int frames) {
    platform::InjectCursorPos(200, 200);
    platform::InjectKeyState(platform::kVkLButton, false);
    manager_.Init(platform::ClientCursor());
    for (int frame = 0; frame < frames; ++frame) manager_.Update();
  }

  SceneManager manager_;
};

TEST_F(FramePixels, TitleAtRest) {
  RunTitle(30);
  ExpectFrame("title", 0x5dd330344191df69ull);
}

// Twelve frames into the closing: the transition image half over the title,
// the cursor on the button.
TEST_F(FramePixels, TitleUnderTheClosingTransition) {
  RunTitle(10);
  platform::InjectCursorPos(600, 600);
  platform::InjectKeyState(platform::kVkLButton, true);
  for (int frame = 0; frame < 12; ++frame) manager_.Update();
  ASSERT_TRUE(manager_.IsClosing());
  ExpectFrame("transition", 0xb15805cc8ee3e65cull);
}

// The guitar across the front of the player's body: depth decides which one
// each pixel shows, and the lights shade both.
TEST_F(FramePixels, ModelsDrawnWithDepth) {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  const Vector3 eye(6.0f, 8.0f, 14.0f), focus(0.0f, 5.0f, 0.0f);
  // Every constant from its default up, whatever an earlier test left.
  cbCamera& camera = shaders.CameraData();
  camera = cbCamera{};
  camera.g_mV = Matrix::CreateLookAtLH(eye, focus, {0, 1, 0});
  camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, float(kWidth) / float(kHeight), 0.5f, 200.0f);
  camera.g_CamPos = eye;
  shaders.UploadCamera();
  cbLight& light = shaders.LightData();
  light = cbLight{};
  light.g_AmbientLight = {0.7f, 0.7f, 0.7f};
  light.g_DL_Dir = Vector3(1.0f, -1.0f, 0.0f).Normalized();
  light.g_DL_Color = {3.0f, 3.0f, 3.0f};
  shaders.UploadLight();

  ClearBackBuffer(0.3f, 0.3f, 0.3f, 1.0f);
  ClearDepth(1.0f);
  FwStandardShader& shader = shaders.GetStandardShader();
  shader.ObjectConstants.Data() = cbObject{};
  shader.SetToDevice();
  const float neutral[4] = {0, 0, 0, 1};
  shader.World = Matrix::Identity;
  shader.DrawModel(ModelCache::GetInstance().GetModel("Data/ModelTextureData/player/playerBody/playerBody.gltf"),
                   neutral, nullptr);
  shader.World = Matrix::CreateRotationZ(0.7853982f) * Matrix::CreateTranslation(0.0f, 5.0f, -0.5f);
  shader.DrawModel(ModelCache::GetInstance().GetModel("Data/ModelTextureData/guitar/guitar.gltf"), neutral,
                   nullptr);
  ExpectFrame("models", 0x8b292c86671210a3ull);
}

}  // namespace
