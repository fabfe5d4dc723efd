#pragma once

#include "platform/physics/collider.h"

namespace cs {

/// A sphere centred on `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  ///< metres, > 0

 protected:
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace cs
