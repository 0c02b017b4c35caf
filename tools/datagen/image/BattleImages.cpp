// Writes the battle's own 2D art: the two end images drawn centred over the
// fight, and the combo counter's ten digits and the word beside them.
//
// What the game relies on:
// - Each image has exactly its size in the data layout and is transparent
//   around its lettering, which must read over the bright sky and the sand.
// - A digit's glyph (outline included) is at most the layout's maximum width,
//   centred across its image, and stands on the layout's baseline row: the
//   tens and units are drawn 100 pixels apart and the tens image reaches past
//   the screen's left edge, so a wider or shifted glyph would be cut or touch
//   its neighbour.
// - The word stands on its own baseline row, which the drawing offsets put
//   on the digits' baseline, and starts far enough in that the units digit's
//   image, which overlaps the word's left edge, never covers a letter.
#include <algorithm>
#include <cstdio>
#include <string>

#include "DataTree.h"
#include "Effects.h"
#include "Font.h"
#include "ImageJobs.h"
#include "framework/resource/DataLayout.h"

namespace {

namespace layout = data_layout;

// The outline every piece of lettering here gets, dark enough for the sand.
constexpr Color kOutline = palette::kInk;

struct Look {
  Color top, middle, bottom, glow;
  float outline;
  int glowRadius;
};

constexpr Look kClearLook{palette::kWhite, palette::kGold, palette::kDeepGold, palette::kGold, 8.0f, 12};
constexpr Look kOverLook{Hex(0xFFE1E6), Hex(0xFF4A5E), Hex(0x9E0A24), Hex(0xFF2B4E), 8.0f, 12};
constexpr Look kComboLook{palette::kWhite, palette::kCyan, Hex(0x1486C8), palette::kCyan, 5.0f, 4};
constexpr Look kWordLook{palette::kWhite, palette::kHotPink, Hex(0xB0125E), palette::kMagenta, 3.0f, 3};

// A line of text on the given baseline whose ink (outline excluded) is
// centred on cx.
Mask CentredOnBaseline(const Font& font, const std::string& text, float size, float cx, float baseline) {
  const Mask probe = font.Line(text, size, 0.0f, baseline);
  const PixelRect& a = probe.Area();
  const float inkCentre = static_cast<float>(a.left) + static_cast<float>(a.width) * 0.5f;
  return font.Line(text, size, cx - inkCentre, baseline);
}

void DrawLettering(Canvas& c, const Mask& shape, const Look& look) {
  ShapeStyle style;
  const PixelRect& a = shape.Area();
  style.fill = Paint::Vertical(static_cast<float>(a.top), static_cast<float>(a.Bottom()),
                               {{0.0f, look.top}, {0.45f, look.middle}, {1.0f, look.bottom}});
  style.outline = kOutline;
  style.outlineWidth = look.outline;
  style.glow = look.glow;
  style.glowRadius = look.glowRadius;
  style.glowOpacity = 0.75f;
  style.shadow = Color{0.0f, 0.0f, 0.0f, 0.55f};
  style.shadowDx = static_cast<int>(look.outline * 0.5f);
  style.shadowDy = static_cast<int>(look.outline * 0.75f);
  style.shadowBlur = static_cast<int>(look.outline);
  style.gloss = 0.3f;
  DrawStyled(c, shape, style);
}

// Two words stacked and centred, as large as the image allows with room for
// the outline and the glow.
Canvas PaintEndImage(const Font& font, const char* first, const char* second, int width, int height,
                     const Look& look) {
  Canvas c(width, height);
  const float margin = look.outline + static_cast<float>(look.glowRadius) * 2.0f;
  const float gap = 0.18f;  // between the lines, in cap heights
  const float widest = std::max(font.Advance(first, 1.0f), font.Advance(second, 1.0f));
  const float byWidth = (static_cast<float>(width) - 2.0f * margin) / widest;
  const float byHeight = (static_cast<float>(height) - 2.0f * margin) / (font.CapHeight(1.0f) * (2.0f + gap));
  const float size = std::min(byWidth, byHeight);
  const float cap = font.CapHeight(size);
  const float firstBaseline = static_cast<float>(height) * 0.5f - cap * gap * 0.5f;
  const float secondBaseline = firstBaseline + cap * (1.0f + gap);
  const float cx = static_cast<float>(width) * 0.5f;
  const Mask lines = Mask::Union(CentredOnBaseline(font, first, size, cx, firstBaseline),
                                 CentredOnBaseline(font, second, size, cx, secondBaseline));
  DrawLettering(c, lines, look);
  FadeBorders(c, 2.0f);
  return c;
}

// The em size at which the widest digit's ink plus its outline fills the
// allowed width.
float DigitSize(const Font& font) {
  float widest = 0.0f;
  for (char d = '0'; d <= '9'; ++d) {
    const Mask m = font.Line(std::string(1, d), 100.0f, 0.0f, 100.0f);
    widest = std::max(widest, static_cast<float>(m.Area().width));
  }
  const float allowed = static_cast<float>(layout::kComboDigitMaxWidth) - 2.0f * kComboLook.outline - 2.0f;
  return 100.0f * allowed / widest;
}

Canvas PaintDigit(const Font& font, int digit, float size) {
  Canvas c(layout::kComboDigitSize, layout::kComboDigitSize);
  const Mask shape = CentredOnBaseline(font, std::to_string(digit), size, layout::kComboDigitSize * 0.5f,
                                       static_cast<float>(layout::kComboDigitBaseline));
  DrawLettering(c, shape, kComboLook);
  FadeBorders(c, 1.5f);
  return c;
}

Canvas PaintComboWord(const Font& font) {
  Canvas c(layout::kComboWordWidth, layout::kComboWordHeight);
  const char* word = "COMBO";
  const float left = static_cast<float>(layout::kComboWordMinLeft) + kWordLook.outline + 2.0f;
  const float right = 4.0f + kWordLook.outline;
  const float size = (static_cast<float>(layout::kComboWordWidth) - left - right) / font.Advance(word, 1.0f);
  const Mask probe = font.Line(word, size, 0.0f, layout::kComboWordBaseline);
  const Mask shape = probe.Shifted(static_cast<int>(left) - probe.Area().left, 0);
  DrawLettering(c, shape, kWordLook);
  FadeBorders(c, 1.5f);
  return c;
}

bool WriteBattleImages(DataTree& tree) {
  Font font;
  if (!font.Load(Font::kDefaultFile)) {
    std::fprintf(stderr, "datagen: the battle's lettering needs the font %s\n", Font::kDefaultFile);
    return false;
  }
  std::vector<ImageJob> jobs;
  jobs.push_back({layout::kStageClearImage.c_str(), [&] {
                    return PaintEndImage(font, "STAGE", "CLEAR", layout::kStageClearImageWidth,
                                         layout::kStageClearImageHeight, kClearLook);
                  }});
  jobs.push_back({layout::kGameOverImage.c_str(), [&] {
                    return PaintEndImage(font, "GAME", "OVER", layout::kGameOverImageWidth,
                                         layout::kGameOverImageHeight, kOverLook);
                  }});
  const float digitSize = DigitSize(font);
  for (int d = 0; d < 10; ++d)
    jobs.push_back({layout::kComboDigitImages[d], [&font, d, digitSize] { return PaintDigit(font, d, digitSize); }});
  jobs.push_back({layout::kComboWordImage.c_str(), [&] { return PaintComboWord(font); }});
  return PaintAndWriteImages(tree, jobs);
}

}  // namespace

TOLVAREN_DATA_WRITER("battle images", WriteBattleImages);
