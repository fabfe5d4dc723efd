/*
 * Scales the radius by the largest absolute axis, so scale (1, -3, 2) turns 0.5 into 1.5; a
 * nonpositive result gives null.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace cs {

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const float r = radius * std::max({s.x, s.y, s.z});
  if (r <= 0.0f) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

}  // namespace cs
