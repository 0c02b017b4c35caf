// What the quad effects share: the camera-facing matrix, which turns a quad's
// local xy plane toward the camera, and the effect quad, one textured,
// vertex-coloured four-vertex strip drawn with the effect shader.
//
// Promises:
// - CameraFacing is the inverse of the shared camera's view matrix with its
//   translation removed (the fourth component of that row kept): its rows are
//   the camera's right, up and forward axes in world space. It reads the
//   camera constants as last written, so in battle it is the previous
//   frame's view while the effects update.
// - Draw binds the effect shader, writes the four corners (texture
//   coordinates (0, 0), (1, 0), (0, 1), (1, 1) in that order, one colour) into
//   the quad's own 144-byte buffer, sets and uploads the world matrix, binds
//   the buffer (stride 36), the texture at pixel slot 0 and the strip
//   topology, and draws 4 vertices. It sets no blend, depth, rasterizer or
//   sampler state. A null texture draws with an empty slot (nothing shows).
//   While the effect pass has its batch open, Draw and DrawWritten queue the
//   quad there instead (see EffectBatch): the same pixels, drawn at the
//   batch's flush.
// - Upright gives the corners of a quad of width w standing in the local xy
//   plane from y0 to y1, top edge first.
//
// Lifecycle: each quad effect owns its EffectQuad; the buffer is created with
// it and released with it. A quad made without a GPU device draws nothing.
// Main thread only.
#pragma once
#include "framework/graphics/FwBuffer.h"
#include "framework/shader/FwEffectShader.h"
#include "platform/math/MathTypes.h"

class FwTexture;

class EffectQuad {
 public:
  struct Corners {
    Vector3 p[4];
  };

  EffectQuad();
  EffectQuad(const EffectQuad&) = delete;
  EffectQuad& operator=(const EffectQuad&) = delete;

  void Draw(const Corners& corners, const Vector4& colour, const FwTexture* texture, const Matrix& world);
  // Writes the four vertices into the buffer without drawing.
  void Write(const Corners& corners, const Vector4& colour);
  // Sets the world, binds buffer, topology and texture, and draws what was
  // last written.
  void DrawWritten(const FwTexture* texture, const Matrix& world);

  static Corners Upright(float width, float y0, float y1);
  static Matrix CameraFacing();

  const FwBuffer& GetBuffer() const { return buffer_; }

 private:
  FwBuffer buffer_;
  // What Write last put in the buffer, for the batch.
  Corners written_{};
  Vector4 writtenColour_{0.0f, 0.0f, 0.0f, 0.0f};
};

// Game code's degree to radian factor.
inline constexpr float kEffectRadiansPerDegree = 0.017453292f;

// A pure translation to (x, 0, z) of a point.
Matrix GroundTranslation(const Vector3& point);
// Binds a vertex buffer at slot 0 with the effect vertex stride.
void BindEffectVertices(const FwBuffer& buffer);
// Binds a texture (or nothing) at pixel slot 0.
void BindEffectTexture(const FwTexture* texture);
// The effect shader with a world matrix, uploaded.
FwEffectShader& EffectShaderWithWorld(const Matrix& world);
