// The character the user steers through the battle: hit points, MP and
// stamina; the dodge, the dash, invincibility and knock-back; walking relative
// to the camera, turning and keeping clear of walls; the five body parts posed
// by the animator; the guitar carried on the back or played in the hands; and
// the HUD it feeds every frame.
//
// Promises:
// - Update(cameraYaw) runs one frame in a fixed order: the death clip asked
//   for at hp 0 or below, the tint, the invincibility window, the judgement
//   glow, the actions (dodge on Space, dash on Shift, the rhythm score and its
//   animation request), the movement (knock-back, W/S/A/D walking relative to
//   the camera yaw in degrees, turning at most 10 degrees a frame, wall
//   checks), the pose, the guitar's placement, stamina recovery, then the HUD.
// - Stamina is an amount spent, 0 (full) down to -360 (empty), and never
//   leaves that range after an update; mp never exceeds 391 after AddMp (a
//   negative amount takes away); hp starts at 554 and may fall below 0.
// - A dodge or a hit keeps the player invincible on its frame and the 30
//   updates after it; Damage while invincible changes nothing.
// - SetKnockback of the zero vector changes nothing; otherwise it replaces any
//   running knock-back (strong: spread over five frames, weak: all at once).
// - At hp 0 or below no action, movement or guitar placement runs (the score
//   is no longer updated either); the pose keeps animating toward death.
// - The position is the body part's world translation as the last pose left
//   it. The pointers the getters hand out stay valid for the player's life
//   and see every later update.
// - Without a stage (or a stage without a collision model) no wall is found.
//
// Lifecycle: one per battle, created by the battle with its stage (not
// owned); the player creates and owns its HUD, animator, guitar and rhythm
// score. Release frees them (the destructor runs it too); nothing of the
// player may be used after it. Models, textures and sounds belong to their
// caches. Main thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"

class FwModel;
class Instrument;
class MusicalScore;
class PlayerAnimator;
class PlayerHud;
class Stage;

class Player {
 public:
  static constexpr int kPartCount = 5;
  static constexpr int32_t kMaxHp = 554;
  static constexpr int32_t kMaxMp = 391;
  static constexpr int32_t kEmptyStamina = -360;

  explicit Player(Stage* stage);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void Release();

  void Update(float cameraYaw);
  void Draw3D();
  void Draw2D();

  void SetPosition(const Vector3& position);
  void Turn(float degrees);
  void Damage(int32_t amount);
  void SetKnockback(const Vector3& knockback, bool strong);
  void AddMp(int32_t amount);
  void SetSoloRunning(bool running) { soloRunning = running; }
  void SetStagePoint(Vector3 point);
  void SetKillRatio(float ratio);
  void HideStageGauge();

  PlayerAnimator* GetAnimator() const { return animator.get(); }
  MusicalScore* GetScore() const { return score.get(); }
  Instrument* GetInstrument() const { return instrument.get(); }
  const Matrix* GetBodyWorld() const { return &partWorld[0]; }
  const Vector3& GetPosition();
  float GetPositionPitch() const;
  float GetRadius() const { return radius; }
  int32_t GetHp() const { return hp; }
  int32_t GetMp() const { return mp; }
  bool IsInvincible() const { return invincible; }
  bool IsAvoiding() const { return avoiding; }
  bool IsDashing() const { return dashing; }
  int32_t GetMoveCode() const { return moveCode; }
  bool IsSoloRunning() const { return soloRunning; }
  bool IsStageGaugeFull() const;
  bool IsRhythmActive() const;
  int32_t GetComboStep() const;
  int32_t GetJudgement() const;
  bool IsNotBigMiss() const;
  bool IsSoloPlaying() const;
  float GetTimeScale() const;

  // The rest of the state, for the HUD's owner, diagnostics and tests.
  PlayerHud* GetHud() const { return hud.get(); }
  const Matrix* GetPartWorld(int part) const { return &partWorld[part]; }
  const Matrix& GetOrientation() const { return orientation; }
  const Vector4& GetBodyTint() const { return bodyTint; }
  const Vector3& GetMoveVector() const { return moveVector; }
  const Vector3& GetKnockVector() const { return knockVector; }
  int32_t GetKnockStrength() const { return knockStrength; }
  float GetTurnRate() const { return turnRate; }
  int32_t GetStamina() const { return stamina; }
  int32_t GetStaminaDelay() const { return staminaDelay; }
  int32_t GetDashState() const { return dashState; }
  bool IsGlowing() const { return glow; }

 private:
  void UpdateInvincibility();
  void UpdateGlow();
  void UpdateActions();
  void Dodge();
  void Dash();
  void UpdateMovement(float cameraYaw);
  void Knockback(float moveScale);
  void Walk(float cameraYaw);
  void Footsteps();
  void UpdatePose();
  void PlaceInstrument();
  void RecoverStamina();
  void WallCheck(float probe, const Vector3& direction, Vector3& v, bool rescale, float moveScale) const;

  Stage* stage;
  std::unique_ptr<PlayerHud> hud;
  std::unique_ptr<PlayerAnimator> animator;
  std::unique_ptr<Instrument> instrument;
  std::unique_ptr<MusicalScore> score;
  Vector3 moveVector{0.0f, 0.0f, 0.0f};
  Vector3 positionCopy{0.0f, 0.0f, 0.0f};
  Vector3 knockVector{0.0f, 0.0f, 0.0f};
  int32_t knockStrength = 10;
  FwModel* partModels[kPartCount] = {};
  Vector4 bodyTint{0.0f, 0.0f, 0.0f, 1.0f};
  Matrix partWorld[kPartCount];
  Matrix orientation;
  Matrix partLocal[kPartCount];
  Matrix partPivot[kPartCount];
  float walkSpeed = 0.5f;
  float turnRate = 10.0f;
  int32_t moveCode = 0;
  bool walkSoundOn = false;
  int32_t walkSoundTimer = 0;
  int32_t dashState = 2;
  bool dashing = false;
  bool dashSoundArmed = true;
  bool invincible = false;
  int32_t invincibleTimer = 30;
  bool avoiding = false;
  bool soloRunning = false;
  bool glow = false;
  float radius = 2.0f;
  int32_t hp = kMaxHp;
  int32_t mp = 0;
  int32_t stamina = 0;
  int32_t staminaDelay = 0;
};
