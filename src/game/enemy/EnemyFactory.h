// The waves' factory: the enemy of each type id of an encounter script.
//
// | id | class |
// |---|---|
// | 0 | Doni |
// | 1 | Reni |
// | 2 to 6 | Mini, Fani, Soni, Rani, Sini |
// | 8 | BossDoni |
// | 7, below 0, above 8 | nothing |
//
// Promises: CreateEnemy returns a new enemy of the id's class, or null for an
// id that names none. Stateless.
#pragma once
#include <cstdint>
#include <memory>

#include "game/enemy/Enemy.h"

using EnemyTypeId = int32_t;

// A wave whose first id is above this one is the boss wave.
inline constexpr EnemyTypeId kLastCommonEnemyTypeId = 7;

std::unique_ptr<Enemy> CreateEnemy(EnemyTypeId id);
