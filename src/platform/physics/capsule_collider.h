#pragma once

#include "platform/physics/collider.h"

namespace cs {

/// A capsule centred on `center` along one local axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  ///< metres, > 0
  float height = 2.0f;  ///< metres end to end, caps included; at least 2 x radius
  int direction = 1;    ///< local axis of the capsule: 0 x, 1 y, 2 z

 protected:
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace cs
