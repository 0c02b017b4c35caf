/*
 * Picks the stage-clear picture; ResultScene loads it and runs the scene.
 */
#include "game/scene/ClearScene.h"

#include "framework/resource/DataLayout.h"

ClearScene::ClearScene() : ResultScene(data_layout::kClearSceneImage.c_str()) {}
