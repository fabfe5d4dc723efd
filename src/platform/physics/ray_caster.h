#pragma once

// Internal to the physics library: the ray test behind `PhysicsWorld::raycast`. Bullet's own
// convex ray test iterates GJK with a tolerance that grows with the shape, so on a large box
// (a 2 km ground pad) it misses the surface by decimetres; boxes and spheres are tested here
// exactly instead, every other shape goes to Bullet.

#include <type_traits>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/raycast_hit.h"

namespace cs::detail {

struct RayHitRaw {
  const btCollisionObject* object = nullptr;
  int child = -1;             ///< compound child index, -1 otherwise
  float fraction = 1.0f;      ///< 0..1 along the ray
  btVector3 normal{0, 1, 0};  ///< world, unit
};

/// Closest hit of the ray from `from` to `to` on one shape placed at `placement`, within the
/// fraction `maxT`.
bool rayShape(const btCollisionObject* object, const btCollisionShape* shape,
              const btTransform& placement, const btVector3& from, const btVector3& to, float maxT,
              float& t, btVector3& normal);
/// Whether a query with this filter sees a collision object.
bool queryAccepts(const btCollisionObject* object, const QueryFilter& filter);

/// Walks the broadphase along a ray and tests each object (each child of a compound) it meets.
template <class Sink>
struct BroadphaseRay : btBroadphaseRayCallback {
  const btVector3 from, to;
  const QueryFilter& filter;
  Sink& sink;
  float maxT = 1.0f;

  BroadphaseRay(const btVector3& f, const btVector3& t, const QueryFilter& q, Sink& s)
      : from(f), to(t), filter(q), sink(s) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!queryAccepts(object, filter)) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& placement = object->getWorldTransform();
    float t;
    btVector3 n;
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (rayShape(object, compound->getChildShape(i), placement * compound->getChildTransform(i),
                     from, to, maxT, t, n))
          maxT = sink(RayHitRaw{object, i, t, n});
    } else if (rayShape(object, shape, placement, from, to, maxT, t, n)) {
      maxT = sink(RayHitRaw{object, -1, t, n});
    }
    return true;
  }
};

/// Calls `sink(const RayHitRaw&)` for every hit of the ray from `from` to `to` on objects the
/// filter accepts (one per object, or per compound child), in no particular order. `sink`
/// returns the fraction beyond which further hits are of no interest (its best hit so far for a
/// closest query, 1 to see them all).
template <class Sink>
void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const QueryFilter& filter, Sink&& sink) {
  BroadphaseRay<std::remove_reference_t<Sink>> ray(from, to, filter, sink);
  world.getBroadphase()->rayTest(from, to, ray);
}

}  // namespace cs::detail
