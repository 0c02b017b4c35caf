#include "platform/math/Viewport.h"

#include "platform/math/Matrix.h"

Vector3 Viewport::Project(const Vector3& point, const Matrix& world, const Matrix& view,
                          const Matrix& projection) const {
  const Vector3 ndc = Vector3::Transform(point, world * view * projection);
  const float halfWidth = width * 0.5f;
  const float halfHeight = height * 0.5f;
  // Scale then offset, the form the Windows math library evaluates:
  // x·(W/2) + (x0 + W/2) equals x0 + (1 + x)·W/2.
  return {ndc.x * halfWidth + (x + halfWidth),
          ndc.y * -halfHeight + (y + halfHeight),
          ndc.z * (maxDepth - minDepth) + minDepth};
}
