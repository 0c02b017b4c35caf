// The player's electric guitar and its pick: the two models from the model
// cache and where each sits relative to the hand or body that carries it (the
// pick 1.4 right and 2.3 down, the guitar 1.3 left, 2.6 down and 0.3 ahead).
//
// Lifecycle: as Instrument; created with the player.
#pragma once
#include "game/instrument/Instrument.h"

class Guitar : public Instrument {
 public:
  Guitar();
  ~Guitar() override = default;
};
