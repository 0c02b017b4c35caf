// 4 × 4 float matrix for row vectors.
//
// Promises:
// - Conventions: a point is a row vector multiplied on the right, p × M; in
//   a product A × B, A is applied first; the translation is the fourth row;
//   coordinates are left-handed with +y up; projections map depth to 0 … 1.
//   Angles are radians (game code converts its degrees with 0.017453292).
// - Storage is 16 floats row by row (m[row][column]), also reachable as
//   _11 … _44 (row and column numbered from 1), 64 bytes without padding, so
//   a Matrix is copied into GPU constants as it stands. Default construction
//   gives the identity.
// - Rotations: CreateRotationX(c) maps (0, 1, 0) to (0, cos c, sin c),
//   CreateRotationY(a) maps (0, 0, 1) to (sin a, 0, cos a), CreateRotationZ(b)
//   maps (1, 0, 0) to (cos b, sin b, 0).
// - CreateFromYawPitchRoll turns first by roll about z, then by pitch about
//   x, then by yaw about y: RotZ(roll) × RotX(pitch) × RotY(yaw).
// - Invert is the general 4 × 4 inverse by cofactors: adjugate × (1 / det).
//   It does not test the determinant. A singular matrix (det = 0) gives
//   infinite or NaN elements, as the Windows math library does; callers that can
//   meet one ask for the determinant and decide themselves.
// - All arithmetic is single precision in a fixed order, no fused
//   multiply-add. Row i of A × B is row i of A transformed by B with the same
//   summation order as Vector4::Transform.
//
// Lifecycle: value type without resources; copy freely.
#pragma once

#include "platform/math/Vector.h"

struct Quaternion;

struct Matrix {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };

  constexpr Matrix() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
  constexpr Matrix(float m11, float m12, float m13, float m14,
                   float m21, float m22, float m23, float m24,
                   float m31, float m32, float m33, float m34,
                   float m41, float m42, float m43, float m44)
      : m{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}} {}
  constexpr Matrix(const Vector4& r0, const Vector4& r1, const Vector4& r2, const Vector4& r3)
      : m{{r0.x, r0.y, r0.z, r0.w}, {r1.x, r1.y, r1.z, r1.w},
          {r2.x, r2.y, r2.z, r2.w}, {r3.x, r3.y, r3.z, r3.w}} {}

  // Rows as vectors. Right, Up and Forward are the first three components of
  // rows 0, 1 and 2 (local +x, +y, +z in world space; left-handed, so
  // Forward is +z, not −z as in right-handed libraries).
  Vector4 Row(int row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }
  void SetRow(int row, const Vector4& v) { m[row][0] = v.x; m[row][1] = v.y; m[row][2] = v.z; m[row][3] = v.w; }
  Vector3 Right() const { return {_11, _12, _13}; }
  Vector3 Up() const { return {_21, _22, _23}; }
  Vector3 Forward() const { return {_31, _32, _33}; }
  void Right(const Vector3& v) { _11 = v.x; _12 = v.y; _13 = v.z; }
  void Up(const Vector3& v) { _21 = v.x; _22 = v.y; _23 = v.z; }
  void Forward(const Vector3& v) { _31 = v.x; _32 = v.y; _33 = v.z; }
  // The fourth row's x, y, z; the setter leaves _44 alone.
  Vector3 Translation() const { return {_41, _42, _43}; }
  void Translation(const Vector3& v) { _41 = v.x; _42 = v.y; _43 = v.z; }

  Matrix Transpose() const;
  float Determinant() const;
  Matrix Invert() const;
  // Also reports the determinant; the inverse is only meaningful when it is
  // not 0.
  Matrix Invert(float& determinant) const;

  Matrix& operator*=(const Matrix& b);
  Matrix& operator*=(float s);
  Matrix& operator+=(const Matrix& b);
  Matrix& operator-=(const Matrix& b);

  static Matrix CreateTranslation(float x, float y, float z);
  static Matrix CreateTranslation(const Vector3& position);
  static Matrix CreateScale(float scale);
  static Matrix CreateScale(float x, float y, float z);
  static Matrix CreateScale(const Vector3& scales);
  static Matrix CreateRotationX(float radians);
  static Matrix CreateRotationY(float radians);
  static Matrix CreateRotationZ(float radians);
  // Rotation matrix of a unit quaternion (rows 0 to 2 hold the rotation with
  // a fourth component 0, row 3 is (0, 0, 0, 1)).
  static Matrix CreateFromQuaternion(const Quaternion& q);
  static Matrix CreateFromYawPitchRoll(float yaw, float pitch, float roll);
  // View matrix of an eye looking at focus: the eye goes to the origin, the
  // view direction to +z, up to +y.
  static Matrix CreateLookAtLH(const Vector3& eye, const Vector3& focus, const Vector3& up);
  // Rows (w, 0, 0, 0), (0, h, 0, 0), (0, 0, f/(f−n), 1), (0, 0, −n·f/(f−n), 0)
  // with h = cot(fovY/2) and w = h / aspect.
  static Matrix CreatePerspectiveFieldOfViewLH(float fovY, float aspect, float nearZ, float farZ);
  // Rows (2/W, 0, 0, 0), (0, 2/H, 0, 0), (0, 0, 1/(f−n), 0), (0, 0, −n/(f−n), 1).
  static Matrix CreateOrthographicLH(float width, float height, float nearZ, float farZ);

  static const Matrix Identity;
};

Matrix operator*(const Matrix& a, const Matrix& b);
Matrix operator*(const Matrix& a, float s);
Matrix operator*(float s, const Matrix& a);
Matrix operator+(const Matrix& a, const Matrix& b);
Matrix operator-(const Matrix& a, const Matrix& b);
bool operator==(const Matrix& a, const Matrix& b);

inline constexpr Matrix Matrix::Identity{};
