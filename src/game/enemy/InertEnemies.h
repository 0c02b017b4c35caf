// The enemy types without behaviour of their own: they exist as wave entries
// and keep every value as constructed (0 hit points, kind 0, radius 0, no
// kill points, gauge rate 0, empty beams), are never updated into motion and
// draw nothing. Nothing reads their position, since every reader skips
// enemies without hit points.
//
// Lifecycle: as Enemy.
#pragma once
#include "game/enemy/Enemy.h"

namespace enemy_inert {

class Mini final : public Enemy {
 public:
  ~Mini() override;
};

class Fani final : public Enemy {
 public:
  ~Fani() override;
};

class Soni final : public Enemy {
 public:
  ~Soni() override;
};

class Rani final : public Enemy {
 public:
  ~Rani() override;
};

class Sini final : public Enemy {
 public:
  ~Sini() override;
};

}  // namespace enemy_inert
