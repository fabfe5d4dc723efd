/*
 * Builds a Bullet capsule along the chosen axis, with the object's scale applied separately to
 * length and radius.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace cs {

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  const float along = s[axis];
  // The larger cross scale sets the radius. Radius 0.5, height 2, direction 1 and scale (1, 3, 2)
  // give r = 1 and a straight part of 6 - 2 = 4.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = radius * across;
  if (r <= 0.0f) return nullptr;
  // Bullet measures the straight part between the two cap centres.
  const float straight = std::max(height * along - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace cs
