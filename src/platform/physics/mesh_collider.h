#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace cs {

/// A triangle mesh: static ground only (ramps, buildings, track surfaces). On an object under a
/// rigidbody it is ignored; use a `ConvexCollider` for moving bodies.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;     ///< local space, metres
  std::vector<uint32_t> indices;  ///< three per triangle, counter-clockwise seen from the front

 protected:
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
  bool staticOnly() const override { return true; }
};

}  // namespace cs
