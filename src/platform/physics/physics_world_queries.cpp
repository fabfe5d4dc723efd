// PhysicsWorld: ray and sphere casts.

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/ray_caster.h"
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
  // The null check matters: ground has a null `rigidbody`, so comparing it with an unset `ignore`
  // would reject all of it. Triggers riding on the ignored body are skipped along with it.
  if (filter.ignore && r->rigidbody == filter.ignore) return false;
  // Triggers carry the same flag, so the kind has to be tested too.
  if (r->kind == BodyKind::Dynamic &&
      (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;  // a body without colliders
  // For layer 3 the mask is shifted right by three, which leaves that layer's bit lowest: a mask
  // of 8 accepts it, a mask of 4 does not.
  return (filter.layerMask >> r->layer()) & 1u;
}

}  // namespace detail

namespace {

/// The child of a compound that a ray hit: Bullet reports it as the triangle index of the
/// shape info when the child itself is convex.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

// Turns a raw Bullet hit into the public one. It returns false and leaves `hit` untouched when the
// child index leads to no collider.
bool fillHit(const btCollisionObject* object, int child, const Vec3& point, const Vec3& normal,
             float distance, RaycastHit& hit) {
  const BodyRecord* r = detail::recordOf(object);
  Collider* c = r ? r->collider(child) : nullptr;
  if (!c) return false;
  hit.point = point;
  const float len = glm::length(normal);
  // A normal of zero length cannot be normalised, so straight up stands in for it.
  hit.normal = len > 0.0f ? normal / len : Vec3(0.0f, 1.0f, 0.0f);
  hit.distance = distance;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  // For a trigger this is the body it rides on, or null when it rides on none.
  hit.rigidbody = r->kind == BodyKind::Static ? nullptr : r->rigidbody;
  hit.material = &c->physicsMaterial();
  hit.textureMix =
      r->terrain ? static_cast<const TerrainCollider*>(c)->textureMix(point) : TextureMix{};
  return true;
}

/// A sphere sweep's closest-hit callback that sees only what the filter lets through and
/// remembers the compound child of the closest hit (each nearer hit is reported in turn).
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  // Held by reference: the filter has to outlive the sweep.
  const QueryFilter& filter;
  int child = -1;
  ClosestSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  // Replaces Bullet's own group and mask test, so refused objects are dropped before their shapes
  // are swept.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return detail::queryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    child = childIndexOf(result.m_localShapeInfo);
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
};

// Scales the ray to exactly `maxDistance`, so that a hit fraction times `maxDistance` is in metres
// whatever the length of `direction`. A direction of (0, 0, 4) with 10 m ends 10 m away, not 40.
// Zero directions and distances that are zero, negative or NaN give false, which callers report as
// no hit.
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
  // Must come before the cast, so that colliders enabled since the last step are already in the
  // Bullet world.
  flush();
  Vec3 unit;
  btVector3 from, to;
  if (!rayEnds(origin, direction, maxDistance, unit, from, to)) return false;
  detail::RayHitRaw best;
  bool found = false;
  detail::castRay(m_impl->world, from, to, filter, [&](const detail::RayHitRaw& h) {
    // Equal distances go to the earlier record, whatever order the broadphase visits them in.
    if (!found || h.fraction < best.fraction ||
        (h.fraction == best.fraction &&
         detail::recordOf(h.object)->id < detail::recordOf(best.object)->id)) {
      best = h;
      found = true;
    }
    return best.fraction;
  });
  // `best` is read only when something was found. A fraction of 0.25 over 20 m puts the hit 5 m
  // along the ray.
  return found && fillHit(best.object, best.child, origin + unit * (best.fraction * maxDistance),
                          toVec(best.normal), best.fraction * maxDistance, hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, const QueryFilter& filter) {
  flush();
  std::vector<RaycastHit> hits;
  Vec3 unit;
  btVector3 from, to;
  if (!rayEnds(origin, direction, maxDistance, unit, from, to)) return hits;
  // The record id travels with each hit because `RaycastHit` is filled without it and the sort
  // needs it to break ties.
  std::vector<std::pair<uint64_t, RaycastHit>> found;
  detail::castRay(m_impl->world, from, to, filter, [&](const detail::RayHitRaw& h) {
    RaycastHit hit;
    if (fillHit(h.object, h.child, origin + unit * (h.fraction * maxDistance), toVec(h.normal),
                h.fraction * maxDistance, hit))
      found.push_back({detail::recordOf(h.object)->id, hit});
    return 1.0f;
  });
  // Two walls hit at exactly 3 m come out in the order their records were created, not in the
  // order the broadphase met them.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                  : a.first < b.first;
  });
  for (auto& f : found) hits.push_back(f.second);
  return hits;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
  flush();
  Vec3 unit;
  btVector3 from, to;
  // A sphere without size is a plain ray. The second `flush` inside `raycast` then has nothing
  // left to do, unless delivery of callbacks is holding the work back.
  if (radius <= 0.0f) return raycast(origin, direction, maxDistance, hit, filter);
  if (!rayEnds(origin, direction, maxDistance, unit, from, to)) return false;
  btSphereShape sphere(radius);
  ClosestSweep callback(from, to, filter);
  // Both ends share the identity rotation, so the sweep is a pure translation.
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  m_impl->world.convexSweepTest(&sphere, start, end, callback, 0.0f);
  if (!callback.hasHit()) return false;
  // The distance is how far the sphere's centre travels, while the point lies on the surface that
  // was hit. A sphere of radius 0.5 sent straight at a wall 10 m away reports about 9.5.
  return fillHit(callback.m_hitCollisionObject, callback.child, toVec(callback.m_hitPointWorld),
                 toVec(callback.m_hitNormalWorld), callback.m_closestHitFraction * maxDistance,
                 hit);
}

}  // namespace cs
