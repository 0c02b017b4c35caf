// The menu buttons (START on the title, TITLE on the result screens): a neon
// framed plate whose every visible pixel lies inside the click rectangle.
#include "Effects.h"
#include "MenuArt.h"
#include "Notes.h"

Canvas PaintMenuButton(const Font& font, std::string_view label, Color accent) {
  Canvas c(kButtonWidth, kButtonHeight);
  const PixelRect& f = kButtonFace;
  float left = static_cast<float>(f.left), top = static_cast<float>(f.top);
  float width = static_cast<float>(f.width), height = static_cast<float>(f.height);
  float cx = left + width * 0.5f, cy = top + height * 0.5f;

  Path plate;
  plate.AddRoundedRect(left, top, width, height, 18.0f);
  Mask face = Mask::FromPath(plate, c.Bounds());
  c.Fill(face,
         Paint::Vertical(top, top + height, {{0.0f, Hex(0x43157A)}, {0.5f, Hex(0x25094D)}, {1.0f, Hex(0x12052A)}}));
  // A soft inner light along the rim, then the bright frame itself.
  Mask rim = Mask::Intersect(face, Mask::FromStroke(plate, 4.0f, c.Bounds()));
  c.Fill(Mask::Intersect(rim.Blurred(6), face), Paint::Solid(accent), 0.9f, Blend::Add);
  c.Fill(rim, Paint::Vertical(top, top + height, {{0.0f, Mix(accent, palette::kWhite, 0.55f)}, {1.0f, accent}}));
  // Glassy sheen over the upper half.
  Path sheen;
  sheen.AddRoundedRect(left + 8.0f, top + 6.0f, width - 16.0f, height * 0.42f, 12.0f);
  c.Fill(sheen,
         Paint::Vertical(top + 6.0f, top + height * 0.5f,
                         {{0.0f, WithAlpha(palette::kWhite, 0.22f)}, {1.0f, WithAlpha(palette::kWhite, 0.02f)}}));

  Mask text = font.Centred(label, 37.0f, cx, cy + 1.0f, 4.0f);
  ShapeStyle style;
  const PixelRect& t = text.Area();
  style.fill = Paint::Vertical(static_cast<float>(t.top), static_cast<float>(t.Bottom()),
                               {{0.0f, palette::kWhite}, {0.55f, palette::kPaleGold}, {1.0f, palette::kGold}});
  style.outline = Hex(0x1A0630);
  style.outlineWidth = 3.0f;
  style.glow = accent;
  style.glowRadius = 5;
  style.glowOpacity = 0.9f;
  style.shadow = Color{0.0f, 0.0f, 0.0f, 0.6f};
  style.shadowDy = 3;
  style.shadowBlur = 2;
  DrawStyled(c, text, style);

  NoteLook note;
  note.outline = Hex(0x1A0630);
  note.outlineWidth = 1.5f;
  float noteY = cy + 10.0f;
  DrawNote(c, NoteKind::Eighth, left + 17.0f, noteY, 7.5f, -10.0f, note);
  DrawNote(c, NoteKind::Eighth, left + width - 26.0f, noteY, 7.5f, 10.0f, note);

  c.ClipTo(face);
  return c;
}
