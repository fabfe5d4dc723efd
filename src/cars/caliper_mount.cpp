#include "cars/caliper_mount.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {

void CaliperMount::lateUpdate() {
  const WheelCollider* w = wheel.get();
  if (!w) return;
  Vec3 position;
  Quat spinning;
  w->worldPose(position, spinning);
  const Rigidbody* body = w->attachedRigidbody();
  const Quat bodyRotation = body ? body->transform().rotation() : w->transform().rotation();
  // The wheel's pose without its spin: body, steer, then camber with its top outwards.
  const float side = leftHand ? -1.0f : 1.0f;
  const Quat hub = bodyRotation * glm::angleAxis(w->steerAngle * kDegToRad, Vec3(0, 1, 0)) *
                   glm::angleAxis(-side * w->camber * kDegToRad, Vec3(0, 0, 1));
  transform().setPositionAndRotation(position, hub);
}

}  // namespace cs
