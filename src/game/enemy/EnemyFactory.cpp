/*
 * Turns a type id into a newly built enemy owned by the caller. An id without a case, such as 7,
 * gives null, so the result needs a test before use.
 */
#include "game/enemy/EnemyFactory.h"

#include "game/enemy/BossDoni.h"
#include "game/enemy/Doni.h"
#include "game/enemy/InertEnemies.h"
#include "game/enemy/Reni.h"

std::unique_ptr<Enemy> CreateEnemy(EnemyTypeId id) {
  switch (id) {
    case 0: return std::make_unique<Doni>();
    case 1: return std::make_unique<Reni>();
    case 2: return std::make_unique<enemy_inert::Mini>();
    case 3: return std::make_unique<enemy_inert::Fani>();
    case 4: return std::make_unique<enemy_inert::Soni>();
    case 5: return std::make_unique<enemy_inert::Rani>();
    case 6: return std::make_unique<enemy_inert::Sini>();
    // Id 8 is above kLastCommonEnemyTypeId, which makes a wave that starts with it the boss wave.
    case 8: return std::make_unique<BossDoni>();
    default: return nullptr;
  }
}
