/*
 * Sets up the battle, steps it once per Update and draws the result. Update moves the player
 * first, then the enemies, effects, sky and stage, and only then runs the hit tests, which change
 * the combo and may start slow motion. UpdateSlowMotion and UpdateComboPop follow and turn those
 * changes into time scales, sounds and the counter's animation values. The draw methods read that
 * state; the camera, however, is moved in BeginDraw. Init must have run before any of this, since
 * the members are used without null tests.
 */
#include "game/scene/BattleScene.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/FwDirect3D.h"
#include "framework/math/Angles.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/battle/Tyarumera.h"
#include "game/camera/Camera.h"
#include "game/effect/EffectManager.h"
#include "game/player/Player.h"
#include "game/stage/BlobShadow.h"
#include "game/stage/Sky.h"
#include "game/stage/Stage1.h"

namespace {

namespace layout = data_layout;

// One step drives both the pop's clock and the fade, so changing it changes the speed of both: 1 /
// 0.05 gives 20 frames.
constexpr float kComboStep = 0.05f;
constexpr float kComboRise = 50.0f;
constexpr float kUnitsX = -490.0f;
constexpr float kTensX = -590.0f;
constexpr float kWordX = -380.0f;
constexpr float kWordY = -34.0f;

// The word's baseline meets the digits' on screen: both images are drawn
// centred, the digits at height 0 and the word at kWordY.
static_assert(-static_cast<int>(kWordY) - layout::kComboWordHeight / 2 + layout::kComboWordBaseline ==
              -layout::kComboDigitSize / 2 + layout::kComboDigitBaseline);

}  // namespace

// Defined here and not in the header, because the unique_ptr members point to types that the
// header only forward-declares; creating and destroying them needs the complete types.
BattleScene::BattleScene() = default;

BattleScene::~BattleScene() {
  SetCursorVisible(true);
  DeleteBattle();
}

void BattleScene::Init() {
  SetUpLights();
  SetReadyToLeave(false);
  // The order matters from here on: the player is given the stage, the animator is borrowed from
  // the player, and the effect manager keeps company with the player and the enemy list through
  // raw pointers.
  stage = std::make_unique<Stage1>();
  camera = std::make_unique<Camera>(GetCursor());
  player = std::make_unique<Player>(stage.get());
  animator = player->GetAnimator();
  effectManager = std::make_unique<EffectManager>(this, player.get(), &enemyList);
  sky = std::make_unique<Sky>();
  quest = std::make_unique<Tyarumera>();
  quest->LoadWave();
  blobShadow = std::make_unique<BlobShadow>();
  player->SetPosition(*stage->GetStartPosition());

  FwDirect3D& d3d = FwDirect3D::GetInstance();
  shadowDepthState = d3d.CreateDepthStencilState(true, false);
  depthWriteState = d3d.CreateDepthStencilState(true, true);

  SetCursorVisible(false);
  LoadTextures();
}

void BattleScene::SetUpLights() {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  cbLight& light = shaders.LightData();
  light.g_DL_Dir = Vector3(1.0f, -1.0f, 0.0f).Normalized();
  light.g_DL_Color = {3.0f, 3.0f, 3.0f};
  light.g_AmbientLight = {0.7f, 0.7f, 0.7f};
  shaders.UploadLight();
}

// The texture pointers are borrowed from the cache, so DeleteBattle does not free them. Each
// digit's image sits at its own index, which SetComboDigits relies on.
void BattleScene::LoadTextures() {
  TextureCache& textures = TextureCache::GetInstance();
  stageClearTexture = textures.GetTexture(layout::kStageClearImage.c_str());
  gameOverTexture = textures.GetTexture(layout::kGameOverImage.c_str());
  for (int32_t d = 0; d < 10; ++d) digitTextures[d] = textures.GetTexture(layout::kComboDigitImages[d]);
  comboTexture = textures.GetTexture(layout::kComboWordImage.c_str());
}

void BattleScene::Release() { DeleteBattle(); }

// May run twice, from Release and again from the destructor: every reset leaves its member empty,
// and the two explicit Release calls are guarded by null tests. The player goes before the stage
// it was given, and the animator pointer is cleared because its owner is gone.
void BattleScene::DeleteBattle() {
  camera.reset();
  if (player) player->Release();
  player.reset();
  animator = nullptr;
  quest.reset();
  enemyList.clear();
  stage.reset();
  if (blobShadow) blobShadow->Release();
  blobShadow.reset();
  effectManager.reset();
  sky.reset();
  spawnedHp.clear();
  defeatList.clear();
  shadowDepthState.Reset();
  depthWriteState.Reset();
}

// ---- The frame ----

