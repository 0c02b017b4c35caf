/*
 * Animates the player's gauges from values handed in by setters and draws them through one
 * ScoreOutput. Update moves the shown values a step toward the set ones and derives cuts, colours,
 * alphas and the gauge's place; Draw only reads that state. SetStagePoint is expected before each
 * Update, because placing the gauge raises the stored point in place. A change of that point's x
 * hides the stage gauge and restarts its fill.
 */
#include "game/player/PlayerHud.h"

#include <algorithm>
#include <cstdlib>

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/instrument/GpuScoreOutput.h"

namespace {


// Full HP puts the cut at 1261 - 554 = 707, the value hpShown starts from, so a new HUD shows a
// full bar without sliding.
constexpr int32_t kMaxHp = 554;
constexpr int32_t kMaxMp = 391;
// The cut that leaves the bar's left end plus one column per point.
constexpr int32_t kHpCutBase = 1261;
constexpr int32_t kMpCutBase = 1259;
// 1259 - 391 = 868, the cut at which UpdateGlow takes the MP bar as full.
constexpr int32_t kMpFullCut = kMpCutBase - kMaxMp;
constexpr int kScreenWidth = data_layout::kHudScreenWidth;
constexpr int kScreenHeight = data_layout::kHudScreenHeight;

constexpr Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector4 kGreen{0.2f, 1.0f, 0.2f, 0.7f};
constexpr Vector4 kYellowGreen{0.7f, 1.0f, 0.2f, 0.7f};
constexpr Vector4 kRed{1.0f, 0.2f, 0.2f, 0.7f};
constexpr Vector4 kBlue{0.5f, 0.5f, 1.0f, 0.7f};
constexpr Vector4 kMagenta{1.0f, 0.2f, 1.0f, 0.7f};
constexpr Vector4 kRingGrey{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Vector4 kStaminaFull{1.0f, 0.9f, 0.3f, 1.0f};
constexpr Vector4 kStaminaEmpty{1.0f, 0.4f, 0.3f, 1.0f};

// Stamina is an angle in degrees, zero or negative: 0 is full, -180 half spent and -360 empty.
constexpr int32_t kHalfStamina = -180;
constexpr float kFullStamina = 360.0f;

constexpr float kGaugeRise = 50.0f;
constexpr float kGaugeSideLimit = 550.0f;
constexpr float kGaugeTopLimit = 330.0f;
constexpr int32_t kFillPause = 90;
// From 0 to 1 takes 167 frames at this rate.
constexpr float kFillRate = 0.006f;
constexpr int32_t kHiddenAfterMove = 120;
constexpr float kBlinkStep = 0.05f;

constexpr float kRingCentre = -100.0f;

Vector4 Lerp(const Vector4& from, const Vector4& to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
          from.w + (to.w - from.w) * t};
}

// Two straight segments through the middle colour.
Vector4 TwoStep(const Vector4& start, const Vector4& middle, const Vector4& end, float t) {
  // t runs from 0 to about 2, with the middle colour at 1.
  return t <= 1.0f ? Lerp(start, middle, t) : Lerp(middle, end, t - 1.0f);
}

// In the matrix products below the left factor acts first, so S * T scales a sprite about its own
// origin and then moves it.
Matrix T(float x, float y) { return Matrix::CreateTranslation(x, y, 0.0f); }
Matrix S(float x, float y) { return Matrix::CreateScale(x, y, 1.0f); }
Matrix R(float degrees) { return Matrix::CreateRotationZ(degrees * kDegreesToRadians); }

const FwTexture* Image(const char* path) { return TextureCache::GetInstance().GetTexture(path); }

}  // namespace

