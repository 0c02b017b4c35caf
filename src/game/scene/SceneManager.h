// Drives the game: owns the current scene, switches between the title,
// battle, clear and failure scenes behind a closing and opening transition,
// draws the game's own cursor in place of the system one, and keeps the
// title and battle music going by state.
//
// Promises:
// - Init takes the window's cursor, which the manager reads every frame and
//   hands to every scene it creates (before that scene's Init, which it calls
//   right after constructing it). It seeds the game's random generator from
//   the millisecond clock (the only seeding), creates the start scene, loads
//   the transition and cursor images, hides the system cursor, puts the
//   cursor at the client centre and makes the two music voices. A music file
//   that cannot be loaded leaves that music silent; nothing else changes.
// - Update is one whole frame: cursor, the scene's update, the state machine,
//   the transition and the music (UpdateScenes), then the current scene's
//   BeginDraw and the draw with the overlays (cursor sprite beneath the
//   transition images). A switch happens on the frame after a closing ends;
//   the new scene is drawn on that frame before its first update.
// - A menu scene is left when it reports ready (the cursor on its button)
//   while the left button is held (a held state, not an edge) and no closing
//   runs; the battle is left as soon as it reports ready, to the clear scene
//   when cleared, otherwise to the failure scene.
// - All transition arithmetic is single precision: the first closing ends on
//   its 35th frame, an opening on its 24th, every later closing on its 33rd.
// - Release shows the system cursor again, releases the current scene and
//   deletes it; the destructor deletes a scene still there and drops the
//   music voices (title voice, title sound, battle voice, battle sound).
//
// Lifecycle: one object owned by App::Run: Init once before the frame loop,
// Update once per frame, Release once after it, destroyed when Run returns
// (after the audio engine, which the music voices cope with). Main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/audio/FwSoundEffect.h"
#include "framework/audio/FwSoundInstance.h"
#include "framework/graphics/FwTexture.h"
#include "game/scene/SceneBase.h"
#include "platform/ClientCursor.h"

enum class SceneState : int32_t { Title = 0, Battle = 1, Clear = 2, Failure = 3 };

class SceneManager {
 public:
  // Makes the scene of a state; tests replace the real scenes with their own.
  using SceneFactory = std::function<SceneBase*(SceneState)>;

  SceneManager() = default;
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Init(const platform::ClientCursor& cursor);
  void Update();
  void UpdateScenes();
  void Draw();
  void Release();

  // Test seam: set before Init.
  void SetSceneFactoryForTest(SceneFactory factory) { factory_ = std::move(factory); }

  SceneState GetState() const { return state_; }
  SceneBase* GetScene() const { return scene_; }
  bool IsClosing() const { return closing_; }
  bool IsOpening() const { return opening_; }
  bool IsSwitchPending() const { return switchNow_; }
  float GetTransitionSize() const { return transitionSize_; }
  float GetTransitionSpeed() const { return transitionSpeed_; }
  int32_t GetBlackFrames() const { return blackFrames_; }
  bool IsCursorVisible() const { return cursorVisible_; }
  int32_t GetCursorX() const { return cursorX_; }
  int32_t GetCursorY() const { return cursorY_; }
  FwSoundInstance* GetTitleMusic() const { return titleMusicInstance_.get(); }
  FwSoundInstance* GetBattleMusic() const { return battleMusicInstance_.get(); }

 private:
  SceneBase* CreateScene(SceneState state) const;
  SceneBase* MakeScene(SceneState state) const;
  void ReplaceScene(SceneState state);
  void LeaveMenuOnClick();
  void StepTransition();
  void UpdateMusic();
  void DrawOverlays();

  SceneBase* scene_ = nullptr;
  bool switchNow_ = false;
  FwTexture* sceneChangeTexture_ = nullptr;
  FwTexture* blackSceneTexture_ = nullptr;
  bool closing_ = false;
  bool opening_ = false;
  float transitionSize_ = 0.0f;
  int32_t blackFrames_ = 0;
  float transitionSpeed_ = 0.0f;
  SceneState state_ = SceneState::Title;
  bool cursorVisible_ = true;
  // The cursor in sprite coordinates: its client pixel relative to the client
  // centre, +y up.
  int32_t cursorX_ = 0;
  int32_t cursorY_ = 0;
  platform::CursorPoint cursorCentre_ = platform::kClientCentre;
  FwTexture* cursorTexture_ = nullptr;
  platform::ClientCursor cursor_;
  std::shared_ptr<FwSoundEffect> battleMusic_;
  std::shared_ptr<FwSoundInstance> battleMusicInstance_;
  std::shared_ptr<FwSoundEffect> titleMusic_;
  std::shared_ptr<FwSoundInstance> titleMusicInstance_;
  SceneFactory factory_;
};
