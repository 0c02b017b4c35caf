// The title screen: background, the bobbing logo and the start button.
//
// Promises: the constructor loads its three images through the texture cache;
// Init puts the cursor at the client centre. Each update moves the
// logo by 0.2 pixels (it turns back after passing 20 or dropping below 0, so
// it overshoots each bound by up to one step) and runs the button. Draw is
// one sprite pass: background, logo, button.
//
// Lifecycle: created and deleted by the scene manager; owns nothing (the
// images belong to the texture cache). Main thread only.
#pragma once
#include "framework/graphics/FwTexture.h"
#include "game/scene/MenuButton.h"
#include "game/scene/SceneBase.h"
#include "platform/ClientCursor.h"

class StartScene : public SceneBase {
 public:
  StartScene();
  void Init() override;
  void Update() override;
  void Draw() override;

  float GetLogoOffset() const { return logoOffset_; }
  const MenuButton& GetButton() const { return button_; }

 private:
  void UpdateLogo();

  FwTexture* backgroundTexture_ = nullptr;
  FwTexture* logoTexture_ = nullptr;
  FwTexture* buttonTexture_ = nullptr;
  platform::CursorPoint cursorCentre_;
  float logoOffset_ = 0.0f;
  int logoDirection_ = 1;
  MenuButton button_;
};
