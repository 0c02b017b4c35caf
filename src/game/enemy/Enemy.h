// The one interface through which the battle, its hit tests, its waves and
// the effect manager drive and read every enemy, and the base the enemy
// classes share: it keeps what the outside reads (position, hit points, the
// attack of the frame, the effect cue, the death phase, removed) and what the
// outside writes (damage, knock-back push, combo and hit flags, time scale,
// spawn request).
//
// Promises:
// - Construction leaves every member zero, false, (0, 0, 0) or empty.
// - Each getter returns the member of its name as last set; the base's
//   GetYaw and GetBeamRadius give 0 and its beam lists are always empty.
// - The base's Update and Draw do nothing; a class that fights overrides
//   them, and publishes its working values through the setters once per
//   update.
// - SetKnockback stores the push and whether it is strong (spread over
//   several frames) or weak (one frame); SetSpawnPosition stores a placement
//   request that stays until it is replaced, (0, 0, 0) meaning none.
//
// - The current behaviour state is owned here: SetState deletes the old one
//   and takes the new; UpdateArmor copies the state's armour flag and needs
//   a state (only the classes that fight call it, and they always hold one).
//
// Lifecycle: created by the battle's wave factory, owned by the battle's
// enemy list and deleted through the virtual destructor. The stage and the
// player it is handed are not owned. Main thread only.
#pragma once
#include <list>
#include <memory>
#include <vector>

#include "game/enemy/ai/EnemyAI.h"
#include "platform/math/MathTypes.h"

class Player;
class Stage;

class Enemy {
 public:
  Enemy() { ++live_; }
  virtual ~Enemy();
  Enemy(const Enemy&) = delete;
  Enemy& operator=(const Enemy&) = delete;

  // target: the player's body world matrix (the identity once the player
  // has died).
  virtual void Update(const Matrix& target);
  virtual void Draw();
  virtual void SetSpawnPosition(const Vector3& position) { spawnRequest_ = position; }
  virtual const Vector3& GetPosition() const { return position_; }
  virtual float GetYaw() const { return 0.0f; }
  virtual int GetHp() const { return hp_; }
  virtual void SetDamage(int damage) { damage_ = damage; }
  virtual float GetGaugeRate() const { return gaugeRate_; }
  virtual int GetAttackPower() const { return attackPower_; }
  virtual const Vector3& GetKnockOffset() const { return knockOffset_; }
  virtual float GetAttackRange() const { return attackRange_; }
  virtual int GetAttackAngle() const { return attackAngle_; }
  virtual const std::vector<Matrix>& GetBeamMatrices() const { return beamMatrices_; }
  virtual const std::vector<bool>& GetBeamLanded() const { return beamLanded_; }
  virtual float GetBeamRadius() const { return 0.0f; }
  virtual void SetKnockback(const Vector3& push, bool strong);
  virtual int GetKind() const { return kind_; }
  virtual float GetRadius() const { return radius_; }
  virtual int GetKillPoints() const { return killPoints_; }
  virtual void SetInCombo(bool inCombo) { inCombo_ = inCombo; }
  virtual void SetHitFrame(bool hitFrame) { hitFrame_ = hitFrame; }
  virtual void SetHitKind(int hitKind) { hitKind_ = hitKind; }
  virtual void SetTimeScale(float timeScale) { timeScale_ = timeScale; }
  virtual int GetCue() const { return cue_; }
  virtual int GetDeathPhase() const { return deathPhase_; }
  virtual bool IsArmored() const { return armoured_; }
  virtual bool IsRemoved() const { return removed_; }

  // Set by the battle after creation.
  void SetStage(Stage* stage) { stage_ = stage; }
  void SetPlayer(Player* player) { player_ = player; }

  // Tuning, written by the classes in their constructor (hit points also in
  // their update).
  void SetKind(int kind) { kind_ = kind; }
  void SetRadius(float radius) { radius_ = radius; }
  void SetKillPoints(int points) { killPoints_ = points; }
  void SetGaugeRate(float rate) { gaugeRate_ = rate; }
  void SetHp(int hp) { hp_ = hp; }

  // Published by the classes in their update.
  void SetPosition(const Vector3& position) { position_ = position; }
  void SetCue(int cue) { cue_ = cue; }
  void SetDeathPhase(int phase) { deathPhase_ = phase; }
  void SetRemoved(bool removed) { removed_ = removed; }
  void SetAttack(int power, const Vector3& knockOffset, float range, int angle);
  void UpdateArmor() { armoured_ = state_->IsArmored(); }

  // The behaviour state: replaced whole on every change.
  void SetState(std::unique_ptr<enemy_ai::EnemyAI> state) { state_ = std::move(state); }
  enemy_ai::EnemyAI* GetState() const { return state_.get(); }

  // The inputs, read by the classes in their update.
  Stage* GetStage() const { return stage_; }
  Player* GetPlayer() const { return player_; }
  const Vector3& GetSpawnPosition() const { return spawnRequest_; }
  const Vector3& GetKnockPush() const { return knockPush_; }
  bool IsKnockStrong() const { return knockStrong_; }
  int GetDamage() const { return damage_; }
  bool IsInCombo() const { return inCombo_; }
  bool IsHitFrame() const { return hitFrame_; }
  int GetHitKind() const { return hitKind_; }
  float GetTimeScale() const { return timeScale_; }
  // Enemies alive in the process, for leak checks.
  static int LiveCount() { return live_; }

 private:
  std::unique_ptr<enemy_ai::EnemyAI> state_;
  Stage* stage_ = nullptr;
  Player* player_ = nullptr;
  Vector3 spawnRequest_{0.0f, 0.0f, 0.0f};
  Vector3 position_{0.0f, 0.0f, 0.0f};
  Vector3 knockPush_{0.0f, 0.0f, 0.0f};
  int damage_ = 0;
  int kind_ = 0;
  float radius_ = 0.0f;
  int killPoints_ = 0;
  int hp_ = 0;
  int attackPower_ = 0;
  float gaugeRate_ = 0.0f;
  Vector3 knockOffset_{0.0f, 0.0f, 0.0f};
  bool knockStrong_ = false;
  float attackRange_ = 0.0f;
  int attackAngle_ = 0;
  bool armoured_ = false;
  std::vector<Matrix> beamMatrices_;
  std::vector<bool> beamLanded_;
  bool inCombo_ = false;
  bool hitFrame_ = false;
  int hitKind_ = 0;
  float timeScale_ = 0.0f;
  int cue_ = 0;
  int deathPhase_ = 0;
  bool removed_ = false;
  inline static int live_ = 0;
};

// The battle's enemies, in wave order; the list owns them.
using EnemyList = std::list<std::unique_ptr<Enemy>>;
