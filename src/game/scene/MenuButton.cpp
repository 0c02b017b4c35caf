/*
 * Turns the cursor position into the scene's ready flag and the button's own hover state, which
 * Draw reads for its size.
 */
#include "game/scene/MenuButton.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "game/scene/MenuDrawing.h"
#include "game/scene/SceneBase.h"

bool MenuButton::Contains(int clientX, int clientY) {
  return clientX >= kLeft && clientX <= kRight && clientY >= kTop && clientY <= kBottom;
}

void MenuButton::Update(SceneBase& scene, int clientX, int clientY) {
  if (!Contains(clientX, clientY)) {
    buttonScale_ = 1.0f;
    hoverSoundPlayed_ = false;
    scene.SetReadyToLeave(false);
    return;
  }
  buttonScale_ = 1.2f;
  scene.SetReadyToLeave(true);
  if (!hoverSoundPlayed_) {
    SoundCache::GetInstance().PlaySound(data_layout::kMenuButtonSound.c_str(), 0.5f, false);
    hoverSoundPlayed_ = true;
  }
}

void MenuButton::Draw(const FwTexture* texture) const {
  // Scaling comes before the move, so the button grows about its own centre; the other way round,
  // 1.2 would push it from -250 to -300.
  const Matrix transform =
      Matrix::CreateScale(buttonScale_, buttonScale_, 1.0f) * Matrix::CreateTranslation(0.0f, -250.0f, 0.0f);
  DrawMenuImage(texture, transform, kImageWidth, kImageHeight);
}
