/*
 * Finds where a ray meets one placed shape. Boxes and spheres are solved in closed form in the
 * shape's own space and the normal is turned back to world axes; other shapes go through Bullet's
 * single-object test. Distances are fractions of the from-to segment, so a caller can pass its
 * best hit so far as the limit. The outputs are written only on a hit.
 */
#include "platform/physics/ray_caster.h"

#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace cs::detail {

namespace {

/// Slab test of a ray (local space, from `o` along `d` for t in [0, maxT]) against a box of half
/// extents `half`. A ray that starts inside reports nothing, as Bullet does for convex shapes.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t,
            btVector3& n) {
  float tmin = 0.0f, tmax = maxT;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of planes: dividing would blow up, and the ray is either between them
    // all the way or misses.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-half[i] - o[i]) * inv, t2 = (half[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The latest entry decides the face. With half 1, o.x = -3 and d.x = 4, t1 is 0.5, t2 is 1 and
    // the normal is -x.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // No entry plane lies ahead of the start, so the ray began inside.
  if (axis < 0) return false;
  t = tmin;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

bool raySphere(const btVector3& o, const btVector3& d, float radius, float maxT, float& t,
               btVector3& n) {
  const float a = d.length2();
  const float b = o.dot(d);
  const float c = o.length2() - radius * radius;
  if (c <= 0.0f || a <= 0.0f) return false;  // starts inside
  const float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  // The nearer root. With o = (-3, 0, 0), d = (4, 0, 0) and radius 1: a = 16, b = -12, c = 8, so
  // hit = (12 - 4) / 16 = 0.5.
  const float hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0.0f || hit > maxT) return false;
  t = hit;
  n = (o + d * hit).normalized();
  return true;
}

}  // namespace

bool rayShape(const btCollisionObject* object, const btCollisionShape* shape,
              const btTransform& placement, const btVector3& from, const btVector3& to, float maxT,
              float& t, btVector3& normal) {
  const int type = shape->getShapeType();
  if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
    const btTransform inverse = placement.inverse();
    const btVector3 o = inverse * from;
    // Rotated but not normalised, which keeps t a fraction of the segment and comparable with
    // maxT.
    const btVector3 d = inverse.getBasis() * (to - from);
    btVector3 n;
    const bool found =
        type == BOX_SHAPE_PROXYTYPE
            ? rayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxT,
                     t, n)
            : raySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), maxT, t, n);
    if (found) normal = placement.getBasis() * n;
    return found;
  }
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  result.m_closestHitFraction = maxT;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to),
                                  const_cast<btCollisionObject*>(object), shape, placement, result);
  if (!result.hasHit()) return false;
  t = result.m_closestHitFraction;
  normal = result.m_hitNormalWorld.normalized();
  return true;
}

}  // namespace cs::detail
