/*
 * Turns the frame's readings of the player, enemies and scene into visual effects and their
 * sounds, then updates and removes those effects. Update refreshes the enemy pointers and takes
 * one snapshot of the player, which the rule methods after it share. Lists whose effects need an
 * owner index or a position keep it in a parallel vector, so both must grow and shrink together.
 * Boolean latches turn a cue lasting several frames into one start or one sound. Hits arrive
 * between updates through the On methods, and Draw walks the pointers that DrawList borrows from
 * the manager.
 */
#include "game/effect/EffectManager.h"

#include <algorithm>

#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/BeamEffects.h"
#include "game/effect/EffectBatch.h"
#include "game/effect/EnemyAttackEffects.h"
#include "game/effect/NoteBurstEffects.h"
#include "game/effect/PlayerHitEffects.h"
#include "game/effect/PlayerTrailEffects.h"
#include "game/instrument/Instrument.h"
#include "game/instrument/MusicalScore.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/scene/SceneBase.h"
#include "platform/Random.h"

namespace {

// The enemies' cues.
constexpr int kCueHop = 1, kCueLanding = 2, kCueSlash = 3, kCueSlashWind = 4, kCueSpin = 5, kCueSpinSound = 6,
              kCueBeamCharge = 7;
// The two thresholds differ: a hit on kind 7 already makes a note burst, while death notes start
// at kind 8.
constexpr int kBossHitKind = 7;
constexpr int kBossKind = 8;
constexpr float kSoundCurve = 50.0f;

void Play3D(const char* path, const Vector3& position, float volume) {
  SoundCache::GetInstance().PlaySound3D(path, position, volume, false, kSoundCurve);
}

// Removes the entry at index, moving every later entry one place forward.
template <typename T>
void EraseEffectAt(size_t index, std::vector<T>& list) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Deletes every effect for which done answers true, with its entry in a
// parallel list when one is given; every entry is examined once.
template <typename T, typename Parallel = int>
void RemoveWhere(std::vector<std::unique_ptr<T>>& effects, bool (*done)(T&), std::vector<Parallel>* parallel = nullptr) {
  // After an erase the index stays put, because the next entry has moved into its place. A
  // parallel list must have the same length on entry; erasing at the same index keeps the pairs
  // aligned.
  for (size_t i = 0; i < effects.size();) {
    if (!done(*effects[i])) {
      ++i;
      continue;
    }
    EraseEffectAt(i, effects);
    if (parallel) EraseEffectAt(i, *parallel);
  }
}

template <typename T>
bool Ended(T& effect) {
  return effect.IsEnd();
}

template <typename T>
void UpdateAll(std::vector<std::unique_ptr<T>>& effects, const Matrix& world) {
  for (auto& e : effects) e->Update(world);
}

template <typename T>
void DrawAll(std::vector<std::unique_ptr<T>>& effects) {
  for (auto& e : effects) e->Draw();
}

bool Owns(const std::vector<int32_t>& owners, int32_t index) {
  return std::find(owners.begin(), owners.end(), index) != owners.end();
}

// Deletes the entries whose owner index the enemy list no longer has.
template <typename T>
void DropVanishedOwners(std::vector<std::unique_ptr<T>>& effects, std::vector<int32_t>& owners, size_t enemyCount) {
  // With owners 0 and 2 and two enemies left, the entry for 2 goes and the one for 0 stays. What
  // remains can index the enemy list without a range check.
  for (size_t i = 0; i < owners.size();) {
    if (static_cast<size_t>(owners[i]) < enemyCount) {
      ++i;
      continue;
    }
    EraseEffectAt(i, effects);
    EraseEffectAt(i, owners);
  }
}

// The index must already be in owners, which callers establish with Owns; otherwise the search
// yields the end position, where nothing may be erased.
template <typename T>
void DeleteOwnedBy(std::vector<std::unique_ptr<T>>& effects, std::vector<int32_t>& owners, int32_t index) {
  const auto at = std::find(owners.begin(), owners.end(), index);
  const size_t i = static_cast<size_t>(at - owners.begin());
  EraseEffectAt(i, effects);
  EraseEffectAt(i, owners);
}

template <typename T>
int CountOf(const std::unique_ptr<T>& single) {
  return single ? 1 : 0;
}

template <typename T>
int CountOf(const std::vector<std::unique_ptr<T>>& list) {
  return static_cast<int>(list.size());
}

}  // namespace

