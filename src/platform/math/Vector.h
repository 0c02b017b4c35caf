// 2-, 3- and 4-component float vectors (Vector4 doubles as an RGBA colour).
//
// Promises:
// - Plain values: x, y, z, w are public floats laid out without padding
//   (sizeof is 8, 12, 16), so arrays of them can go straight into GPU buffers.
//   Default construction gives the zero vector.
// - All arithmetic is single precision, evaluated in a fixed order, no fused
//   multiply-add. Sums of products run left to right: Dot is
//   x*x' + y*y' + z*z' (+ w*w').
// - Normalize divides each component by the length; a zero vector stays zero
//   (no division, no NaN).
// - Transforms use row vectors: a vector is multiplied on the right by the
//   matrix, v × M, with the translation in the matrix's fourth row.
//   Vector3::Transform treats v as a point (w = 1) and divides the result by
//   its w, which is what projective matrices need; for an affine matrix w is
//   exactly 1 and the division changes nothing. A w of 0 gives infinities, as
//   it would in the Windows math library; callers that can meet one (points
//   on the camera plane) check Vector4::Transform's w themselves.
//   Vector3::TransformAffine is the same point transform without the
//   division (the fourth column of the matrix is ignored).
//   Vector3::TransformNormal treats v as a direction (w = 0, no translation).
//
// Lifecycle: value types without resources; copy freely.
#pragma once

struct Matrix;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float ix, float iy) : x(ix), y(iy) {}
  constexpr explicit Vector2(float all) : x(all), y(all) {}

  constexpr Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
  constexpr Vector2& operator*=(const Vector2& v) { x *= v.x; y *= v.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  constexpr float Dot(const Vector2& v) const { return x * v.x + y * v.y; }
  constexpr float LengthSquared() const { return x * x + y * y; }
  float Length() const;
  void Normalize();
  Vector2 Normalized() const;

  static float Distance(const Vector2& a, const Vector2& b);
  static constexpr float DistanceSquared(const Vector2& a, const Vector2& b);
  // a + t·(b − a); t is not clamped.
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t);

  static const Vector2 Zero;
  static const Vector2 One;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float ix, float iy, float iz) : x(ix), y(iy), z(iz) {}
  constexpr explicit Vector3(float all) : x(all), y(all), z(all) {}

  constexpr Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  constexpr Vector3& operator*=(const Vector3& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  constexpr float Dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
  // this × v = (y·v.z − z·v.y, z·v.x − x·v.z, x·v.y − y·v.x)
  constexpr Vector3 Cross(const Vector3& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const;
  void Normalize();
  Vector3 Normalized() const;

  static float Distance(const Vector3& a, const Vector3& b);
  static constexpr float DistanceSquared(const Vector3& a, const Vector3& b);
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t);

  // Point (w = 1) times m, divided by the resulting w.
  static Vector3 Transform(const Vector3& point, const Matrix& m);
  static Vector3 TransformCoord(const Vector3& point, const Matrix& m) { return Transform(point, m); }
  // Point (w = 1) times m, fourth column ignored, no division.
  static Vector3 TransformAffine(const Vector3& point, const Matrix& m);
  // Direction (w = 0) times m: rows 0 to 2 only.
  static Vector3 TransformNormal(const Vector3& direction, const Matrix& m);

  static const Vector3 Zero;
  static const Vector3 One;
  static const Vector3 UnitX;
  static const Vector3 UnitY;
  static const Vector3 UnitZ;
};

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float ix, float iy, float iz, float iw) : x(ix), y(iy), z(iz), w(iw) {}
  constexpr Vector4(const Vector3& v, float iw) : x(v.x), y(v.y), z(v.z), w(iw) {}
  constexpr explicit Vector4(float all) : x(all), y(all), z(all), w(all) {}

  constexpr Vector3 XYZ() const { return {x, y, z}; }

  constexpr Vector4& operator+=(const Vector4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
  constexpr Vector4& operator-=(const Vector4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
  constexpr Vector4& operator*=(const Vector4& v) { x *= v.x; y *= v.y; z *= v.z; w *= v.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  constexpr float Dot(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
  constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
  float Length() const;
  void Normalize();
  Vector4 Normalized() const;

  static float Distance(const Vector4& a, const Vector4& b);
  static constexpr float DistanceSquared(const Vector4& a, const Vector4& b);
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t);

  // v × m with all four components; nothing is divided.
  static Vector4 Transform(const Vector4& v, const Matrix& m);

  static const Vector4 Zero;
  static const Vector4 One;
};

// ---- operators -------------------------------------------------------------

constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
constexpr Vector2 operator*(Vector2 a, const Vector2& b) { return a *= b; }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
constexpr Vector3 operator*(Vector3 a, const Vector3& b) { return a *= b; }
constexpr Vector3 operator/(const Vector3& a, const Vector3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
constexpr Vector4 operator*(Vector4 a, const Vector4& b) { return a *= b; }
constexpr Vector4 operator/(const Vector4& a, const Vector4& b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
}
constexpr Vector4 operator*(Vector4 v, float s) { return v *= s; }
constexpr Vector4 operator*(float s, Vector4 v) { return v *= s; }
constexpr Vector4 operator/(Vector4 v, float s) { return v /= s; }
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// ---- inline statics and constants -----------------------------------------

constexpr float Vector2::DistanceSquared(const Vector2& a, const Vector2& b) { return (a - b).LengthSquared(); }
constexpr Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
constexpr float Vector3::DistanceSquared(const Vector3& a, const Vector3& b) { return (a - b).LengthSquared(); }
constexpr Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
constexpr float Vector4::DistanceSquared(const Vector4& a, const Vector4& b) { return (a - b).LengthSquared(); }
constexpr Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};
inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::UnitX{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::UnitY{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::UnitZ{0.0f, 0.0f, 1.0f};
inline constexpr Vector4 Vector4::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::One{1.0f, 1.0f, 1.0f, 1.0f};
