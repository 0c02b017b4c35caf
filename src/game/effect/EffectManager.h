// The battle's owner of every live visual effect: it is told of the player's
// hurts, the guitar's hits and the slow motion, watches the player and the
// enemies once per frame, and draws what runs between the blob shadows and
// the enemies.
//
// For now no effect exists, so every operation does nothing; the battle
// already calls each at its place in the frame.
//
// Lifecycle: one per battle, created by the battle after the player with the
// scene, the player and the address of the battle's enemy list (none of them
// owned), deleted by the battle. Main thread only.
#pragma once
#include "game/enemy/Enemy.h"
#include "platform/math/MathTypes.h"

class Player;
class SceneBase;

class EffectManager {
 public:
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
};