// The enemy pointers are borrowed. A null list leaves them empty until the first Update fills
// them.
EffectManager::EffectManager(SceneBase* scene, Player* player, const EnemyList* enemies)
    : scene_(scene), player_(player), batch_(std::make_unique<EffectBatch>()) {
  if (enemies)
    for (const auto& enemy : *enemies) enemies_.push_back(enemy.get());
}

// Defined here because the header only forward-declares the effect classes, and deleting through
// unique_ptr needs their full definitions.
EffectManager::~EffectManager() = default;

// A test source replaces the whole reading. Without a player the defaults stand, meaning no action
// and move code 0, so no player-driven effect starts; a missing animator, score or instrument
// likewise leaves its own fields at rest.
EffectManager::PlayerWatch EffectManager::Watch() const {
  if (watchSource_) return watchSource_();
  PlayerWatch w;
  if (!player_) return w;
  const PlayerAnimator* animator = player_->GetAnimator();
  const MusicalScore* score = player_->GetScore();
  const Instrument* instrument = player_->GetInstrument();
  w.attackActive = animator && animator->IsAttackActive();
  w.hitFrame = animator && animator->IsHitFrame();
  w.avoiding = player_->IsAvoiding();
  w.dashing = player_->IsDashing();
  w.moveCode = player_->GetMoveCode();
  w.playerSolo = player_->IsSoloPlaying();
  w.scoreSolo = score && score->IsSoloPlaying();
  w.soundAttack = score && score->IsSoundAttack();
  w.position = player_->GetPosition();
  w.bodyWorld = *player_->GetBodyWorld();
  if (instrument) w.guitarWorld = *instrument->GetGuitarWorld();
  return w;
}

void EffectManager::Update(const EnemyList& enemies) {
  // The raw pointers are rebuilt each frame so that none outlives an enemy removed from the list.
  // An enemy's position here is the index that the owner lists store.
  enemies_.clear();
  for (const auto& enemy : enemies) enemies_.push_back(enemy.get());
  // Taken once, before the rules, so that they all act on the same reading of the player.
  watch_ = Watch();
  UpdateSwingTrail();
  UpdateGuitarHits();
  UpdateEnemyAttack();
  UpdateOverlays();
  UpdateFootSteps();
  UpdateSmokes();
  UpdateShocks();
  UpdateSoloHits();
  UpdateSoundAttack();
  UpdateDefeatBursts();
  UpdateTrails();
  UpdateSlashes();
  UpdateSpins();
  UpdateBeams();
  UpdateBossNotes();
}

// The trail outlives the swing: it goes on following the guitar through 29 idle updates and is
// deleted on the 30th. A dodge or the player's solo deletes it at once, even in the update that
// made it.
void EffectManager::UpdateSwingTrail() {
  if (watch_.attackActive && !swingTrail_) {
    swingTrail_ = std::make_unique<effect::GuitarEffect>();
    swingTrail_->Set(watch_.guitarWorld);
    swingIdleFrames_ = 0;
  }
  // Counts idle updates since the trail was made or removed; a new swing during a live trail does
  // not zero the count.
  if (!watch_.attackActive) ++swingIdleFrames_;
  if (swingIdleFrames_ >= 30 || watch_.avoiding || watch_.playerSolo) {
    swingTrail_.reset();
    swingIdleFrames_ = 0;
  } else if (swingTrail_) {
    swingTrail_->Update(watch_.guitarWorld);
  }
}

// All sparks share one countdown, which the latest hit restarts at 30. It drops by one per update
// while sparks exist, so they are cleared together in the 31st update after that hit, when it
// reaches -1.
void EffectManager::UpdateGuitarHits() {
  if (!guitarHits_.empty()) {
    for (size_t i = 0; i < guitarHits_.size(); ++i) guitarHits_[i]->Update(GroundTranslation(guitarHitPositions_[i]));
    --guitarHitTimer_;
  }
  if (guitarHitTimer_ < 0) {
    guitarHits_.clear();
    guitarHitPositions_.clear();
  }
}

// From 20 the timer reaches -1 in the 21st update after the hit, which removes the flash. It then
// stays negative, and the repeated reset does nothing until OnPlayerHit sets it again.
void EffectManager::UpdateEnemyAttack() {
  if (enemyAttack_) {
    enemyAttackShown_ = true;
    enemyAttack_->Update(Matrix::CreateTranslation(watch_.position));
    --enemyAttackTimer_;
  }
  if (enemyAttackTimer_ < 0) {
    enemyAttackShown_ = false;
    enemyAttack_.reset();
  }
}

