/*
 * Picks the failure picture; ResultScene loads it and runs the scene.
 */
#include "game/scene/FailureScene.h"

#include "framework/resource/DataLayout.h"

FailureScene::FailureScene() : ResultScene(data_layout::kFailureSceneImage.c_str()) {}
