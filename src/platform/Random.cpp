#include "platform/Random.h"

namespace platform {

namespace {
uint32_t g_state = 1;  // the C library's state before any seeding
}

void GameSrand(uint32_t seed) { g_state = seed; }

int GameRand() {
  g_state = g_state * 1103515245u + 12345u;
  return static_cast<int>((g_state / 65536u) % 32768u);
}

}  // namespace platform