void EffectManager::UpdateOverlays() {
  if (damageOverlay_) {
    damageOverlay_->Update(Matrix::Identity);
    // Checked after the update, so an overlay that finishes in this frame is gone before Draw.
    if (damageOverlay_->IsEnd()) damageOverlay_.reset();
  }
  if (slowMotionOverlay_) {
    slowMotionOverlay_->Update(Matrix::Identity);
    if (slowMotionOverlay_->IsEnd()) slowMotionOverlay_.reset();
  }
}

// Prints are laid only while the player moves, but Refresh runs every frame, so the object lasts
// after the player stops until it reports itself no longer alive.
void EffectManager::UpdateFootSteps() {
  if (!footSteps_ && watch_.moveCode != 0) {
    footSteps_ = std::make_unique<effect::FootSteps>();
    footSteps_->Set(Matrix::Identity);
  }
  if (!footSteps_) return;
  if (watch_.moveCode != 0) footSteps_->Update(watch_.bodyWorld);
  footSteps_->Refresh(watch_.bodyWorld);
  if (!footSteps_->IsAlive()) footSteps_.reset();
}

// There is no latch here: an enemy adds a puff and a sound in each update in which it shows the
// hop cue. The position is copied at that moment, so the puff stays where the hop began even if
// the enemy moves on.
void EffectManager::UpdateSmokes() {
  for (Enemy* enemy : enemies_) {
    if (enemy->GetCue() != kCueHop) continue;
    smokes_.push_back(std::make_unique<effect::Smoke>());
    smokePositions_.push_back(enemy->GetPosition());
    smokes_.back()->Set(Matrix::Identity);
    Play3D(data_layout::kHopSound.c_str(), enemy->GetPosition(), 1.0f);
  }
  // A puff answers IsEnd with "still alive".
  RemoveWhere<effect::Smoke, Vector3>(
      smokes_, [](effect::Smoke& smoke) { return !smoke.IsEnd(); }, &smokePositions_);
  for (size_t i = 0; i < smokes_.size(); ++i) smokes_[i]->Update(GroundTranslation(smokePositions_[i]));
}

void EffectManager::UpdateShocks() {
  for (size_t i = 0; i < enemies_.size(); ++i) {
    while (shockArmed_.size() < enemies_.size()) shockArmed_.push_back(true);
    Enemy* enemy = enemies_[i];
    // One shock at a time per enemy index: the flag is cleared when a shock starts and set again
    // when that shock ends, so a landing cue held over many frames does not stack shocks.
    if (enemy->GetCue() != kCueLanding || !shockArmed_[i]) continue;
    shockArmed_[i] = false;
    shocks_.push_back(std::make_unique<effect::EnemyShock>());
    shockOwners_.push_back(static_cast<int32_t>(i));
    // The landing point is given in this first update; the shared update below then passes the
    // identity to new and old shocks alike.
    shocks_.back()->Update(Matrix::CreateTranslation(enemy->GetPosition()));
    Play3D(data_layout::kLandingShockSound.c_str(), enemy->GetPosition(), 0.6f);
  }
  UpdateAll(shocks_, Matrix::Identity);
  for (size_t i = 0; i < shocks_.size();) {
    if (!shocks_[i]->IsEnd()) {
      ++i;
      continue;
    }
    // The owner index stays valid even if the enemy list has shrunk, because the flag list only
    // grows.
    shockArmed_[static_cast<size_t>(shockOwners_[i])] = true;
    EraseEffectAt(i, shocks_);
    EraseEffectAt(i, shockOwners_);
  }
}

// A hit frame can last several updates, so the latch allows one effect per unbroken run of them.
// The latch opens again once the hit frame or the score's solo ends.
void EffectManager::UpdateSoloHits() {
  const bool soloHitFrame = watch_.scoreSolo && watch_.hitFrame;
  if (!soloHitFrame) soloHitDone_ = false;
  if (soloHitFrame && !soloHitDone_) {
    soloHits_.push_back(std::make_unique<effect::PlayTheGuitarEffect>());
    soloHitDone_ = true;
  }
  UpdateAll(soloHits_, watch_.bodyWorld);
  RemoveWhere(soloHits_, &Ended<effect::PlayTheGuitarEffect>);
}

