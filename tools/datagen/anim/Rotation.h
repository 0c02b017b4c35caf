// Rotations for authoring the player's poses, in the game's conventions: row
// vectors (v × M), A × B applies A first, left-handed with +y up. Angles are
// degrees about x (pitch), y (yaw) and z (roll); a rotation from angles turns
// by the roll first, then the pitch, then the yaw, exactly as the game builds
// a pose part from its record. Double precision: the records are written as
// floats afterwards.
#pragma once
#include <cmath>

namespace anim {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec3 Normalized(Vec3 a) { return a * (1.0 / std::sqrt(Dot(a, a))); }

struct Angles {
  double pitch = 0, yaw = 0, roll = 0;  // degrees about x, y, z
};

struct Rotation {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Rotation X(double degrees);
  static Rotation Y(double degrees);
  static Rotation Z(double degrees);
  // Roll about z, then pitch about x, then yaw about y.
  static Rotation FromAngles(const Angles& a) { return Z(a.roll) * X(a.pitch) * Y(a.yaw); }
  // The rotation whose local +z runs along forward and whose local +x lies
  // as close to side as forward allows.
  static Rotation FromAxes(Vec3 forward, Vec3 side);

  Rotation operator*(const Rotation& b) const;
  Rotation Inverse() const;  // the transpose
  Angles ToAngles() const;
};

inline Vec3 operator*(Vec3 v, const Rotation& r) {
  return {v.x * r.m[0][0] + v.y * r.m[1][0] + v.z * r.m[2][0], v.x * r.m[0][1] + v.y * r.m[1][1] + v.z * r.m[2][1],
          v.x * r.m[0][2] + v.y * r.m[1][2] + v.z * r.m[2][2]};
}

inline constexpr double kPiD = 3.14159265358979323846;
inline double Radians(double degrees) { return degrees * kPiD / 180.0; }
inline double Degrees(double radians) { return radians * 180.0 / kPiD; }

inline Rotation Rotation::X(double degrees) {
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
inline Rotation Rotation::Y(double degrees) {
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}
inline Rotation Rotation::Z(double degrees) {
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

inline Rotation Rotation::FromAxes(Vec3 forward, Vec3 side) {
  const Vec3 z = Normalized(forward);
  const Vec3 y = Normalized(Cross(z, side));
  const Vec3 x = Cross(y, z);
  return {{{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}}};
}

inline Rotation Rotation::operator*(const Rotation& b) const {
  Rotation r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
  return r;
}

inline Rotation Rotation::Inverse() const {
  Rotation r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
  return r;
}

// Z(c) × X(a) × Y(b) has row 2 = (cos a sin b, −sin a, cos a cos b) and
// column 1 = (sin c cos a, cos c cos a, −sin a).
inline Angles Rotation::ToAngles() const {
  const double sinPitch = std::fmax(-1.0, std::fmin(1.0, -m[2][1]));
  Angles a;
  a.pitch = Degrees(std::asin(sinPitch));
  if (std::fabs(sinPitch) < 0.9999999) {
    a.yaw = Degrees(std::atan2(m[2][0], m[2][2]));
    a.roll = Degrees(std::atan2(m[0][1], m[1][1]));
  } else {
    a.yaw = Degrees(std::atan2(-m[0][2], m[0][0]));
    a.roll = 0;
  }
  return a;
}

}  // namespace anim
