// Shown after a won battle: the stage-clear picture and the title button.
// Lifecycle: created and deleted by the scene manager. Main thread only.
#pragma once
#include "game/scene/ResultScene.h"

class ClearScene : public ResultScene {
 public:
  ClearScene();
};