// The effect lives exactly as long as the sound attack and is deleted without a fade in the first
// update that finds it over.
void EffectManager::UpdateSoundAttack() {
  if (!watch_.soundAttack) {
    soundAttack_.reset();
    return;
  }
  if (!soundAttack_) soundAttack_ = std::make_unique<effect::SoundAttackEffect>();
  soundAttack_->Update(watch_.guitarWorld);
}

void EffectManager::UpdateDefeatBursts() {
  // Either a missing scene or a null list means no new bursts; those already live are still
  // updated below.
  if (const std::list<Vector3>* positions = scene_ ? scene_->GetDefeatPositions() : nullptr) {
    for (const Vector3& p : *positions) {
      defeatBursts_.push_back(std::make_unique<effect::EnemyAppearance>());
      defeatBursts_.back()->Set(GroundTranslation(p));
      Play3D(data_layout::kDefeatSound.c_str(), p, 0.5f);
    }
  }
  UpdateAll(defeatBursts_, Matrix::Identity);
  // The front burst is the oldest, and its end clears the whole list.
  if (!defeatBursts_.empty() && defeatBursts_.front()->IsEnd()) defeatBursts_.clear();
}

namespace {

// Creates the trail on the first active frame, sets and updates it in that same call, and deletes
// it on the first inactive one. A later dodge or dash therefore starts with a fresh trail.
template <typename T>
void FollowWhile(bool active, std::unique_ptr<T>& trail, const Matrix& world) {
  if (!active) {
    trail.reset();
    return;
  }
  if (!trail) {
    trail = std::make_unique<T>();
    trail->Set(world);
  }
  trail->Update(world);
}

}  // namespace

void EffectManager::UpdateTrails() {
  FollowWhile(watch_.avoiding, dodgeTrail_, watch_.bodyWorld);
  FollowWhile(watch_.dashing, dashTrail_, watch_.bodyWorld);
}

void EffectManager::UpdateSlashes() {
  // Must come first: the loop at the end uses the stored owners to index the enemies directly.
  DropVanishedOwners(slashes_, slashOwners_, enemies_.size());
  for (size_t i = 0; i < enemies_.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    const int cue = enemies_[i]->GetCue();
    // Read before a slash is added, so it describes the state on entry. A slash added below cannot
    // be deleted in the same pass, since deletion needs a different cue.
    const bool owned = Owns(slashOwners_, index);
    if (cue == kCueSlash && !owned) {
      slashes_.push_back(std::make_unique<effect::EnemySlashEffect>());
      slashOwners_.push_back(index);
      // One flag serves all enemies: any new slash allows the wind sound again, and the first wind
      // cue after it uses that up.
      windPlayed_ = false;
    }
    if (cue == kCueSlashWind && !windPlayed_) {
      windPlayed_ = true;
      Play3D(data_layout::kWindSound.c_str(), enemies_[i]->GetPosition(), 1.0f);
    }
    if (cue != kCueSlash && owned) DeleteOwnedBy(slashes_, slashOwners_, index);
  }
  for (size_t i = 0; i < slashes_.size(); ++i)
    slashes_[i]->Update(Matrix::CreateTranslation(enemies_[static_cast<size_t>(slashOwners_[i])]->GetPosition()));
}

// Works like the slashes, except that the spin survives the change to the sound cue and goes only
// when the enemy shows neither of the two cues.
void EffectManager::UpdateSpins() {
  DropVanishedOwners(spins_, spinOwners_, enemies_.size());
  for (size_t i = 0; i < enemies_.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    const int cue = enemies_[i]->GetCue();
    const bool owned = Owns(spinOwners_, index);
    if (cue == kCueSpin && !owned) {
      spins_.push_back(std::make_unique<effect::EnemyRotate>());
      spinOwners_.push_back(index);
      spinSoundPlayed_ = false;
    }
    if (cue == kCueSpinSound && !spinSoundPlayed_) {
      spinSoundPlayed_ = true;
      SoundCache::GetInstance().PlaySound(data_layout::kSpinSound.c_str(), 1.0f, false);
    }
    if (cue != kCueSpin && cue != kCueSpinSound && owned) DeleteOwnedBy(spins_, spinOwners_, index);
  }
  for (size_t i = 0; i < spins_.size(); ++i)
    spins_[i]->Update(Matrix::CreateTranslation(enemies_[static_cast<size_t>(spinOwners_[i])]->GetPosition()));
}

