#pragma once

#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"

namespace cs {

class Collider;
class Rigidbody;
struct PhysicsMaterial;

/// Where a wheel touches the ground this step, and how its tyre slips there.
struct WheelHit {
  Vec3 point{0.0f};                    ///< world contact point
  Vec3 normal{0.0f, 1.0f, 0.0f};       ///< ground normal
  Vec3 forwardDir{0.0f, 0.0f, 1.0f};   ///< the tyre's rolling direction along the ground
  Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};  ///< the tyre's right along the ground
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< the ground's body when it is one (a crate, a ramp on wheels)
  const PhysicsMaterial* material = nullptr;
  TextureMix textureMix;      ///< the terrain's texture blend under the wheel, when on a terrain
  float force = 0.0f;         ///< suspension load, newtons
  float forwardSlip = 0.0f;   ///< slip ratio: > 0 spinning, < 0 locking
  float sidewaysSlip = 0.0f;  ///< tangent of the slip angle: > 0 sliding to the right
};

}  // namespace cs
