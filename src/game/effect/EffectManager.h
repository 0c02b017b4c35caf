// The battle's owner of every live visual effect. It is told of the player's
// hurts, the guitar's hits and the slow motion; once per frame it watches
// the player (swing, dodge, dash, walking, solo, sound attack), every enemy's
// cue, the boss's beams and the positions where an enemy's death finished,
// starts the effects these call for with the enemies' action sounds, feeds
// every live effect and deletes each by its own removal rule. Draw shows
// them all in one fixed order inside one sprite pass (depth off).
//
// Promises:
// - Update runs its rules in a fixed order (swing trail, guitar hits, the
//   hit on the player, the overlays, footsteps, smoke, shocks, solo hits, the
//   sound attack, defeat bursts, dodge and dash trails, slashes, spins,
//   beams, boss hits, boss-death notes); the game generator is drawn only
//   for the effects' own scatter, an orb's one-in-two chance per flying beam
//   and a dead boss's note chance, in that order of rules.
// - A boss hit's note burst is set and updated at the hit, so its first
//   drawn frame is already at the hit point.
// - The hit flash on the player is drawn from the update after the hit; a
//   hit that replaces a live flash hides the new one until its first update.
// - Each enemy index keeps its own record of landed beams, emptied while
//   that enemy has no beams.
// - An enemy index that the list no longer has loses its slash and spin
//   before anything reads it; shock flags, one per index ever seen, stay.
// - Draw sends the effects' quads through its batch (EffectBatch): runs of
//   them go as single draws, the picture the same as one draw per quad.
// - Destroying the manager deletes every effect it still holds.
//
// Lifecycle: one per battle, created by the battle after the player with the
// scene, the player and the address of the battle's enemy list (none of them
// owned), deleted by the battle. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/enemy/Enemy.h"
#include "platform/math/MathTypes.h"

class EffectBase;
class EffectBatch;
class Player;
class SceneBase;

namespace effect {
class AvoidanceEffect;
class BossDamage;
class BossDeathEffect;
class DamageBlood;
class DashEffect;
class EnemyAppearance;
class EnemyAttackEffect;
class EnemyRotate;
class EnemyShock;
class EnemySlashEffect;
class FootSteps;
class GuitarAttackEffect;
class GuitarEffect;
class PlayTheGuitarEffect;
class SharpLanding;
class SharpOrb;
class SharpShoot;
class SlowMotion;
class Smoke;
class SoundAttackEffect;
}  // namespace effect

class EffectManager {
 public:
  // What the manager reads of the player, its animator, score and guitar
  // once per update.
  struct PlayerWatch {
    bool attackActive = false;
    bool hitFrame = false;
    bool avoiding = false;
    bool dashing = false;
    int moveCode = 0;
    bool playerSolo = false;
    bool scoreSolo = false;
    bool soundAttack = false;
    Vector3 position{0.0f, 0.0f, 0.0f};
    Matrix bodyWorld;
    Matrix guitarWorld;
  };
  using PlayerWatchSource = std::function<PlayerWatch()>;

  EffectManager(SceneBase* scene, Player* player, const EnemyList* enemies);
  ~EffectManager();
  EffectManager(const EffectManager&) = delete;
  EffectManager& operator=(const EffectManager&) = delete;

  // Once per frame, after the enemies' update and before the hit tests.
  void Update(const EnemyList& enemies);
  void Draw();
  // An enemy attack hurt the player.
  void OnPlayerHit();
  // A swing hit an enemy of the given kind at the given position.
  void OnGuitarHit(const Vector3& position, int kind);
  // Every frame while slow motion runs.
  void StartSlowMotion();

  // Tests drive the manager without a real player: while a source is set,
  // it replaces the readings of the player.
  void SetPlayerWatchForTest(PlayerWatchSource source) { watchSource_ = std::move(source); }

  // The live effects, per list, for tests and diagnostics.
  struct Counts {
    int swingTrail, guitarHits, enemyAttack, damageOverlay, slowMotionOverlay, footSteps, smokes, shocks, soloHits,
        soundAttack, defeatBursts, dodgeTrail, dashTrail, slashes, spins, orbs, shots, landings, bossHits,
        bossDeathNotes;
    int Total() const;
  };
  Counts GetCounts() const;
  bool IsEnemyAttackShown() const { return enemyAttackShown_; }
  // The live effects in the order Draw shows them (the hit flash on the
  // player only while it is shown).
  std::vector<EffectBase*> DrawList() const;

 private:
  template <typename T>
  using List = std::vector<std::unique_ptr<T>>;

  PlayerWatch Watch() const;
  void UpdateSwingTrail();
  void UpdateGuitarHits();
  void UpdateEnemyAttack();
  void UpdateOverlays();
  void UpdateFootSteps();
  void UpdateSmokes();
  void UpdateShocks();
  void UpdateSoloHits();
  void UpdateSoundAttack();
  void UpdateDefeatBursts();
  void UpdateTrails();
  void UpdateSlashes();
  void UpdateSpins();
  void UpdateBeams();
  void UpdateBossNotes();

  SceneBase* scene_;
  Player* player_;
  PlayerWatchSource watchSource_;
  PlayerWatch watch_;
  std::vector<Enemy*> enemies_;

  std::unique_ptr<effect::GuitarEffect> swingTrail_;
  int32_t swingIdleFrames_ = 0;
  List<effect::GuitarAttackEffect> guitarHits_;
  std::vector<Vector3> guitarHitPositions_;
  int32_t guitarHitTimer_ = 30;
  std::unique_ptr<effect::EnemyAttackEffect> enemyAttack_;
  int32_t enemyAttackTimer_ = 20;
  bool enemyAttackShown_ = false;
  std::unique_ptr<effect::DamageBlood> damageOverlay_;
  std::unique_ptr<effect::SlowMotion> slowMotionOverlay_;
  std::unique_ptr<effect::FootSteps> footSteps_;
  List<effect::Smoke> smokes_;
  std::vector<Vector3> smokePositions_;
  List<effect::EnemyShock> shocks_;
  std::vector<bool> shockArmed_;
  std::vector<int32_t> shockOwners_;
  List<effect::PlayTheGuitarEffect> soloHits_;
  bool soloHitDone_ = false;
  std::unique_ptr<effect::SoundAttackEffect> soundAttack_;
  List<effect::EnemyAppearance> defeatBursts_;
  std::unique_ptr<effect::AvoidanceEffect> dodgeTrail_;
  std::unique_ptr<effect::DashEffect> dashTrail_;
  List<effect::EnemySlashEffect> slashes_;
  std::vector<int32_t> slashOwners_;
  bool windPlayed_ = false;
  List<effect::EnemyRotate> spins_;
  std::vector<int32_t> spinOwners_;
  bool spinSoundPlayed_ = false;
  List<effect::SharpOrb> orbs_;
  List<effect::SharpShoot> shots_;
  List<effect::SharpLanding> landings_;
  // Per enemy index, the beams whose landing has been shown.
  std::vector<std::vector<int32_t>> landedBeams_;
  bool shotsCreated_ = false;
  bool chargePlayed_ = false;
  bool shotSoundPlayed_ = false;
  List<effect::BossDamage> bossHits_;
  Vector3 lastBossHit_{0.0f, 0.0f, 0.0f};
  List<effect::BossDeathEffect> bossDeathNotes_;
  // The pass's quad queue.
  std::unique_ptr<EffectBatch> batch_;
};
