/*
 * Gives the base enemy its empty update and draw, stores the knock-back and attack values, and
 * takes a destroyed enemy off the live count.
 */
#include "game/enemy/Enemy.h"

Enemy::~Enemy() { --live_; }

void Enemy::Update(const Matrix&) {}

void Enemy::Draw() {}

void Enemy::SetKnockback(const Vector3& push, bool strong) {
  knockPush_ = push;
  knockStrong_ = strong;
}

void Enemy::SetAttack(int power, const Vector3& knockOffset, float range, int angle) {
  attackPower_ = power;
  knockOffset_ = knockOffset;
  attackRange_ = range;
  attackAngle_ = angle;
}
