/*
 * Runs the screen after a battle: the cursor goes to the button each update, and the button
 * answers through this scene's ready flag, which the scene manager polls.
 */
#include "game/scene/ResultScene.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/MenuDrawing.h"

ResultScene::ResultScene(const std::string& backgroundPath) {
  TextureCache& cache = TextureCache::GetInstance();
  backgroundTexture_ = cache.GetTexture(backgroundPath);
  buttonTexture_ = cache.GetTexture(data_layout::kTitleButtonImage.c_str());
  cursorCentre_ = platform::kClientCentre;
}

// Done here and not in the constructor, because the manager hands over the cursor only after
// construction.
void ResultScene::Init() { GetCursor().Warp(cursorCentre_); }

void ResultScene::Update() {
  const platform::CursorPoint cursor = GetCursor().Get();
  button_.Update(*this, cursor.x, cursor.y);
}

void ResultScene::Draw() {
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.Begin(false, true);
  DrawMenuImage(backgroundTexture_, Matrix::Identity, 1280, 720);
  button_.Draw(buttonTexture_);
  sprite.End();
}
