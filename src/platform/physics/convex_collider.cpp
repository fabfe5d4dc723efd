#include "platform/physics/convex_collider.h"

#include "platform/physics/physics_world_impl.h"

namespace cs {

namespace {
// Bullet grows a hull by its margin; a thin one keeps the hull close to the given points.
constexpr float kHullMargin = 0.01f;
}  // namespace

std::unique_ptr<btCollisionShape> ConvexCollider::createShape(const Vec3& scale) const {
  if (points.size() < 4) return nullptr;
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vec3& p : points) hull->addPoint(detail::toBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->setMargin(kHullMargin);
  return hull;
}

}  // namespace cs
