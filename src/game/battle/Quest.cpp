/*
 * Answers neutrally for a script that overrides nothing, and stores the lists an override passes
 * in.
 */
#include "game/battle/Quest.h"

namespace {

// Static storage, because GetStopperPoint returns a reference.
const Vector3 kNoStopper{0.0f, 0.0f, 0.0f};

}  // namespace

Quest::~Quest() = default;

void Quest::LoadWave() {}

void Quest::Reserved() {}

int32_t Quest::GetKillQuota() const { return 0; }

const Vector3& Quest::GetStopperPoint() const { return kNoStopper; }

void Quest::SetWaveLists(const std::vector<int32_t>& types, const std::vector<Vector3>& points) {
  if (&types != &enemyTypes_) enemyTypes_ = types;
  if (&points != &spawnPoints_) spawnPoints_ = points;
}
