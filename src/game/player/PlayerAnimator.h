// The player's animation controller. It plays one clip at a time, walks
// through its steps, blends the five body parts from the posture at the start
// of a step toward the step's key pose, blends the pick and the guitar the
// same way, raises the one-frame hit signal of attack steps, plays the swing
// and solo sounds, and falls back to standing when a clip ends.
//
// Promises:
// - Update advances one frame. A step lasts while its blend parameter, raised
//   by speed × blend rate every frame, has not passed 1.001; the parameter is
//   not clamped, so the last frame of a step blends slightly past its pose.
// - A step's key-pose id, interruptible flag, movement scale and move take
//   effect at the start of the update after the one that entered the step.
// - A step index at or past the end of the clip counts as the end of the clip
//   (as a "Finish" step would), so a clip whose terminal step is missing, or
//   an empty one, falls back to standing instead of reading past its lists.
//   A key-pose id without a pose keeps the current pose; before the first
//   pose exists it blends toward the identity pose.
// - ChangeAnime switches only to a clip id of the table (0 to 5, 100 to 103,
//   106) and only when the id differs from the running clip and the current
//   step is interruptible; the knock-back clip (4) always restarts. Other ids
//   change nothing.
// - The clip-finished flag is true from the update that ended a clip until
//   the next update; the hit frame from the update that entered an attack
//   step until the next update.
// - GetRingDelay and GetAttackInfo give the current step's attack entry, or
//   "no attack" (0 and zeros) when the step has none.
// - The addresses returned by the getters stay valid for the controller's
//   life and see every later update.
// Lifecycle: created by the player with no clip; the owner asks for a clip
// before the first update (an update without one starts standing). The
// controller owns its clip and key pose; Release (also run by the destructor)
// deletes them and empties the lists.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/MathTypes.h"

class PlayerAnime;
class PlayerKeyFrame;

class PlayerAnimator {
 public:
  static constexpr int kPartCount = 5;

  PlayerAnimator();
  ~PlayerAnimator();
  PlayerAnimator(const PlayerAnimator&) = delete;
  PlayerAnimator& operator=(const PlayerAnimator&) = delete;

  void Update(const Matrix* currentParts);
  void ChangeAnime(int clipId, const Matrix* currentParts);
  void FinishPlayTheGuitar(int ringsLeft);
  void Release();

  void SetSteps(const std::vector<int32_t>& poseIds, const std::vector<float>& blendRates,
                const std::vector<bool>& interruptible, const std::vector<float>& moveScales,
                const std::vector<Vector3>& stepMoves);
  void SetAttackSteps(const std::vector<int32_t>& ringDelays, const std::vector<float>& reaches,
                      const std::vector<int32_t>& halfAngles, const std::vector<int32_t>& damages,
                      const std::vector<Vector3>& knockbacks);
  void SetSpeed(float speed) { speed_ = speed; }
  void SetInstrumentPose(const Matrix& pick, const Matrix& guitar);

  bool IsClipFinished() const { return clipFinished_; }
  bool IsHitFrame() const { return hitFrame_; }
  bool IsAttackActive() const { return attackActive_; }
  bool IsInterruptible() const { return interruptible_; }
  int GetPoseId() const { return poseId_; }
  float GetMoveScale() const { return moveScale_; }
  int GetRingDelay() const;
  const Vector3* GetStepMove() const { return &stepMove_; }
  const Matrix* GetBlendedParts() const { return blendedParts_; }
  const Matrix* GetPickLocal() const { return &pickLocal_; }
  const Matrix* GetGuitarLocal() const { return &guitarLocal_; }
  void GetAttackInfo(float& reach, int& halfAngle, int& damage, Vector3& knockback) const;

  // The running clip's id and position, for diagnostics and tests.
  int GetClipId() const { return clipId_; }
  int GetStepIndex() const { return stepIndex_; }
  float GetBlendParameter() const { return blend_; }

 private:
  PlayerAnime* CreateAnime(int clipId);
  void CreateKeyFrame();
  void StartClip(PlayerAnime* clip);
  void FallBackToStand(const Matrix* currentParts);
  void LoadCurrentStep();
  void PlayStepSounds();
  void BlendTowardKeyPose();
  int PoseIdAt(int step) const;
  bool IsAttackStep(int step) const;
  bool HasStep(int step) const;
  bool HasAttackEntry(int step) const;

  int clipId_ = -1;
  PlayerAnime* clip_ = nullptr;
  int poseId_ = 0;
  PlayerKeyFrame* keyFrame_ = nullptr;

  std::vector<int32_t> poseIds_;
  std::vector<float> blendRates_;
  float blend_ = 0.0f;
  std::vector<bool> interruptibleFlags_;
  bool interruptible_ = true;
  std::vector<float> moveScales_;
  float moveScale_ = 0.0f;
  std::vector<Vector3> stepMoves_;
  Vector3 stepMove_;

  std::vector<int32_t> ringDelays_;
  std::vector<float> reaches_;
  std::vector<int32_t> halfAngles_;
  std::vector<int32_t> damages_;
  std::vector<Vector3> knockbacks_;

  bool hitFrame_ = false;
  bool attackActive_ = false;
  bool guitarClip_ = false;
  bool guitarFirstSoundPlayed_ = false;
  bool guitarHitSoundPlayed_ = false;

  Matrix fromParts_[kPartCount];
  Matrix blendedParts_[kPartCount];
  Matrix targetParts_[kPartCount];
  Matrix pickLocal_;
  Matrix guitarLocal_;

  int stepIndex_ = 0;
  float speed_ = 1.0f;
  bool clipFinished_ = false;
};
