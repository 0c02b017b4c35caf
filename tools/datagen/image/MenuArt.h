// The painters of the title, transition and result images. Each returns a
// finished canvas of exactly the size the game draws the image at.
#pragma once
#include <string_view>

#include "Canvas.h"
#include "Font.h"
#include "framework/resource/DataLayout.h"

constexpr int kScreenWidth = data_layout::kFullScreenImageWidth;
constexpr int kScreenHeight = data_layout::kFullScreenImageHeight;

// The menu buttons are drawn 265 x 112 while the game's click rectangle sits
// 35 pixels right of and below the drawn image; the visible face is kept to the
// part of the image inside that rectangle so that what shows is what clicks.
constexpr int kButtonWidth = data_layout::kMenuButtonWidth;
constexpr int kButtonHeight = data_layout::kMenuButtonHeight;
constexpr PixelRect kButtonFace{36, 35, kButtonWidth - 36, kButtonHeight - 35};

Canvas PaintStartBackground();
Canvas PaintLogo(const Font& font);
Canvas PaintMenuButton(const Font& font, std::string_view label, Color accent);
Canvas PaintCursor();
Canvas PaintSceneChange(const Font& font);
Canvas PaintBlackScene();
Canvas PaintClearScene(const Font& font);
Canvas PaintFailureScene(const Font& font);
