/*
 * Runs the game one frame at a time around a single current scene. UpdateScenes updates the scene,
 * lets the state blocks act on its flags, then steps the transition and the music; Draw paints the
 * scene with the overlays on top. A state block sets closing_ to start a closing, StepTransition
 * sets switchNow_ when it ends, and the next frame's block consumes that by replacing the scene.
 * Init must come first; after Release the scene pointer is null and Update does nothing more.
 */
#include "game/scene/SceneManager.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/BattleScene.h"
#include "game/scene/ClearScene.h"
#include "game/scene/FailureScene.h"
#include "game/scene/MenuDrawing.h"
#include "game/scene/StartScene.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {

const char* const kGameStartSound = data_layout::kGameStartSound.c_str();

// A missing music file gives a sound without a voice; the music then stays
// silent instead of failing.
std::shared_ptr<FwSoundInstance> LoadMusic(const char* path, std::shared_ptr<FwSoundEffect>& sound) {
  sound = std::make_shared<FwSoundEffect>();
  sound->Load(path);
  return sound->CreateInstance(false);
}

void StartLoopIfSilent(FwSoundInstance* music, float volume) {
  // Called every frame, so music already playing is left alone instead of being told to play again
  // each time.
  if (!music || music->IsPlaying()) return;
  music->SetVolume(volume);
  music->Play(true, true);
}

void Stop(FwSoundInstance* music) {
  if (music) music->Stop();
}

bool LeftButtonHeld() { return (platform::GetAsyncKeyState(platform::kVkLButton) & 0x8000) != 0; }

}  // namespace

SceneManager::~SceneManager() {
  // Only when Release never ran; otherwise the scene is gone already.
  delete scene_;
  scene_ = nullptr;
  titleMusicInstance_.reset();
  titleMusic_.reset();
  battleMusicInstance_.reset();
  battleMusic_.reset();
}

SceneBase* SceneManager::CreateScene(SceneState state) const {
  SceneBase* scene = MakeScene(state);
  // Before Init, because the menu scenes warp this cursor there.
  scene->SetCursor(cursor_);
  scene->Init();
  return scene;
}

SceneBase* SceneManager::MakeScene(SceneState state) const {
  if (factory_) return factory_(state);
  switch (state) {
    case SceneState::Battle: return new BattleScene();
    case SceneState::Clear: return new ClearScene();
    case SceneState::Failure: return new FailureScene();
    case SceneState::Title: break;
  }
  return new StartScene();
}

void SceneManager::Init(const platform::ClientCursor& cursor) {
  cursor_ = cursor;
  platform::GameSrand(platform::TimeGetTime());
  state_ = SceneState::Title;
  scene_ = CreateScene(state_);
  switchNow_ = false;

  TextureCache& textures = TextureCache::GetInstance();
  sceneChangeTexture_ = textures.GetTexture(data_layout::kSceneChangeImage.c_str());
  blackSceneTexture_ = textures.GetTexture(data_layout::kBlackSceneImage.c_str());
  closing_ = opening_ = false;
  transitionSize_ = 0.0f;
  blackFrames_ = 0;
  transitionSpeed_ = 0.0f;
  cursorVisible_ = true;

  platform::ShowCursor(false);
  cursorTexture_ = textures.GetTexture(data_layout::kCursorImage.c_str());
  cursorCentre_ = platform::kClientCentre;
  cursor_.Warp(cursorCentre_);

  battleMusicInstance_ = LoadMusic(data_layout::kBattleMusic.c_str(), battleMusic_);
  // StartLoopIfSilent replaces this with 0.05 when the battle starts the music.
  if (battleMusicInstance_) battleMusicInstance_->SetVolume(0.3f);
  titleMusicInstance_ = LoadMusic(data_layout::kTitleMusic.c_str(), titleMusic_);
}

void SceneManager::Update() {
  UpdateScenes();
  if (!scene_) return;
  scene_->BeginDraw();
  Draw();
}

void SceneManager::ReplaceScene(SceneState state) {
  // Cleared first: on a switch from title to battle the battle block runs next in the same frame,
  // and a flag still set would send it straight on to the clear or failure scene.
  switchNow_ = false;
  delete scene_;
  scene_ = nullptr;
  state_ = state;
  scene_ = CreateScene(state);
}

void SceneManager::LeaveMenuOnClick() {
  // The button is held for many frames; closing_ keeps the sound to one play and the closing to
  // one start.
  if (scene_->IsReadyToLeave() && LeftButtonHeld() && !closing_) {
    closing_ = true;
    SoundCache::GetInstance().PlaySound(kGameStartSound, 0.5f, false);
  }
}