void BattleScene::Update() {
  UpdateListener();
  // Both flags start each frame false, so they have to be raised anew; stopperBroken must be
  // raised before stage->Update reads it.
  stopperPassed = false;
  stopperBroken = false;
  UpdateEnd();
  UpdateStopper();
  player->Update(camera->GetYaw());
  // The solo and the camera spin are coupled both ways: the player's solo starts the spin, and the
  // end of the spin goes back to the player. This frame's player->Update has already run, so it
  // can use the answer only from the next frame.
  camera->SetSpin(player->IsSoloPlaying());
  player->SetSoloRunning(camera->IsSpinFinished());
  UpdateEnemies();
  UpdateWave();
  effectManager->Update(enemyList);
  sky->Update(player->GetPosition());
  stage->Update(stopperBroken);
  player->SetStagePoint(stage->GetStopperPosition());
  HitTestPlayerAttack();
  HitTestEnemyAttacks();
  UpdateSlowMotion();
  UpdateComboPop();
  if (player->GetJudgement() == kMissJudgement && !player->IsSoloPlaying()) combo = 0;
}

Vector3 BattleScene::ListenerFront(const Vector3& playerPosition) {
  const float theta = YawAngle(playerPosition) * kDegreesToRadians;
  return {std::sin(theta), 0.0f, std::cos(theta)};
}

void BattleScene::UpdateListener() {
  const Vector3 position = player->GetPosition();
  SoundCache::GetInstance().SetListener(position, ListenerFront(position), {0.0f, 1.0f, 0.0f});
}

void BattleScene::UpdateEnd() {
  // Tested before the countdown is lowered: 180 reaches -1 after 181 decrements, and the following
  // Update gets here. For a dead player the next test sets gameOver again at once.
  if (endCountdown < 0) {
    gameOver = false;
    clearShown = false;
    endCountdown = kEndCountdown;
    SetReadyToLeave(true);
  }
  if (player->GetHp() <= 0) {
    gameOver = true;
    cleared = false;
    camera->SetRiseView(true);
  }
  if (bossBeaten) {
    clearDelay += 1;
    if (clearDelay > kClearDelay) {
      clearDelay = 0;
      clearShown = true;
    }
  }
  if (clearShown || gameOver) endCountdown -= 1;
}

void BattleScene::UpdateEnemies() {
  // During slow motion the enemies keep the scale that UpdateSlowMotion gave them; copying the
  // player's here would undo it.
  if (!slowMotion) {
    enemyTimeScale = player->GetTimeScale();
    for (const auto& enemy : enemyList) enemy->SetTimeScale(enemyTimeScale);
  }
  const Matrix target = player->GetHp() < 0 ? Matrix::Identity : *player->GetBodyWorld();
  for (const auto& enemy : enemyList) {
    if (enemy->IsRemoved()) continue;
    enemy->Update(target);
    // These positions last only until HitTestPlayerAttack clears the list later in the same
    // Update, so readers have to run in between.
    if (enemy->GetDeathPhase() == 11) defeatList.push_back(enemy->GetPosition());
  }
}

void BattleScene::UpdateSlowMotion() {
  if (slowMotion) {
    for (const auto& enemy : enemyList) enemy->SetTimeScale(kSlowMotionTimeScale);
    slowFrames += 1;
    effectManager->StartSlowMotion();
    SoundCache& sounds = SoundCache::GetInstance();
    if (!slowSoundPlayed) {
      slowSoundPlayed = true;
      sounds.PlaySound(layout::kSlowMotionSound.c_str(), 2.0f, false);
    }
    if (slowFrames >= kSlowFinishFrame && !slowFinishPlayed) {
      slowFinishPlayed = true;
      sounds.PlaySound(layout::kSlowMotionFinishSound.c_str(), 1.5f, false);
    }
  }
  // The last slow frame still sets the reduced scale above; UpdateEnemies restores the normal one
  // in the next Update. Clearing the sound flags lets the next slow motion play both sounds again.
  if (slowFrames >= kSlowMotionFrames) {
    slowFrames = 0;
    slowMotion = false;
    slowSoundPlayed = false;
    slowFinishPlayed = false;
  }
}

void BattleScene::UpdateComboPop() {
  if (!comboPop) {
    if (shownCombo == combo) return;
    comboPop = true;
    comboPopTime = 1.0f;
  }
  comboPopTime -= kComboStep;
  if (comboPopTime < 0.0f) {
    comboPop = false;
    // Takes the combo as it is now, so a change during the pop is absorbed: going from 4 to 5 and
    // then to 6 before the end leaves 6 shown, with no second pop.
    shownCombo = combo;
  }
  // At a combo of 1 neither line applies and the alpha holds its value.
  if (combo >= 2) comboAlpha = std::min(comboAlpha + kComboStep, 1.0f);
  if (combo == 0) comboAlpha = std::max(comboAlpha - kComboStep, 0.0f);
}

// ---- Drawing ----

void BattleScene::BeginDraw() {
  ClearFrame();
  // The camera follows the player's position after Update, so the yaw handed to player->Update
  // dates from before this frame's movement.
  camera->Update(*player->GetBodyWorld());
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  shaders.CameraData().g_mP = ScenePerspective();
  shaders.UploadCamera();
}