// Without an output the HUD makes its own GPU one. The images are fetched here, so the texture
// cache must be usable by now. The starting gaugeMatrix gives the gauge a place until a stage
// point can be projected.
PlayerHud::PlayerHud(std::unique_ptr<ScoreOutput> out)
    : output(out ? std::move(out) : std::make_unique<GpuScoreOutput>()),
      frameImage(Image(data_layout::kHudFrameImage.c_str())),
      hpImage(Image(data_layout::kHudHpImage.c_str())),
      mpImage(Image(data_layout::kHudMpImage.c_str())),
      troughImage(Image(data_layout::kHudTroughImage.c_str())),
      glowImage(Image(data_layout::kHudGlowImage.c_str())),
      iconImage(Image(data_layout::kScoreSoloIconImage)),
      ringFrame(Image(data_layout::kHudRingFrameImage.c_str())),
      ringHalf(Image(data_layout::kHudRingHalfImage.c_str())),
      gaugeBlank(Image(data_layout::kStageGaugeBlankImage.c_str())),
      gaugeFrame(Image(data_layout::kStageGaugeFrameImage.c_str())),
      gaugeFrameWhite(Image(data_layout::kStageGaugeFrameWhiteImage.c_str())),
      gaugeBar(Image(data_layout::kStageGaugeBarImage.c_str())),
      gaugeMatrix(T(450.0f, 330.0f)),
      signRight(Image(data_layout::kStageSignRightImage.c_str())),
      signLeft(Image(data_layout::kStageSignLeftImage.c_str())) {}

// The output goes with the HUD, and with it the two blend states.
PlayerHud::~PlayerHud() = default;

void PlayerHud::SetStagePoint(Vector3 point) {
  // Only x is compared. PlaceGauge has already raised the stored y, so comparing y would report a
  // move for a point that stands still. The stored x starts at 0, so a first point with another x
  // counts as a move too.
  if (point.x != stagePoint.x) pointChanged = true;
  stagePoint = point;
}

// ---- Update ----

void PlayerHud::Update() {
  // The order matters: the glow and the cut rectangles read the cuts that UpdateBars has just
  // moved, and UpdateGaugeState must follow FillGauge so that a reset overrides this frame's fill
  // and a full gauge is noticed at once.
  UpdateBars();
  UpdateGlow();
  hpRect[2] = kScreenWidth - hpShown;
  hpRect[3] = kScreenHeight;
  mpRect[2] = kScreenWidth - mpShown;
  mpRect[3] = kScreenHeight;
  UpdateColours();
  UpdateIcon();
  UpdateStamina();
  PlaceGauge();
  FillGauge();
  UpdateGaugeState();
}

// The HP bar only ever shrinks; the MP bar follows both ways.
void PlayerHud::UpdateBars() {
  hpTarget = kHpCutBase - hp;
  mpTarget = kMpCutBase - mp;
  // A larger cut means a shorter bar, so regained HP gives a smaller target and leaves the bar
  // where it is until HP falls below what is shown.
  if (hpTarget > hpShown) hpShown += 1;
  if (mpShown < mpTarget) mpShown += 1;
  if (mpShown > mpTarget) mpShown -= 1;
}

// While the MP bar stands full the glow pulses and grows, restarting small
// each time it has faded out.
void PlayerHud::UpdateGlow() {
  // Tests the shown cut rather than mp, so the glow waits until the bar has slid all the way,
  // while the icon and its sound react to mp at once.
  if (mpShown != kMpFullCut) {
    glowAlpha = 0.0f;
    return;
  }
  glowScale += 0.01f;
  glowAlpha += static_cast<float>(glowStep) * 0.02f;
  if (glowAlpha > 0.7f || glowAlpha < 0.0f) {
    glowStep = -glowStep;
    // One rise and fall lasts about 70 frames, in which the scale grows from 1 to about 1.7 before
    // starting over.
    if (glowAlpha < 0.0f) glowScale = 1.0f;
  }
}

void PlayerHud::UpdateColours() {
  // Yellow-green is reached after about 270 lost points. For MP the middle comes at 200 points
  // below full: mp 191 gives t = 1, magenta.
  hpT = static_cast<float>(kMaxHp - hp) * 0.0037f;
  hpColour = TwoStep(kGreen, kYellowGreen, kRed, hpT);
  mpT = static_cast<float>(kMaxMp - mp) * 0.005f;
  mpColour = TwoStep(kBlue, kMagenta, kRed, mpT);
}

