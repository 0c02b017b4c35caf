/*
 * Splits both poses into quaternion and translation, blends each part separately, then sets the
 * translation on the matrix built from the blended quaternion.
 */
#include "framework/math/InterpolateMatrix.h"

#include "platform/math/Quaternion.h"

Matrix InterpolateMatrix(float t, const Matrix& from, const Matrix& to) {
  const Quaternion q0 = Quaternion::CreateFromRotationMatrix(from);
  const Quaternion q1 = Quaternion::CreateFromRotationMatrix(to);
  Matrix result = Matrix::CreateFromQuaternion(Quaternion::Slerp(q0, q1, t));
  const Vector3 start = from.Translation();
  result.Translation(start + (to.Translation() - start) * t);
  return result;
}
