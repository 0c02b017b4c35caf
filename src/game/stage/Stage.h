// The battle's world as the battle, the player and the enemies see it: the
// collision model their rays are cast against (with the stage's world
// matrix), where the player starts and where the next stopper stands.
//
// Promises:
// - The base draws and updates nothing; a stage overrides what it shows.
// - GetCollisionModel is null until a stage sets one; the world matrix is the
//   identity and never changes.
// - GetStopperPosition is the wall the next stopper stands in, which the HUD's
//   stage gauge points at; it is not the point where a wave counts as passed.
//
// Lifecycle: created and deleted by the battle; the models it points at
// belong to the model cache. Main thread only.
#pragma once

#include "platform/math/MathTypes.h"

class FwModel;

class Stage {
 public:
  virtual ~Stage() = default;
  // stopperBroken: the battle's flag; a stage that acts on it clears it.
  virtual void Update(bool& stopperBroken);
  virtual void Draw();
  // Draw in two parts round the battle's sky: DrawLand before it, what is
  // opaque and written to depth and hides the sky (so the sky's hidden
  // fragments fail the depth test before they are shaded), DrawOverSky
  // after it, what is blended over the sky. Sky, then Draw, shows the same
  // picture. The base draws nothing first and all of Draw after the sky.
  virtual void DrawLand() {}
  virtual void DrawOverSky() { Draw(); }
  // eye: the camera's eye position.
  virtual void DrawEffects(const Vector3* eye);
  virtual const Matrix* GetWorldMatrix() const { return &world; }
  // ratio: the wave's kills so far, 0 to 1.
  virtual void SetKillRatio(float ratio);
  virtual Vector3 GetStopperPosition() const { return stopperPosition; }

  FwModel* GetCollisionModel() const { return collisionModel; }
  void SetCollisionModel(FwModel* model) { collisionModel = model; }
  const Vector3* GetStartPosition() const { return &startPosition; }
  void SetStartPosition(const Vector3& position) { startPosition = position; }
  void SetStopperPosition(const Vector3& position) { stopperPosition = position; }

 private:
  FwModel* collisionModel = nullptr;
  Matrix world;
  Vector3 startPosition{0.0f, 0.0f, 0.0f};
  Vector3 stopperPosition{0.0f, 0.0f, 0.0f};
};
