/*
 * Solves a posture into a position and angles for each part. The torso and figure layers are
 * composed first, since limbs hang from them. Props come last, because an aimed prop must cancel
 * its arm's finished turn.
 */
#include "anim/PoseSolver.h"

namespace anim {
namespace {

struct Layers {
  Rotation figure;
  Rotation torso;
  Rotation body;  // torso, then figure
  Vec3 bodyPosition;
};

Layers BuildLayers(const PoseSpec& posture) {
  Layers l;
  l.figure = Rotation::FromAngles(posture.figure);
  l.torso = Rotation::FromAngles(posture.torso);
  l.body = l.torso * l.figure;
  // Keeps the hip centre fixed under the torso's turn: a roll of 90 sends (0, 3.5, 0) to (−3.5, 0,
  // 0), so the body shifts by (3.5, 3.5, 0).
  l.bodyPosition = (kHipCentre - kHipCentre * l.torso) * l.figure + posture.lift;
  return l;
}

Vec3 OnBody(const Layers& l, Vec3 bodyPoint) { return bodyPoint * l.body + l.bodyPosition; }

PartRecord Limb(const Layers& l, Vec3 joint, Vec3 pivot, const Rotation& turn) {
  const Vec3 jointOnBody = OnBody(l, joint + pivot);
  // Subtracting the turned joint and the pivot, which the game adds back, lands the joint exactly
  // on jointOnBody.
  return {jointOnBody - pivot - joint * turn, turn.ToAngles()};
}

PartRecord Prop(const Held& held, const Rotation& bodyTurn, const Rotation& figure, const Rotation& hand) {
  Rotation world;
  switch (held.mode) {
    case Held::Mode::kRest: return {};
    case Held::Mode::kLocal: return {{}, held.local};
    case Held::Mode::kAim: world = Rotation::FromAxes(held.neck, held.side) * figure; break;
    case Held::Mode::kAsOnBack: world = GuitarOnBack() * bodyTurn; break;
  }
  // The hand's turn follows the prop's own, so local × hand = world gives local = world × hand⁻¹.
  return {{}, (world * hand.Inverse()).ToAngles()};
}

}  // namespace

SolvedPose SolvePose(const PoseSpec& posture) {
  const Layers l = BuildLayers(posture);
  const Rotation rightArm = Rotation::FromAngles(posture.rightArm) * l.body;
  const Rotation leftArm = Rotation::FromAngles(posture.leftArm) * l.body;
  // Legs skip the torso's turn, though their hip joints still move with it.
  const Rotation rightLeg = Rotation::FromAngles(posture.rightLeg) * l.figure;
  const Rotation leftLeg = Rotation::FromAngles(posture.leftLeg) * l.figure;
  SolvedPose pose;
  pose.parts[0] = {l.bodyPosition, l.body.ToAngles()};
  pose.parts[1] = Limb(l, kRightShoulder, kArmPivot, rightArm);
  pose.parts[2] = Limb(l, kLeftShoulder, kArmPivot, leftArm);
  pose.parts[3] = Limb(l, kRightHip, kLegPivot, rightLeg);
  pose.parts[4] = Limb(l, kLeftHip, kLegPivot, leftLeg);
  pose.parts[5] = Prop(posture.pick, l.body, l.figure, rightArm);
  pose.parts[6] = Prop(posture.guitar, l.body, l.figure, leftArm);
  return pose;
}

}  // namespace anim