// The solo icon breathes while MP is full; the sound plays once per fill.
void PlayerHud::UpdateIcon() {
  if (mp < kMaxMp) {
    iconAlpha = 0.3f;
    // Dropping below full arms the sound again for the next fill.
    mpSoundPlayed = false;
    return;
  }
  iconAlpha += static_cast<float>(iconStep) * 0.02f;
  if (iconAlpha > 1.0f || iconAlpha < 0.3f) iconStep = -iconStep;
  if (!mpSoundPlayed) {
    mpSoundPlayed = true;
    output->PlaySound(data_layout::kMpFullSound.c_str(), 0.8f);
  }
}

void PlayerHud::UpdateStamina() {
  staminaLow = stamina < kHalfStamina;
  // A stamina of -90 gives 0.25, a quarter of the way to the empty colour.
  staminaT = static_cast<float>(std::abs(stamina)) / kFullStamina;
  staminaColour = Lerp(kStaminaFull, kStaminaEmpty, staminaT);
}

// The gauge floats over the stopper; off screen it waits at the side the
// stopper lies toward, and a stopper behind the camera shows on the side
// opposite to its mapped x. A point on the camera's plane has no screen
// position, so the gauge stays where it was.
void PlayerHud::PlaceGauge() {
  // Changes the stored point itself, so a second Update without a new SetStagePoint would lift the
  // gauge by another 50.
  stagePoint.y += kGaugeRise;
  const cbCamera& camera = FwShaderManager::GetInstance().ReadCameraData();
  const Vector4 viewPoint = Vector4::Transform(Vector4{stagePoint.x, stagePoint.y, stagePoint.z, 1.0f}, camera.g_mV);
  const Vector4 p = Vector4::Transform(viewPoint, camera.g_mP);
  if (p.w == 0.0f) return;
  // The divide gives -1 to 1 across the view, scaled to pixels from the screen centre with y
  // upward: 0.5 in x becomes 320.
  float sx = 640.0f * (p.x / p.w);
  float sy = 360.0f * (p.y / p.w);
  if (p.z / p.w < 1.0f) {
    sx = std::clamp(sx, -kGaugeSideLimit, kGaugeSideLimit);
    // Reaching a limit also selects the arrow: 700 is clamped to 550 with sign 1 (right), -700 to
    // -550 with sign 2 (left), and anything between shows no sign.
    signSide = sx >= kGaugeSideLimit ? 1 : (sx <= -kGaugeSideLimit ? 2 : 0);
  } else {
    sy = kGaugeTopLimit;
    // Behind the camera w is negative, so the divide mirrors x. A mapped x of -200 therefore means
    // the stopper lies to the right, and the gauge goes to 550 with the right sign.
    signSide = sx < 0.0f ? 1 : 2;
    sx = sx < 0.0f ? kGaugeSideLimit : -kGaugeSideLimit;
  }
  sy = std::min(sy, kGaugeTopLimit);
  gaugeMatrix = T(sx, sy);
}

// A new kill ratio shows after a pause announced by a sound, then fills.
void PlayerHud::FillGauge() {
  // The exact comparison works because the fill ends by assigning the target itself. The timer
  // keeps its value during the fill, so a target raised midway continues without a new pause.
  if (shownRatio != targetRatio) fillTimer += 1;
  if (fillTimer > kFillPause) {
    shownRatio += kFillRate;
    // From 0 to 0.25 the 42nd step would give 0.252 and is cut to 0.25. A target below the shown
    // ratio is taken in one step once the pause is over.
    if (shownRatio > targetRatio) {
      shownRatio = targetRatio;
      fillTimer = 0;
    }
  } else if (fillTimer == kFillPause) {
    output->PlaySound(data_layout::kStageGaugeSound.c_str(), 1.0f);
  }
}

