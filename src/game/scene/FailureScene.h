// Shown after a lost battle: the failure picture and the title button.
// Lifecycle: created and deleted by the scene manager. Main thread only.
#pragma once
#include "game/scene/ResultScene.h"

class FailureScene : public ResultScene {
 public:
  FailureScene();
};