// One volley runs through three latches shared by all enemies. The charge cue plays its sound and
// rearms the shots; the first update with beams then plays one shot sound and makes a shot per
// beam, and beams in flight rearm the charge. Landings are tracked per enemy and beam instead,
// since beams land at different times.
void EffectManager::UpdateBeams() {
  // Grows but does not shrink, so every current enemy index has a record.
  if (landedBeams_.size() < enemies_.size()) landedBeams_.resize(enemies_.size());
  for (size_t e = 0; e < enemies_.size(); ++e) {
    Enemy* enemy = enemies_[e];
    const std::vector<Matrix>& beams = enemy->GetBeamMatrices();
    std::vector<int32_t>& landed = landedBeams_[e];
    if (beams.empty()) {
      // Beam numbers start again at 0 in the next volley, and a stale record would suppress its
      // landings.
      landed.clear();
      continue;
    }
    chargePlayed_ = false;
    const std::vector<bool>& landedFlags = enemy->GetBeamLanded();
    for (size_t b = 0; b < beams.size(); ++b) {
      const Vector3 point = beams[b].Translation();
      const Matrix at = Matrix::CreateTranslation(point);
      if (!shotSoundPlayed_) {
        shotSoundPlayed_ = true;
        Play3D(data_layout::kBeamShotSound.c_str(), enemy->GetPosition(), 0.5f);
      }
      if (!shotsCreated_) {
        shots_.push_back(std::make_unique<effect::SharpShoot>());
        shots_.back()->Set(at);
      }
      // A beam beyond the end of the flags counts as still flying. With three beams and flags true
      // and false, beam 0 lands while beams 1 and 2 each get a chance of an orb.
      const bool hasLanded = b < landedFlags.size() && landedFlags[b];
      const int32_t beam = static_cast<int32_t>(b);
      if (!hasLanded) {
        // One number is drawn for every flying beam in every update, so changing when this runs
        // shifts all later results of the game generator.
        if (platform::GameRand() % 2 == 0) {
          orbs_.push_back(std::make_unique<effect::SharpOrb>());
          orbs_.back()->Set(at);
        }
      } else if (!Owns(landed, beam)) {
        landings_.push_back(std::make_unique<effect::SharpLanding>());
        landings_.back()->Set(at);
        landed.push_back(beam);
        Play3D(data_layout::kBeamLandingSound.c_str(), point, 1.0f);
      }
    }
    // Set after the beam loop, so that all beams of this enemy get their shot before the latch
    // closes.
    shotsCreated_ = true;
  }
  // Removal comes before the update here, so an effect that ends in the update below stays in its
  // list until the next frame's pass.
  RemoveWhere(orbs_, &Ended<effect::SharpOrb>);
  RemoveWhere(shots_, &Ended<effect::SharpShoot>);
  RemoveWhere(landings_, &Ended<effect::SharpLanding>);
  UpdateAll(orbs_, Matrix::Identity);
  UpdateAll(shots_, Matrix::Identity);
  UpdateAll(landings_, Matrix::Identity);
  for (Enemy* enemy : enemies_) {
    if (enemy->GetCue() != kCueBeamCharge || chargePlayed_) continue;
    shotsCreated_ = false;
    chargePlayed_ = true;
    shotSoundPlayed_ = false;
    Play3D(data_layout::kBeamChargeSound.c_str(), enemy->GetPosition(), 1.0f);
  }
}

void EffectManager::UpdateBossNotes() {
  // All live bursts are moved to the latest boss hit, not to the point where each began.
  UpdateAll(bossHits_, GroundTranslation(lastBossHit_));
  RemoveWhere(bossHits_, &Ended<effect::BossDamage>);
  for (Enemy* enemy : enemies_) {
    // Tested before the random draw, so living enemies and lesser kinds take nothing from the
    // generator. A dead boss gets a note in about half of the updates for as long as it stays in
    // the list.
    if (enemy->GetKind() < kBossKind || enemy->GetHp() > 0) continue;
    if (platform::GameRand() % 2 != 0) continue;
    bossDeathNotes_.push_back(std::make_unique<effect::BossDeathEffect>());
    bossDeathNotes_.back()->Set(GroundTranslation(enemy->GetPosition()));
  }
  UpdateAll(bossDeathNotes_, Matrix::Identity);
  RemoveWhere(bossDeathNotes_, &Ended<effect::BossDeathEffect>);
}

