// The battle, for now a stand-in until the battle itself lands: it hides the
// cursor sprite, asks to be left on its first update and is never cleared,
// so the flow runs title, battle, failure scene and back to the title.
// Lifecycle: created and deleted by the scene manager. Main thread only.
#pragma once
#include "game/scene/SceneBase.h"

class BattleScene : public SceneBase {
 public:
  BattleScene();
  ~BattleScene() override;
  void Update() override;
};
