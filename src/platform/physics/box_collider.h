#pragma once

#include "platform/physics/collider.h"

namespace cs {

/// A box centred on `center`, aligned with the object's axes.
class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};  ///< full edge lengths, metres, each > 0

 protected:
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace cs
