/*
 * Pins the game's random generator: seed 1 must give three known values, seeding again with the
 * same number must replay a thousand draws exactly, and each of those must lie from 0 to
 * kGameRandMax.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

namespace {

std::vector<int> Draw(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(platform::GameRand());
  return values;
}

TEST(GameRandom, ASeedFixesTheSequenceAndValuesStayInTheClassicRange) {
  platform::GameSrand(1);
  // The classic sequence for seed 1.
  EXPECT_EQ(Draw(3), (std::vector<int>{16838, 5758, 10113}));
  platform::GameSrand(12345);
  const std::vector<int> first = Draw(1000);
  platform::GameSrand(12345);
  EXPECT_EQ(Draw(1000), first);
  for (int v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, platform::kGameRandMax);
  }
}

}  // namespace
