// One frozen posture of the player character: a local matrix for each of the
// five body parts (body, right arm, left arm, right leg, left leg), for the
// pick and for the guitar.
//
// Promises:
// - Construction gives seven identity matrices; a subclass then calls
//   LoadPose with its record, which replaces all seven only when the whole
//   record (42 floats) could be read. A missing or short record leaves the
//   identity pose.
// - Each part of a record is a position and three angles in degrees about x,
//   y and z; the part's matrix turns by the z angle first, then the x angle,
//   then the y angle, and has the position as its fourth row.
// - The matrices never change after construction; the accessors' addresses
//   stay valid for the object's life.
// Lifecycle: created by the animation controller at the start of a step,
// deleted when the next step's pose replaces it.
#pragma once
#include <string>

#include "platform/math/MathTypes.h"

class PlayerKeyFrame {
 public:
  static constexpr int kPartCount = 5;

  PlayerKeyFrame();
  virtual ~PlayerKeyFrame();
  virtual const Matrix* GetBodyParts() const;
  virtual const Matrix* GetPickPose() const;
  virtual const Matrix* GetGuitarPose() const;

 protected:
  void LoadPose(const std::string& recordPath);

 private:
  Matrix bodyParts_[kPartCount];
  Matrix pickPose_;
  Matrix guitarPose_;
};

// Sets each of five matrices to the identity.
void ResetPartMatrices(Matrix* parts);
