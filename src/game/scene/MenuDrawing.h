// Drawing helpers shared by the menu scenes and the scene manager: one image
// as a sprite quad in sprite coordinates (origin at the screen centre, +y up).
#pragma once
#include "framework/graphics/FwTexture.h"
#include "platform/math/MathTypes.h"

// Writes the sprite transform, then draws the texture's top-left width x
// height texels as a width x height quad centred on the transformed origin,
// untinted. Call inside an open sprite pass.
void DrawMenuImage(const FwTexture* texture, const Matrix& transform, int width, int height);