void BattleScene::Draw() {
  FwStandardShader& standard = FwShaderManager::GetInstance().GetStandardShader();
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  standard.SetToDevice();
  // The land before the sky, so that the sky behind it is never shaded; the
  // picture is the one of the sky drawn first (see Stage::DrawLand).
  stage->DrawLand();
  standard.ObjectConstants.Data().g_LightEnable = 0;
  sky->Draw();
  standard.ObjectConstants.Data().g_LightEnable = 1;
  stage->DrawOverSky();

  context->OMSetDepthStencilState(shadowDepthState.Get(), 0);
  DrawShadows();
  context->OMSetDepthStencilState(depthWriteState.Get(), 0);

  effectManager->Draw();
  // Bound again so that the enemies and the player do not depend on the shader the effects used
  // last.
  standard.SetToDevice();
  for (const auto& enemy : enemyList) enemy->Draw();
  player->Draw3D();
  stage->DrawEffects(&camera->GetPosition());
  player->Draw2D();

  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.Begin(false, true);
  DrawEndImage();
  DrawCombo();
  sprite.End();
}

void BattleScene::DrawShadows() {
  Matrix under = *player->GetBodyWorld();
  // _42 is the matrix's vertical translation; zero lays the shadow at height 0 while keeping the
  // player's place and turn.
  under._42 = 0.0f;
  blobShadow->Draw(under, player->GetRadius());
  int32_t i = 0;
  for (const auto& enemy : enemyList) {
    if (enemy->GetHp() > 0) {
      const Vector3& p = enemy->GetPosition();
      // The small rising heights keep overlapping shadows apart.
      blobShadow->Draw(Matrix::CreateTranslation(p.x, static_cast<float>(i + 1) / 10.0f, p.z), enemy->GetRadius());
    }
    // Counts enemies without hit points too, so the shadows after them keep their heights: the
    // third in the list stays at 0.3 when the first dies.
    ++i;
  }
}

void BattleScene::DrawEndImage() {
  const Vector4 white{1.0f, 1.0f, 1.0f, 1.0f};
  if (clearShown)
    DrawSprite(stageClearTexture, Matrix::Identity, layout::kStageClearImageWidth, layout::kStageClearImageHeight,
               white);
  // Drawn second, so it covers the clear image if both are shown.
  if (gameOver)
    DrawSprite(gameOverTexture, Matrix::Identity, layout::kGameOverImageWidth, layout::kGameOverImageHeight, white);
}

void BattleScene::SetComboDigits(int32_t units, int32_t tens) {
  if (units >= 0 && units <= 9) unitsDigit = digitTextures[units];
  if (tens == 0) tensDigit = nullptr;
  if (tens >= 1 && tens <= 9) tensDigit = digitTextures[tens];
}

void BattleScene::DrawCombo() {
  const float p = comboPopTime;
  if (combo == 1) return;
  if (combo == 0) {
    if (shownCombo == 0) return;
    DrawComboCount(shownCombo, p, (1.0f - p) * kComboRise);
  } else if (!comboPop) {
    DrawComboCount(combo, 1.0f, 0.0f);
  } else {
    // Halfway, at p = 0.5, the old count has scale 0.5 and sits 25 up, the new one has scale 0.5
    // and sits 25 down.
    if (shownCombo != 0) DrawComboCount(shownCombo, p, (1.0f - p) * kComboRise);
    DrawComboCount(combo, 1.0f - p, -p * kComboRise);
  }
  DrawComboWord();
}

void BattleScene::DrawComboCount(int32_t count, float scale, float rise) {
  // For 37 this picks 7 and 3. The digit members are overwritten by every call, so each count is
  // drawn before the next is set.
  SetComboDigits(count % 10, count / 10);
  const Vector4 colour{1.0f, 1.0f, 1.0f, comboAlpha};
  const Matrix s = Matrix::CreateScale(scale);
  const int32_t size = layout::kComboDigitSize;
  // Scaling comes first in the product, so a digit shrinks about its own centre and its offset is
  // not scaled.
  DrawSprite(unitsDigit, s * Matrix::CreateTranslation(kUnitsX, rise, 0.0f), size, size, colour);
  if (tensDigit) DrawSprite(tensDigit, s * Matrix::CreateTranslation(kTensX, rise, 0.0f), size, size, colour);
}

void BattleScene::DrawComboWord() {
  DrawSprite(comboTexture, Matrix::CreateTranslation(kWordX, kWordY, 0.0f), layout::kComboWordWidth,
             layout::kComboWordHeight, {1.0f, 1.0f, 1.0f, comboAlpha});
}

void BattleScene::DrawSprite(const FwTexture* texture, const Matrix& transform, int32_t width, int32_t height,
                             const Vector4& colour) {
  if (spriteRecorder) {
    spriteRecorder(texture, transform, width, height, colour);
    return;
  }
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.SpriteData().g_mTransform = transform;
  // Width and height serve as both the source rectangle and the drawn size, and the half pivot
  // makes the transform place the image's centre.
  const int32_t source[4] = {0, 0, width, height};
  const float rgba[4] = {colour.x, colour.y, colour.z, colour.w};
  const float pivot[2] = {0.5f, 0.5f};
  sprite.DrawTex(texture, 0, 0, width, height, source, rgba, pivot);
}