void PlayerHud::UpdateGaugeState() {
  if (pointChanged) {
    // Holding the ratio and timer at zero makes the pause start afresh once the gauge returns.
    // Another move while hidden does not restart the count, and gaugeFull keeps its value until
    // the 121st update clears it.
    resetFrames += 1;
    shownRatio = 0.0f;
    fillTimer = 0;
    if (resetFrames > kHiddenAfterMove) {
      pointChanged = false;
      maxSoundPlayed = false;
      gaugeFull = false;
      resetFrames = 0;
    }
    return;
  }
  if (shownRatio < 1.0f) return;
  // The blink takes 20 frames each way; clamping at both ends keeps the alpha within 0 to 1 while
  // the direction flips.
  blinkAlpha += blinkFalling ? -kBlinkStep : kBlinkStep;
  if (blinkAlpha >= 1.0f) {
    blinkFalling = true;
    blinkAlpha = 1.0f;
  }
  if (blinkAlpha <= 0.0f) {
    blinkFalling = false;
    blinkAlpha = 0.0f;
  }
  if (!maxSoundPlayed) {
    maxSoundPlayed = true;
    output->PlaySound(data_layout::kStageGaugeMaxSound.c_str(), 0.8f);
  }
  gaugeFull = true;
}

// ---- Draw ----

void PlayerHud::Draw() {
  output->Begin();
  // The gauge is drawn first so that the bars and the ring lie over it. The ring is left out at
  // stamina 0, which is full.
  if (IsGaugeShown()) DrawStageGauge();
  DrawBars();
  if (stamina != 0) DrawStaminaRing();
  output->End();
}

void PlayerHud::Sprite(const FwTexture* image, const Matrix& transform, int width, int height,
                       const int32_t (&source)[4], const Vector4& colour, float pivotX, float pivotY) {
  const float tint[4] = {colour.x, colour.y, colour.z, colour.w};
  const float pivot[2] = {pivotX, pivotY};
  output->DrawSprite(image, transform, width, height, source, tint, pivot);
}

void PlayerHud::DrawStageGauge() {
  constexpr int kW = data_layout::kStageGaugeWidth, kH = data_layout::kStageGaugeHeight;
  constexpr int kSignW = data_layout::kStageSignWidth, kSignH = data_layout::kStageSignHeight;
  static constexpr int32_t kGaugeRect[4] = {0, 0, kW, kH};
  static constexpr int32_t kSignRect[4] = {0, 0, kSignW, kSignH};
  const Matrix& g = gaugeMatrix;
  const float d = shownRatio;
  // The sign is offset in the gauge's own space and drawn before it, so it follows the gauge and
  // lies beneath it.
  if (signSide == 1) Sprite(signRight, T(8.0f, -13.0f) * g, kSignW, kSignH, kSignRect, kWhite, 0.5f, 0.5f);
  if (signSide == 2) Sprite(signLeft, T(-8.0f, -13.0f) * g, kSignW, kSignH, kSignRect, kWhite, 0.5f, 0.5f);
  Sprite(gaugeBlank, g, kW, kH, kGaugeRect, kWhite, 0.5f, 0.5f);
  const int filled = static_cast<int>(static_cast<float>(kW) * d);
  const int32_t fillRect[4] = {0, 0, filled, kH};
  // The sprite hangs from its centre, so a shorter bar is moved left to hold its left end in
  // place: by 32 at d = 0.5. The 64 is tied to the gauge's width and has to change with it.
  Sprite(gaugeBar, T(-64.0f * (1.0f - d), 0.0f) * g, filled, kH, fillRect, kWhite, 0.5f, 0.5f);
  const Vector4 blink{1.0f, 1.0f, 1.0f, blinkAlpha};
  if (d >= 1.0f) {
    output->BindBlend(ScoreOutput::Blend::Additive);
    Sprite(gaugeBar, g, kW, kH, kGaugeRect, blink, 0.5f, 0.5f);
    // Alpha blending must be back before the frame, since later sprites rely on it.
    output->BindBlend(ScoreOutput::Blend::Alpha);
  }
  Sprite(gaugeFrame, g, kW, kH, kGaugeRect, kWhite, 0.5f, 0.5f);
  if (d >= 1.0f) Sprite(gaugeFrameWhite, g, kW, kH, kGaugeRect, blink, 0.5f, 0.5f);
}

