// One offscreen picture per key pose of the posed player, with the guitar and
// the pick placed as the player places them, written (the middle of the
// frame, where the character stands) to TestOutput/anim/pose-<id>.png in the
// run folder, and all of them side by side in TestOutput/anim/poses.png, for a
// person to look at.
// The test itself only asks that each picture shows the character, whole and
// inside the frame.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/player/PlayerKeyPoses.h"
#include "support/ChangedPixels.h"
#include "support/ShaderDeviceFixture.h"

namespace {

const char* const kPartModels[] = {
    data_layout::kPlayerBodyModel.c_str(),     data_layout::kPlayerArmRightModel.c_str(),
    data_layout::kPlayerArmLeftModel.c_str(),  data_layout::kPlayerRightLegModel.c_str(),
    data_layout::kPlayerLeftLegModel.c_str(),
};
const char* const kGuitarModel = data_layout::kGuitarModel;
const char* const kPickModel = data_layout::kPickModel;

// 1000 and 1001 are 10 and 11 with the guitar in the hand.
const int kPoseIds[] = {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,   12,  13,
                        100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 1000, 1001};

// What the player adds after each part's pose, the fixed offsets of the two
// props, and the guitar's place on the back.
const Vector3 kPivots[] = {{0, 0, 0}, {0, 6.3f, 0}, {0, 6.3f, 0}, {0, 3.5f, 0}, {0, 3.5f, 0}};
const Matrix kPickOffset = Matrix::CreateTranslation(1.4f, -2.3f, 0);
const Matrix kGuitarOffset = Matrix::CreateTranslation(-1.3f, -2.6f, 0.3f);
const Matrix kBackPose = Matrix::CreateRotationY(-1.5707964f) * Matrix::CreateRotationZ(2.3561945f) *
                         Matrix::CreateTranslation(0, 9, -1.5f);

constexpr std::array<float, 3> kBackground = {0.25f, 0.30f, 0.36f};

class PlayerPoseRender : public ShaderDeviceFixture {
 protected:
  // A three-quarter view from the front right, far enough for a raised
  // guitar and a lying body, lit from above front.
  static void SetCameraAndLight() {
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    const Vector3 focus(0, 5.5f, 1.0f);
    const Vector3 eye = focus + Vector3(0.55f, 0.3f, 0.78f).Normalized() * 24.0f;
    cbCamera& camera = shaders.CameraData();
    camera.g_mV = Matrix::CreateLookAtLH(eye, focus, {0, 1, 0});
    camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, float(kWidth) / float(kHeight), 0.5f, 200.0f);
    camera.g_CamPos = eye;
    shaders.UploadCamera();
    cbLight& light = shaders.LightData();
    light.g_AmbientLight = {0.45f, 0.45f, 0.48f};
    light.g_DL_Dir = Vector3(-0.3f, -1.0f, -0.5f).Normalized();
    light.g_DL_Color = {0.9f, 0.9f, 0.85f};
    shaders.UploadLight();
  }

  static void Draw(const char* path, const Matrix& world) {
    FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
    shader.World = world;
    const float neutral[4] = {0, 0, 0, 1};
    shader.DrawModel(ModelCache::GetInstance().GetModel(path), neutral, nullptr);
  }

  // The player at the origin facing +z, posed as the key pose says; the
  // guitar in the left hand for the attack and solo poses, else on the back.
  void DrawPosedPlayer(int poseId) {
    std::unique_ptr<PlayerKeyFrame> pose(CreatePlayerKeyFrame(poseId));
    ASSERT_TRUE(pose);
    ClearBackBuffer(kBackground[0], kBackground[1], kBackground[2], 1.0f);
    ClearDepth(1.0f);
    FwShaderManager::GetInstance().GetStandardShader().SetToDevice();
    Matrix partWorld[PlayerKeyFrame::kPartCount];
    for (int part = 0; part < PlayerKeyFrame::kPartCount; ++part) {
      partWorld[part] = pose->GetBodyParts()[part] * Matrix::CreateTranslation(kPivots[part]);
      Draw(kPartModels[part], partWorld[part]);
    }
    const Matrix& pick = *pose->GetPickPose();
    const bool inHand = poseId >= 99;
    if (pick != Matrix::Identity) Draw(kPickModel, pick * kPickOffset * (inHand ? partWorld[1] : Matrix::Identity));
    Draw(kGuitarModel, inHand ? *pose->GetGuitarPose() * kGuitarOffset * partWorld[2]
                              : kBackPose * kGuitarOffset * partWorld[0]);
  }
};

