// The base of the player's animation clips: an ordered list of steps, each
// naming a key pose to blend toward, its blend rate, whether it may be
// interrupted, the movement scale and the step's own move, and for attack
// clips one attack entry per step (ring delay, reach, half-angle, damage,
// knock-back).
//
// Promises:
// - A subclass constructor loads its steps in order; a step whose key-pose id
//   file or step record cannot be read in full is left out, and so is a
//   blended step whose blend rate is not a positive number (it would never
//   end). The terminal steps "Finish" and "Loop" are never blended, so they
//   are kept whatever rate their record holds. An attack
//   entry whose record cannot be read in full is left out. Nothing is
//   reported; the lists after a left-out entry move up by one.
// - The lists are complete when the constructor returns and never change.
// - PassSteps and PassAttackSteps hand copies of the lists to the owner set
//   with SetAnimator; without an owner they do nothing.
// Lifecycle: created by the animation controller at a clip change and owned
// by it until it is replaced; the owner is not owned.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

class PlayerAnimator;

class PlayerAnime {
 public:
  PlayerAnime();
  virtual ~PlayerAnime();
  PlayerAnime(const PlayerAnime&) = delete;
  PlayerAnime& operator=(const PlayerAnime&) = delete;

  void SetAnimator(PlayerAnimator* animator);
  void PassSteps() const;
  void PassAttackSteps() const;

  void LoadStep(const std::string& poseIdPath, const std::string& stepRecordPath);
  void LoadAttackStep(const std::string& attackRecordPath);

  const std::vector<int32_t>& GetPoseIds() const { return poseIds_; }
  const std::vector<float>& GetBlendRates() const { return blendRates_; }
  const std::vector<bool>& GetInterruptibleFlags() const { return interruptible_; }
  const std::vector<float>& GetMoveScales() const { return moveScales_; }
  const std::vector<Vector3>& GetStepMoves() const { return stepMoves_; }
  const std::vector<int32_t>& GetRingDelays() const { return ringDelays_; }
  const std::vector<float>& GetReaches() const { return reaches_; }
  const std::vector<int32_t>& GetHalfAngles() const { return halfAngles_; }
  const std::vector<int32_t>& GetDamages() const { return damages_; }
  const std::vector<Vector3>& GetKnockbacks() const { return knockbacks_; }

  // The files of a step named like "KickUp/KickUp1" and of an attack entry.
  static std::string PoseIdPath(const std::string& stepName);
  static std::string StepRecordPath(const std::string& stepName);
  static std::string AttackRecordPath(const std::string& attackName);

 protected:
  void AddStep(const std::string& stepName);
  // A step followed by its attack entry.
  void AddAttackStep(const std::string& stepName, const std::string& attackName);

 private:
  PlayerAnimator* animator_ = nullptr;
  std::vector<int32_t> poseIds_;
  std::vector<float> blendRates_;
  std::vector<bool> interruptible_;
  std::vector<float> moveScales_;
  std::vector<Vector3> stepMoves_;
  std::vector<int32_t> ringDelays_;
  std::vector<float> reaches_;
  std::vector<int32_t> halfAngles_;
  std::vector<int32_t> damages_;
  std::vector<Vector3> knockbacks_;
};
