/*
 * Supplies the square-root parts of Vector2: Normalize and Distance both come down to Length,
 * which roots LengthSquared.
 */
#include "platform/math/Vector.h"

#include <cmath>

float Vector2::Length() const { return std::sqrt(LengthSquared()); }

void Vector2::Normalize() { *this = Normalized(); }

Vector2 Vector2::Normalized() const {
  const float length = Length();
  if (length > 0.0f) return {x / length, y / length};
  return Zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Length(); }