bool IsBackground(const uint8_t* p) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(p[c]) - int(kBackground[c] * 255.0f + 0.5f)) > 3) return false;
  return true;
}

// All poses side by side, each picture's middle at half size, for a quick look.
class ContactSheet {
 public:
  static constexpr int kColumns = 7, kRows = 4;
  static constexpr int kCropX = 320, kCropY = 90, kCropWidth = 640, kCropHeight = 540;
  static constexpr int kTileWidth = kCropWidth / 2, kTileHeight = kCropHeight / 2;

  ContactSheet() : rgba_(size_t(kColumns * kTileWidth) * kRows * kTileHeight * 4, 255) {
    for (size_t at = 0; at < rgba_.size(); at += 4)
      for (int c = 0; c < 3; ++c) rgba_[at + c] = uint8_t(kBackground[c] * 255.0f + 0.5f);
  }

  // The middle of a picture, where the character stands.
  static std::vector<uint8_t> Crop(const std::vector<uint8_t>& picture, int pictureWidth) {
    std::vector<uint8_t> middle;
    for (int y = kCropY; y < kCropY + kCropHeight; ++y) {
      const auto row = picture.begin() + (ptrdiff_t(y) * pictureWidth + kCropX) * 4;
      middle.insert(middle.end(), row, row + kCropWidth * 4);
    }
    return middle;
  }

  void Place(int index, const std::vector<uint8_t>& picture, int pictureWidth) {
    const int column = index % kColumns, row = index / kColumns;
    for (int y = 0; y < kTileHeight; ++y)
      for (int x = 0; x < kTileWidth; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;  // a 2 x 2 average
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
              sum += picture[(size_t(kCropY + 2 * y + dy) * pictureWidth + kCropX + 2 * x + dx) * 4 + c];
          const size_t at = (size_t(row * kTileHeight + y) * kColumns * kTileWidth + column * kTileWidth + x) * 4;
          rgba_[at + c] = uint8_t(sum / 4);
        }
  }
  bool Write(const std::string& path) const {
    return stbi_write_png(path.c_str(), kColumns * kTileWidth, kRows * kTileHeight, 4, rgba_.data(),
                          kColumns * kTileWidth * 4) != 0;
  }

 private:
  std::vector<uint8_t> rgba_;
};

TEST_F(PlayerPoseRender, EveryKeyPoseShowsTheWholeCharacterInTheFrame) {
  for (const char* path : kPartModels) ASSERT_FALSE(ModelCache::GetInstance().GetModel(path)->Nodes.empty()) << path;
  ASSERT_FALSE(ModelCache::GetInstance().GetModel(kGuitarModel)->Nodes.empty());
  ASSERT_FALSE(ModelCache::GetInstance().GetModel(kPickModel)->Nodes.empty());
  SetCameraAndLight();
  std::filesystem::create_directories("TestOutput/anim");
  ContactSheet sheet;
  int index = 0;
  for (int id : kPoseIds) {
    DrawPosedPlayer(id);
    std::vector<uint8_t> rgba = ReadBackBuffer();
    sheet.Place(index++, rgba, kWidth);
    const std::string file = "TestOutput/anim/pose-" + std::to_string(id) + ".png";
    const std::vector<uint8_t> middle = ContactSheet::Crop(rgba, kWidth);
    EXPECT_NE(stbi_write_png(file.c_str(), ContactSheet::kCropWidth, ContactSheet::kCropHeight, 4, middle.data(),
                             ContactSheet::kCropWidth * 4),
              0)
        << file;

    const testpixels::Box c =
        testpixels::BoxOf(rgba, kWidth, kHeight, [](const uint8_t* p) { return !IsBackground(p); });
    constexpr int kMargin = 4;
    EXPECT_GT(c.pixels, 8000) << "pose " << id << ": too little of the character is visible";
    EXPECT_GT(c.left, kMargin) << "pose " << id;
    EXPECT_GT(c.top, kMargin) << "pose " << id;
    EXPECT_LT(c.right, kWidth - 1 - kMargin) << "pose " << id;
    EXPECT_LT(c.bottom, kHeight - 1 - kMargin) << "pose " << id;
  }
  EXPECT_TRUE(sheet.Write("TestOutput/anim/poses.png"));
}

}  // namespace
