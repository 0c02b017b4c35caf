// The player on the shipped stage on a real offscreen device: standing with
// the guitar on its back, walking, and winding up a swing with the guitar in
// its hands. Each picture (and one with the score and HUD over it) goes to
// TestOutput/player/ in the run folder for a person to look at; the test asks
// that the character and the guitar are drawn and lie inside the frame.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/shader/FwShaderManager.h"
#include "game/instrument/Instrument.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/stage/Stage1.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/ChangedPixels.h"
#include "support/ShaderDeviceFixture.h"

namespace {

using testpixels::Box;

class PlayerRender : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories("TestOutput/player");
    platform::GameSrand(3);
    stage_ = std::make_unique<Stage1>();
    player_ = std::make_unique<Player>(stage_.get());
    player_->SetPosition(*stage_->GetStartPosition());
    player_->Turn(25);
  }
  void TearDown() override {
    player_.reset();
    stage_.reset();
    ShaderDeviceFixture::TearDown();
  }

  void Frames(int count, std::initializer_list<int> held = {}) {
    for (int key : {platform::kVkW, platform::kVkLButton})
      platform::InjectKeyState(key, std::find(held.begin(), held.end(), key) != held.end());
    for (int i = 0; i < count; ++i) player_->Update(0.0f);
  }

  // A view from behind and to the right of the player, a little above.
  void Aim() {
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    const Vector3 at = player_->GetPosition();
    const Vector3 focus = at + Vector3(0, 6.0f, 0);
    const Vector3 eye = focus + Vector3(0.55f, 0.35f, -0.76f).Normalized() * 30.0f;
    cbCamera& camera = shaders.CameraData();
    camera.g_mV = Matrix::CreateLookAtLH(eye, focus, {0, 1, 0});
    camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, float(kWidth) / float(kHeight), 0.5f, 2000.0f);
    camera.g_CamPos = eye;
    shaders.UploadCamera();
    cbLight& light = shaders.LightData();
    light.g_AmbientLight = {0.45f, 0.45f, 0.48f};
    light.g_DL_Dir = Vector3(-0.3f, -1.0f, -0.5f).Normalized();
    light.g_DL_Color = {0.9f, 0.9f, 0.85f};
    shaders.UploadLight();
    eye_ = eye;
  }

  std::vector<uint8_t> Picture(const std::function<void()>& drawOnStage) {
    ClearBackBuffer(0.35f, 0.42f, 0.55f, 1.0f);
    ClearDepth(1.0f);
    stage_->Draw();
    drawOnStage();
    return ReadBackBuffer();
  }

  // Pictures the player as it stands now; returns the boxes of the whole
  // character (with the guitar) and of the guitar alone.
  void Shoot(const std::string& name, Box& character, Box& guitar) {
    Aim();
    const std::vector<uint8_t> empty = Picture([] {});
    const std::vector<uint8_t> withPlayer = Picture([&] { player_->Draw3D(); });
    const std::vector<uint8_t> guitarOnly = Picture([&] {
      FwShaderManager::GetInstance().GetStandardShader().SetToDevice();
      player_->GetInstrument()->Draw();
    });
    character = testpixels::ChangedBox(empty, withPlayer, kWidth, 6);
    guitar = testpixels::ChangedBox(empty, guitarOnly, kWidth, 6);
    EXPECT_TRUE(stbi_write_png(("TestOutput/player/" + name + ".png").c_str(), kWidth, kHeight, 4, withPlayer.data(),
                               kWidth * 4));
  }

  void ExpectInFrame(const std::string& name) {
    Box character, guitar;
    Shoot(name, character, guitar);
    EXPECT_GT(character.pixels, 3000) << name;
    EXPECT_GT(guitar.pixels, 150) << name;
    for (const Box& b : {character, guitar}) {
      EXPECT_GT(b.left, 0) << name;
      EXPECT_GT(b.top, 0) << name;
      EXPECT_LT(b.right, kWidth - 1) << name;
      EXPECT_LT(b.bottom, kHeight - 1) << name;
    }
  }

  std::unique_ptr<Stage1> stage_;
  std::unique_ptr<Player> player_;
  Vector3 eye_;
};

TEST_F(PlayerRender, StandingWalkingAndWindingUpASwing) {
  Frames(30);
  ExpectInFrame("standing");
  EXPECT_FALSE(player_->IsRhythmActive());

  Frames(27, {platform::kVkW});
  ExpectInFrame("walking");

  Frames(30);
  Frames(1, {platform::kVkLButton});
  for (int i = 0; i < 400 && !(player_->GetAnimator()->GetPoseId() > 99 && player_->GetTimeScale() < 1.0f); ++i)
    Frames(1);
  ASSERT_GT(player_->GetAnimator()->GetPoseId(), 99);
  Frames(12);
  ExpectInFrame("winding-up");

  ClearBackBuffer(0.35f, 0.42f, 0.55f, 1.0f);
  ClearDepth(1.0f);
  stage_->Draw();
  player_->Draw3D();
  stage_->DrawEffects(&eye_);
  player_->Draw2D();
  const std::vector<uint8_t> battle = ReadBackBuffer();
  EXPECT_TRUE(stbi_write_png("TestOutput/player/winding-up-with-score-and-hud.png", kWidth, kHeight, 4, battle.data(),
                             kWidth * 4));
}

}  // namespace
