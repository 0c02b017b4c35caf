// The stage-1 script: its three waves, loaded once each, and the quota and
// stopper point of the loaded wave.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/Tyarumera.h"

namespace {

TEST(Tyarumera, LoadsEachWaveOfTheTableOnce) {
  struct Row {
    int wave;
    std::vector<int32_t> types;
    Vector3 firstPoint;
    int quota;
    Vector3 stopper;
  };
  const Row rows[] = {
      {0, {0, 0}, {30, 0, 100}, 4, {-200, 0, 130}},
      {1, {0, 0, 0, 1, 1, 1}, {130, 0, 260}, 10, {200, 0, 0}},
      {2, {8}, {430, 0, 270}, 1, {0, 0, 0}},
  };
  Tyarumera script;
  for (const Row& row : rows) {
    script.SetWave(row.wave);
    script.LoadWave();
    EXPECT_EQ(script.GetEnemyTypes(), row.types) << row.wave;
    ASSERT_EQ(script.GetSpawnPoints().size(), row.types.size());
    EXPECT_EQ(script.GetSpawnPoints()[0], row.firstPoint);
    EXPECT_EQ(script.GetKillQuota(), row.quota);
    EXPECT_EQ(script.GetStopperPoint(), row.stopper);
  }
  // Loading the loaded wave again keeps lists changed since, and a wave the
  // table does not hold changes nothing.
  script.SetWaveLists({5}, {{1, 2, 3}});
  script.LoadWave();
  EXPECT_EQ(script.GetEnemyTypes(), std::vector<int32_t>{5});
  script.SetWave(3);
  script.LoadWave();
  EXPECT_EQ(script.GetEnemyTypes(), std::vector<int32_t>{5});
  EXPECT_EQ(script.GetKillQuota(), 1);
}

}  // namespace
