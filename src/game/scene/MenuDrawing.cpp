/*
 * Draws one image through the shared sprite shader.
 */
#include "game/scene/MenuDrawing.h"

#include "framework/shader/FwShaderManager.h"

void DrawMenuImage(const FwTexture* texture, const Matrix& transform, int width, int height) {
  static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr float kCentre[2] = {0.5f, 0.5f};
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  // Written before DrawTex, since the quad itself goes at 0, 0 and gets its place and scale from
  // this transform.
  sprite.SpriteData().g_mTransform = transform;
  const int32_t source[4] = {0, 0, width, height};
  sprite.DrawTex(texture, 0, 0, width, height, source, kWhite, kCentre);
}
