// The player's gauges over the battle: the HP bar (it only ever shrinks, one
// column a frame), the MP bar with its pulsing glow when full and the solo
// icon, the stamina ring, and the stage gauge that floats 50 units over the
// next stopper, fills 90 frames after each new kill ratio and blinks once
// full. Its sounds: MP full, the gauge's fill and its full state.
//
// Promises:
// - Update animates one frame from the values last set; Draw draws the whole
//   HUD in one sprite pass (alpha blending, additive only for the glow and
//   the full gauge's blink) through the output it was made with.
// - The bars are full-screen images cut from the right: the HP bar shows
//   1280 - hpShown columns, hpShown sliding toward 1261 - hp; the MP bar
//   1280 - mpShown, mpShown following 1259 - mp both ways.
// - The stage point is mapped with the shared camera's view and perspective;
//   in front of the camera the gauge is clamped to x -550 ... 550, behind it
//   it sits at the top on the side opposite its mapped x, never above y 330.
//   A point on the camera's plane (w = 0) leaves the gauge where it was.
// - The gauge hides for 120 frames after every move of the stopper point
//   (a change of its x) and for good after HideGauge; IsGaugeFull holds from
//   the frame it fills until the point moves again.
//
// Lifecycle: created and owned by the player; the output (the device's
// sprite shader, blend states and sound cache by default) is owned by the
// HUD, so its two blend states are released with it. Textures belong to the
// texture cache. Main thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "game/instrument/ScoreOutput.h"
#include "platform/math/MathTypes.h"

class FwTexture;

class PlayerHud {
 public:
  explicit PlayerHud(std::unique_ptr<ScoreOutput> output = nullptr);
  ~PlayerHud();
  PlayerHud(const PlayerHud&) = delete;
  PlayerHud& operator=(const PlayerHud&) = delete;

  void SetHp(int32_t value) { hp = value; }
  void SetMp(int32_t value) { mp = value; }
  void SetStamina(int32_t value) { stamina = value; }
  void SetKillRatio(float ratio) { targetRatio = ratio; }
  void SetStagePoint(Vector3 point);
  bool IsGaugeFull() const { return gaugeFull; }
  void HideGauge() { gaugeVisible = false; }

  void Update();
  void Draw();

  // The animated values, for diagnostics and tests.
  int32_t GetHpShown() const { return hpShown; }
  int32_t GetMpShown() const { return mpShown; }
  float GetHpT() const { return hpT; }
  const Vector4& GetHpColour() const { return hpColour; }
  const Vector4& GetMpColour() const { return mpColour; }
  float GetGlowAlpha() const { return glowAlpha; }
  float GetGlowScale() const { return glowScale; }
  float GetIconAlpha() const { return iconAlpha; }
  bool IsStaminaLow() const { return staminaLow; }
  const Vector4& GetStaminaColour() const { return staminaColour; }
  const Matrix& GetGaugeMatrix() const { return gaugeMatrix; }
  int32_t GetSignSide() const { return signSide; }
  float GetShownRatio() const { return shownRatio; }
  float GetBlinkAlpha() const { return blinkAlpha; }
  bool IsGaugeShown() const { return gaugeVisible && !pointChanged; }
  float GetKillRatio() const { return targetRatio; }

 private:
  void UpdateBars();
  void UpdateGlow();
  void UpdateColours();
  void UpdateIcon();
  void UpdateStamina();
  void PlaceGauge();
  void FillGauge();
  void UpdateGaugeState();
  void DrawStageGauge();
  void DrawBars();
  void DrawStaminaRing();
  void Sprite(const FwTexture* image, const Matrix& transform, int width, int height, const int32_t (&source)[4],
              const Vector4& colour, float pivotX, float pivotY);

  std::unique_ptr<ScoreOutput> output;

  const FwTexture* frameImage;
  const FwTexture* hpImage;
  const FwTexture* mpImage;
  const FwTexture* troughImage;
  const FwTexture* glowImage;
  const FwTexture* iconImage;

  int32_t hp = 554;
  int32_t mp = 0;
  int32_t hpTarget = 0;
  int32_t mpTarget = 0;
  int32_t hpShown = 707;
  int32_t mpShown = 1259;
  float glowAlpha = 0.0f;
  float glowScale = 1.0f;
  int32_t glowStep = 1;
  float iconAlpha = 0.3f;
  int32_t iconStep = 1;
  bool mpSoundPlayed = false;
  int32_t hpRect[4] = {0, 0, 0, 0};
  int32_t mpRect[4] = {0, 0, 0, 0};
  int32_t glowRect[4] = {0, 0, 450, 80};
  float hpT = 0.0f;
  float mpT = 0.0f;
  Vector4 hpColour{0.2f, 1.0f, 0.2f, 0.7f};
  Vector4 mpColour{0.5f, 0.5f, 1.0f, 0.7f};

  const FwTexture* ringFrame;
  const FwTexture* ringHalf;
  Vector4 staminaColour{0.0f, 0.0f, 0.0f, 0.0f};
  float staminaT = 0.0f;
  int32_t ringRect[4] = {0, 0, 29, 57};
  int32_t stamina = 0;
  bool staminaLow = false;

  const FwTexture* gaugeBlank;
  const FwTexture* gaugeFrame;
  const FwTexture* gaugeFrameWhite;
  const FwTexture* gaugeBar;
  bool gaugeVisible = true;
  Matrix gaugeMatrix;
  float targetRatio = 0.0f;
  float shownRatio = 0.0f;
  int32_t fillTimer = 0;
  bool maxSoundPlayed = false;
  bool gaugeFull = false;
  bool blinkFalling = false;
  float blinkAlpha = 0.0f;
  int32_t signSide = 0;
  const FwTexture* signRight;
  const FwTexture* signLeft;
  Vector3 stagePoint{0.0f, 0.0f, 0.0f};
  bool pointChanged = false;
  int32_t resetFrames = 0;
};
