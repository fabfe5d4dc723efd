/*
 * Builds a Bullet box from the scaled size, halved because `btBoxShape` takes half extents; a zero
 * edge gives null.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/physics_world_impl.h"

namespace cs {

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return nullptr;
  return std::make_unique<btBoxShape>(detail::toBt(half));
}

}  // namespace cs
