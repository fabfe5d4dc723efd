// PhysicsWorld: ray and sphere casts.

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/terrain_collider.h"

namespace cs {

using detail::BodyKind;
using detail::BodyRecord;
using detail::toBt;
using detail::toVec;

namespace detail {

bool queryAccepts(const btCollisionObject* object, const QueryFilter& filter) {
  const BodyRecord* r = recordOf(object);
  if (!r || r->dead) return false;
  if (r->kind == BodyKind::Trigger && !filter.includeTriggers) return false;
  if (filter.ignore && r->rigidbody == filter.ignore) return false;
  if (r->kind == BodyKind::Dynamic &&
      (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;  // a body without colliders
  return (filter.layerMask >> r->layer()) & 1u;
}

}  // namespace detail

namespace {

/// The child of a compound that a ray hit: Bullet reports it as the triangle index of the
/// shape info when the child itself is convex.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

bool fillHit(const btCollisionObject* object, int child, const Vec3& point, const Vec3& normal,
             float distance, RaycastHit& hit) {
  const BodyRecord* r = detail::recordOf(object);
  Collider* c = r ? r->collider(child) : nullptr;
  if (!c) return false;
  hit.point = point;
  const float len = glm::length(normal);
  hit.normal = len > 0.0f ? normal / len : Vec3(0.0f, 1.0f, 0.0f);
  hit.distance = distance;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.rigidbody = r->kind == BodyKind::Static ? nullptr : r->rigidbody;
  hit.material = &c->physicsMaterial();
  hit.textureMix =
      r->terrain ? static_cast<const TerrainCollider*>(c)->textureMix(point) : TextureMix{};
  return true;
}

/// A Bullet result callback that sees only what the filter lets through and remembers which
/// compound child each reported hit was on, in the order reported.
template <class Base, class Result>
struct Filtered : Base {
  const QueryFilter& filter;
  int lastChild =
      -1;  ///< the closest hit's child: a closest-hit callback reports each nearer hit in turn
  std::vector<int>* children = nullptr;  ///< every hit's child, when wanted
  Filtered(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : Base(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return detail::queryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                filter);
  }
  btScalar addSingleResult(Result& result, bool normalInWorldSpace) override {
    lastChild = childIndexOf(result.m_localShapeInfo);
    if (children) children->push_back(lastChild);
    return Base::addSingleResult(result, normalInWorldSpace);
  }
};

using ClosestRay =
    Filtered<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using AllRays =
    Filtered<btCollisionWorld::AllHitsRayResultCallback, btCollisionWorld::LocalRayResult>;
using ClosestSweep =
    Filtered<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

bool rayEnds(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unit,
             btVector3& from, btVector3& to) {
  const float len = glm::length(direction);
  if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
  unit = direction / len;
  from = toBt(origin);
  to = toBt(origin + unit * maxDistance);
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, const QueryFilter& filter) {
  syncTransforms();
  Vec3 unit;
  btVector3 from, to;
  if (!rayEnds(origin, direction, maxDistance, unit, from, to)) return false;
  ClosestRay callback(from, to, filter);
  m_impl->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  return fillHit(callback.m_collisionObject, callback.lastChild, toVec(callback.m_hitPointWorld),
                 toVec(callback.m_hitNormalWorld), callback.m_closestHitFraction * maxDistance,
                 hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, const QueryFilter& filter) {
  syncTransforms();
  std::vector<RaycastHit> hits;
  Vec3 unit;
  btVector3 from, to;
  if (!rayEnds(origin, direction, maxDistance, unit, from, to)) return hits;
  AllRays callback(from, to, filter);
  std::vector<int> children;
  callback.children = &children;
  m_impl->world.rayTest(from, to, callback);
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
    RaycastHit hit;
    const int child =
        static_cast<std::size_t>(i) < children.size() ? children[static_cast<std::size_t>(i)] : -1;
    if (fillHit(callback.m_collisionObjects[i], child, toVec(callback.m_hitPointWorld[i]),
                toVec(callback.m_hitNormalWorld[i]), callback.m_hitFractions[i] * maxDistance, hit))
      hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
  syncTransforms();
  Vec3 unit;
  btVector3 from, to;
  if (radius <= 0.0f) return raycast(origin, direction, maxDistance, hit, filter);
  if (!rayEnds(origin, direction, maxDistance, unit, from, to)) return false;
  btSphereShape sphere(radius);
  ClosestSweep callback(from, to, filter);
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  m_impl->world.convexSweepTest(&sphere, start, end, callback, 0.0f);
  if (!callback.hasHit()) return false;
  return fillHit(callback.m_hitCollisionObject, callback.lastChild, toVec(callback.m_hitPointWorld),
                 toVec(callback.m_hitNormalWorld), callback.m_closestHitFraction * maxDistance,
                 hit);
}

}  // namespace cs
