#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace cs {

/// The convex hull of a point cloud in the object's local space (offset by `center`). Usable on
/// moving bodies, unlike a triangle mesh.
class ConvexCollider : public Collider {
 public:
  std::vector<Vec3> points;  ///< at least 4 non-coplanar points, metres

 protected:
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace cs
