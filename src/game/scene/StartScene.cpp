/*
 * Runs the title screen: each update moves the logo one step, then passes the cursor to the
 * button, which sets the ready flag the scene manager polls.
 */
#include "game/scene/StartScene.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/MenuDrawing.h"

StartScene::StartScene() {
  TextureCache& cache = TextureCache::GetInstance();
  backgroundTexture_ = cache.GetTexture(data_layout::kStartBackgroundImage.c_str());
  logoTexture_ = cache.GetTexture(data_layout::kLogoImage.c_str());
  buttonTexture_ = cache.GetTexture(data_layout::kStartButtonImage.c_str());
  cursorCentre_ = platform::kClientCentre;
}

void StartScene::Init() { GetCursor().Warp(cursorCentre_); }

void StartScene::Update() {
  UpdateLogo();
  const platform::CursorPoint cursor = GetCursor().Get();
  button_.Update(*this, cursor.x, cursor.y);
}

void StartScene::UpdateLogo() {
  logoOffset_ += static_cast<float>(logoDirection_) * 0.2f;
  // The step back is as long as the one that crossed the bound, so it returns inside and does not
  // turn again at once; 0 to 20 takes about 100 updates.
  if (logoOffset_ > 20.0f || logoOffset_ < 0.0f) logoDirection_ = -logoDirection_;
}

void StartScene::Draw() {
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.Begin(false, true);
  DrawMenuImage(backgroundTexture_, Matrix::Identity, 1280, 720);
  // The logo's centre moves between about 80 and 100 above the screen centre.
  DrawMenuImage(logoTexture_, Matrix::CreateTranslation(0.0f, logoOffset_ + 80.0f, 0.0f), 970, 530);
  button_.Draw(buttonTexture_);
  sprite.End();
}
