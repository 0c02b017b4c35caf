// The game's one pseudo-random generator, with the classic C library range
// 0..32767 and the classic sequence, so a seed fixes every draw the game makes
// (ring patterns, effect scatter, enemy choices).
// The game seeds it once at start-up from the millisecond clock; tests seed
// it themselves. Main thread only.
#pragma once
#include <cstdint>

namespace platform {

constexpr int kGameRandMax = 32767;

void GameSrand(uint32_t seed);
int GameRand();

}  // namespace platform