void SceneManager::UpdateScenes() {
  if (!scene_) return;
  cursorVisible_ = scene_->IsCursorVisible();
  const platform::CursorPoint cursor = cursor_.Get();
  cursorX_ = cursor.x - platform::kClientCentre.x;
  cursorY_ = platform::kClientCentre.y - cursor.y;
  scene_->Update();

  // Each state's block sees the state the previous block left, so a switch
  // lets the new state's block run in the same frame.
  if (state_ == SceneState::Title) {
    if (switchNow_) ReplaceScene(SceneState::Battle);
    LeaveMenuOnClick();
  }
  if (state_ == SceneState::Battle) {
    // The result is read from the old scene before ReplaceScene deletes it.
    if (switchNow_) ReplaceScene(scene_->IsCleared() ? SceneState::Clear : SceneState::Failure);
    if (scene_->IsReadyToLeave()) closing_ = true;
  }
  if (state_ == SceneState::Clear || state_ == SceneState::Failure) {
    if (switchNow_) ReplaceScene(SceneState::Title);
    LeaveMenuOnClick();
  }

  // After the state blocks, so a closing requested this frame takes its first step before
  // DrawOverlays divides by the size.
  StepTransition();
  UpdateMusic();
}

void SceneManager::StepTransition() {
  if (closing_) {
    // From rest the size after n frames is 0.05 * n * (n + 1) / 2: 29.75 at 34, then 31.5 at 35,
    // which ends the closing.
    transitionSpeed_ += 0.05f;
    transitionSize_ += transitionSpeed_;
    if (transitionSize_ > 30.0f) {
      closing_ = false;
      opening_ = true;
      transitionSize_ = 30.0f;
      transitionSpeed_ = 2.5f;
      switchNow_ = true;
      // The countdown below runs in this same call, so the black picture is drawn on just one
      // frame, the last on which the old scene is current.
      blackFrames_ = 2;
    }
  }
  // Also on the frame the closing has just ended.
  if (opening_) {
    transitionSpeed_ -= 0.1f;
    transitionSize_ -= transitionSpeed_;
    if (transitionSize_ < 0.0f) {
      closing_ = opening_ = false;
      // The speed is not reset; about 0.1 is left over, so later closings start faster and take 33
      // frames instead of 35.
      transitionSize_ = 0.0f;
    }
  }
  if (blackFrames_ > 0) blackFrames_ -= 1;
}

void SceneManager::UpdateMusic() {
  switch (state_) {
    case SceneState::Title:
      Stop(battleMusicInstance_.get());
      StartLoopIfSilent(titleMusicInstance_.get(), 0.1f);
      break;
    case SceneState::Battle:
      Stop(titleMusicInstance_.get());
      StartLoopIfSilent(battleMusicInstance_.get(), 0.05f);
      break;
    case SceneState::Clear:
    case SceneState::Failure:
      // The battle music plays on until the title stops it.
      break;
  }
}

void SceneManager::Draw() {
  if (!scene_) return;
  scene_->Draw();
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.Begin(false, true);
  DrawOverlays();
  sprite.End();
}

void SceneManager::DrawOverlays() {
  if (cursorVisible_) {
    const Matrix atCursor =
        Matrix::CreateTranslation(static_cast<float>(cursorX_), static_cast<float>(cursorY_), 0.0f);
    DrawMenuImage(cursorTexture_, atCursor, 100, 80);
  }
  // In the first closing the scale falls from 600 at size 0.05 towards 1 at size 30, so the image
  // shrinks onto the screen; the opening grows it again.
  if (closing_) DrawMenuImage(sceneChangeTexture_, Matrix::CreateScale(30.0f / transitionSize_), 1280, 720);
  if (blackFrames_ > 0) DrawMenuImage(blackSceneTexture_, Matrix::Identity, 1280, 720);
  if (opening_) DrawMenuImage(sceneChangeTexture_, Matrix::CreateScale(30.0f / transitionSize_), 1280, 720);
}

void SceneManager::Release() {
  // Ahead of the null check, so the system cursor comes back even without a scene.
  platform::ShowCursor(true);
  if (!scene_) return;
  scene_->Release();
  // Deleted now, so that nothing of the scene outlives the caches and the
  // device, which the shell releases next.
  delete scene_;
  scene_ = nullptr;
}
