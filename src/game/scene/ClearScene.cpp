#include "game/scene/ClearScene.h"

ClearScene::ClearScene() : ResultScene("Data/ModelTextureData/clearScene/clearScene.png") {}
