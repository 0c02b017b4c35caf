#include "game/scene/ResultScene.h"

#include "app/App.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/MenuDrawing.h"

ResultScene::ResultScene(const std::string& backgroundPath) {
  TextureCache& cache = TextureCache::GetInstance();
  backgroundTexture_ = cache.GetTexture(backgroundPath);
  buttonTexture_ = cache.GetTexture(data_layout::kTitleButtonImage.c_str());
  cursorCentre_ = {640, 360};
  platform::SetCursorClientPos(App::GetInstance().GetWindowHandle(), cursorCentre_.x, cursorCentre_.y);
}

void ResultScene::Update() {
  const platform::CursorPoint cursor = platform::GetCursorClientPos(App::GetInstance().GetWindowHandle());
  button_.Update(*this, cursor.x, cursor.y);
}

void ResultScene::Draw() {
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.Begin(false, true);
  DrawMenuImage(backgroundTexture_, Matrix::Identity, 1280, 720);
  button_.Draw(buttonTexture_);
  sprite.End();
}
