#include "game/scene/FailureScene.h"

FailureScene::FailureScene() : ResultScene("Data/ModelTextureData/clearScene/failureScene.png") {}
