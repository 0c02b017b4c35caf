/*
 * Defines the destructors of enemy types that add no behaviour to the base.
 */
#include "game/enemy/InertEnemies.h"

namespace enemy_inert {

Mini::~Mini() = default;
Fani::~Fani() = default;
Soni::~Soni() = default;
Rani::~Rani() = default;
Sini::~Sini() = default;

}  // namespace enemy_inert
