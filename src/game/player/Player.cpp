#include "game/player/Player.h"

#include <algorithm>

Player::Player(Stage* stage) : stage_(stage) {}

void Player::AddMp(int32_t amount) { mp_ = std::min(mp_ + amount, kMaxMp); }
