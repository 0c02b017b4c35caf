// What the clear and failure scenes share: a full-screen picture and the
// button back to the title. They differ only in the picture.
//
// Promises: the constructor loads the picture and
// "Data/ModelTextureData/clearScene/titleButton.png" through the texture
// cache; Init puts the cursor at the client centre. Update runs the button;
// Draw is one sprite pass: picture, button.
//
// Lifecycle: created and deleted by the scene manager as a ClearScene or a
// FailureScene; owns nothing. Main thread only.
#pragma once
#include <string>

#include "framework/graphics/FwTexture.h"
#include "game/scene/MenuButton.h"
#include "game/scene/SceneBase.h"
#include "platform/ClientCursor.h"

class ResultScene : public SceneBase {
 public:
  void Init() override;
  void Update() override;
  void Draw() override;

  const MenuButton& GetButton() const { return button_; }
  const FwTexture* GetBackground() const { return backgroundTexture_; }

 protected:
  explicit ResultScene(const std::string& backgroundPath);

 private:
  FwTexture* backgroundTexture_ = nullptr;
  FwTexture* buttonTexture_ = nullptr;
  MenuButton button_;
  platform::CursorPoint cursorCentre_;
};