void EffectManager::OnPlayerHit() {
  // A replaced flash is hidden until its first update, which sets its
  // matrices; drawn before that it would show at the origin.
  if (enemyAttack_) enemyAttackShown_ = false;
  enemyAttack_ = std::make_unique<effect::EnemyAttackEffect>();
  enemyAttack_->Set(Matrix::Identity);
  enemyAttackTimer_ = 20;
  // A hurt during a live overlay does not restart it.
  if (!damageOverlay_) damageOverlay_ = std::make_unique<effect::DamageBlood>();
}

void EffectManager::OnGuitarHit(const Vector3& position, int kind) {
  const Matrix at = GroundTranslation(position);
  guitarHits_.push_back(std::make_unique<effect::GuitarAttackEffect>());
  guitarHitPositions_.push_back(position);
  guitarHits_.back()->Set(at);
  // Updated here as well as set, because hits come after the frame's Update and the sparks are
  // drawn before the next one.
  guitarHits_.back()->Update(at);
  guitarHitTimer_ = 30;
  if (kind < kBossHitKind) return;
  bossHits_.push_back(std::make_unique<effect::BossDamage>());
  lastBossHit_ = position;
  bossHits_.back()->Set(at);
  // Updated at once, like the sparks: a burst not yet updated would be drawn
  // at the world origin at full alpha on the hit frame.
  bossHits_.back()->Update(at);
}

// Called repeatedly, so a live overlay is left alone; if it has ended while slow motion still
// runs, the next call starts another.
void EffectManager::StartSlowMotion() {
  if (!slowMotionOverlay_) slowMotionOverlay_ = std::make_unique<effect::SlowMotion>();
}

// The pointers are borrowed and hold until an update or a hit replaces or deletes an effect. The
// overlays come last so that they cover the rest.
std::vector<EffectBase*> EffectManager::DrawList() const {
  std::vector<EffectBase*> list;
  auto single = [&list](EffectBase* e) {
    if (e) list.push_back(e);
  };
  auto all = [&list](const auto& effects) {
    for (const auto& e : effects) list.push_back(e.get());
  };
  single(swingTrail_.get());
  all(guitarHits_);
  all(bossHits_);
  if (enemyAttackShown_) single(enemyAttack_.get());
  single(footSteps_.get());
  all(smokes_);
  all(shocks_);
  all(soloHits_);
  single(soundAttack_.get());
  all(defeatBursts_);
  all(bossDeathNotes_);
  all(orbs_);
  all(shots_);
  all(landings_);
  single(dodgeTrail_.get());
  single(dashTrail_.get());
  all(slashes_);
  all(spins_);
  single(damageOverlay_.get());
  single(slowMotionOverlay_.get());
  return list;
}

void EffectManager::Draw() {
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  sprite.Begin(false, true);
  const bool batched = batch_->Open();
  for (EffectBase* effect : DrawList()) effect->Draw();
  // Closing flushes the queued quads, so it must happen before the sprite pass ends. If the batch
  // did not open, the effects have already drawn themselves and there is nothing to close.
  if (batched) batch_->Close();
  sprite.End();
}

int EffectManager::Counts::Total() const {
  return swingTrail + guitarHits + enemyAttack + damageOverlay + slowMotionOverlay + footSteps + smokes + shocks +
         soloHits + soundAttack + defeatBursts + dodgeTrail + dashTrail + slashes + spins + orbs + shots + landings +
         bossHits + bossDeathNotes;
}

// The values are matched to the fields of Counts by position, and all are int, so a swapped pair
// would still compile. A hidden hit flash is counted here although DrawList leaves it out.
EffectManager::Counts EffectManager::GetCounts() const {
  return {CountOf(swingTrail_), CountOf(guitarHits_),   CountOf(enemyAttack_), CountOf(damageOverlay_),
          CountOf(slowMotionOverlay_), CountOf(footSteps_), CountOf(smokes_), CountOf(shocks_),
          CountOf(soloHits_),   CountOf(soundAttack_),  CountOf(defeatBursts_), CountOf(dodgeTrail_),
          CountOf(dashTrail_),  CountOf(slashes_),      CountOf(spins_),       CountOf(orbs_),
          CountOf(shots_),      CountOf(landings_),     CountOf(bossHits_),    CountOf(bossDeathNotes_)};
}