// The bars are cut in place: the left columns of full-screen images, so a
// half-column shift would blur them; the halving is in float.
void PlayerHud::DrawBars() {
  static constexpr int32_t kScreenRect[4] = {0, 0, kScreenWidth, kScreenHeight};
  Sprite(troughImage, Matrix::Identity, kScreenWidth, kScreenHeight, kScreenRect, {1.0f, 1.0f, 1.0f, 0.7f}, 0.5f,
         0.5f);
  // Cutting columns off the right moves a centred sprite's middle left by half as many. At hpShown
  // 707, 573 columns are drawn around -353.5, which keeps the left edge at -640.
  const float hpHalf = static_cast<float>(hpShown) / 2.0f;
  const float mpHalf = static_cast<float>(mpShown) / 2.0f;
  Sprite(hpImage, T(-hpHalf, 0.0f), kScreenWidth - hpShown, kScreenHeight, hpRect, hpColour, 0.5f, 0.5f);
  Sprite(mpImage, T(-mpHalf, 0.0f), kScreenWidth - mpShown, kScreenHeight, mpRect, mpColour, 0.5f, 0.5f);
  if (glowAlpha > 0.0f) {
    output->BindBlend(ScoreOutput::Blend::Additive);
    // The glow sits 10 right of the MP bar's middle, at -424 when the bar is full, and takes the
    // bar's colour. The frame drawn afterwards covers its edges.
    Sprite(glowImage, S(glowScale, 2.0f * glowScale) * T(10.0f - mpHalf, 240.0f), data_layout::kHudGlowWidth,
           data_layout::kHudGlowHeight, glowRect, {mpColour.x, mpColour.y, mpColour.z, glowAlpha}, 0.5f, 0.5f);
    output->BindBlend(ScoreOutput::Blend::Alpha);
  }
  Sprite(frameImage, Matrix::Identity, kScreenWidth, kScreenHeight, kScreenRect, kWhite, 0.5f, 0.5f);
  if (mp >= kMaxMp) {
    static constexpr int32_t kIconRect[4] = {0, 0, 100, 140};
    Sprite(iconImage, S(0.5f, 0.5f) * T(-180.0f, 240.0f), 100, 140, kIconRect, {1.0f, 1.0f, 1.0f, iconAlpha}, 0.5f,
           0.5f);
  }
}

// Two mirrored half rings in grey, the spent part turned away under the
// coloured halves: the right half turns first, the left once it is spent.
void PlayerHud::DrawStaminaRing() {
  constexpr int kHalfW = data_layout::kHudRingHalfWidth, kHalfH = data_layout::kHudRingHalfHeight;
  const Matrix centre = T(kRingCentre, kRingCentre);
  const Matrix mirror = S(-1.0f, 1.0f);
  // The pivot is the middle of the image's left edge, so a half turns about the ring's centre, and
  // mirroring it gives the left half.
  Sprite(ringHalf, centre, kHalfW, kHalfH, ringRect, kRingGrey, 0.0f, 0.5f);
  Sprite(ringHalf, mirror * centre, kHalfW, kHalfH, ringRect, kRingGrey, 0.0f, 0.5f);
  // At -90 the right half has turned a quarter under the left one, which is drawn after it, so a
  // quarter of grey shows on the right and three quarters stay coloured.
  if (!staminaLow) Sprite(ringHalf, R(static_cast<float>(stamina)) * centre, kHalfW, kHalfH, ringRect, staminaColour, 0.0f, 0.5f);
  const float leftTurn = staminaLow ? static_cast<float>(stamina + 180) : 0.0f;
  Sprite(ringHalf, mirror * R(leftTurn) * centre, kHalfW, kHalfH, ringRect, staminaColour, 0.0f, 0.5f);
  // The left half now turns into the right side, and this grey half must come after it to hide
  // that part. At -270 the left half has turned by -90 and one coloured quarter remains; at -360
  // none does.
  if (staminaLow) Sprite(ringHalf, centre, kHalfW, kHalfH, ringRect, kRingGrey, 0.0f, 0.5f);
  constexpr int kFrame = data_layout::kHudRingFrameSize;
  static constexpr int32_t kFrameRect[4] = {0, 0, kFrame, kFrame};
  Sprite(ringFrame, centre, kFrame, kFrame, kFrameRect, kWhite, 0.5f, 0.5f);
}
