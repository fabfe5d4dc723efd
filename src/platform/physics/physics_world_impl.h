#pragma once

// Internal to the physics library: the Bullet objects behind `PhysicsWorld`, `Collider` and
// `Rigidbody`. Nothing outside src/platform/physics includes this header.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/moving_objects_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_caster.h"
#include "platform/physics/rigidbody.h"

namespace cs::detail {

inline btVector3 toBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
  return btTransform(toBt(q), toBt(p));
}

enum class BodyKind {
  Static,   ///< one collider without a rigidbody: ground, walls
  Trigger,  ///< one trigger collider, following its object each step
  Dynamic,  ///< a rigidbody with its colliders as one compound
};

/// One Bullet collision object and the components it stands for.
struct BodyRecord {
  BodyKind kind = BodyKind::Static;
  uint64_t id = 0;                 ///< creation order: fixes the order of callbacks
  Rigidbody* rigidbody = nullptr;  ///< Dynamic: the body; Trigger: the body it rides on, if any
  /// Dynamic: compound children by child index (null where a collider left); otherwise the one
  /// collider. Null entries are never reported.
  std::vector<Collider*> colliders;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  bool dead = false;  ///< removed from the world; freed at the next flush
  bool terrain = false;
  /// Static ground and triggers that ride on nothing: the transform physics follows for moves
  /// by code (null for records that move by themselves and are looked at every step).
  Transform* watched = nullptr;
  bool moveQueued = false;  ///< in `PhysicsWorld::Impl::movedStill` for the next sync

  const PhysicsMaterial* material = nullptr;  ///< what friction and bounciness were taken from
  float friction = -1.0f, bounciness = -1.0f;
  Vec3 velocityBeforeStep{0.0f}, angularVelocityBeforeStep{0.0f};  ///< Dynamic: for impact speeds
  Vec3 offset{0.0f};  ///< Static/Trigger: shape origin in the object's local space, scaled
  Vec3 com{0.0f};     ///< Dynamic: centre of mass in the body object's local space
  /// The object's transform as physics last wrote or read it: anything else means code moved it.
  Vec3 syncedPosition{0.0f};
  Quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The last two stepped poses, for interpolation, and what was written for the frame.
  Vec3 previousPosition{0.0f}, currentPosition{0.0f};
  Quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f}, currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool interpolationWritten = false;
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};

  btRigidBody* body() const {
    return kind == BodyKind::Dynamic ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  /// The object whose transform drives or follows this record.
  GameObject* owner() const;
  /// The collider a Bullet child index names, or the record's first collider.
  Collider* collider(int childIndex) const;
  /// Copies the first collider's material into the Bullet object when it changed.
  void syncMaterial();
  int layer() const;
};

inline BodyRecord* recordOf(const btCollisionObject* object) {
  return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

/// Decides which pairs of collision objects the broadphase hands to the narrowphase: the layer
/// matrix, nothing between two pieces of static ground, nothing between triggers, nothing inside
/// one body.
struct OverlapFilter : btOverlapFilterCallback {
  const std::array<uint32_t, 32>* layerMasks = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace cs::detail

namespace cs {

struct PhysicsWorld::Impl final : TransformWatcher {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::MovingObjectsWorld world{&dispatcher, &broadphase, &solver, &configuration, moving};
  detail::OverlapFilter filter;
  std::array<uint32_t, 32> layerMasks{};

  std::vector<std::unique_ptr<detail::BodyRecord>> records;  ///< creation order
  /// The records that move by themselves every step (rigidbodies, triggers riding on them), in
  /// creation order: what a step walks. Static ground is only looked at when it changes.
  std::vector<detail::BodyRecord*> moving;
  std::vector<detail::BodyRecord*> killed;  ///< dead since the last flush, to be freed there
  /// Still records (see `BodyRecord::watched`) whose object code has moved since the last sync.
  std::vector<detail::BodyRecord*> movedStill;
  uint64_t nextRecordId = 1;
  uint64_t nextRegistration = 1;     ///< `Collider::m_registration` of the next collider added
  std::vector<Collider*> colliders;  ///< registered, in registration order
  std::vector<Rigidbody*> bodies;    ///< registered, in registration order
  std::vector<Collider*> pendingColliders;
  std::vector<Rigidbody*> pendingBodies;
  bool dirty = false;
  bool delivering = false;  ///< inside contact callbacks: structure changes wait for the next flush
  std::vector<PhysicsStepListener*> listeners;
  detail::ContactTracker contacts;
  /// Still objects have settled into the broadphase's still set since its tree was last built.
  bool stillTreeStale = false;
  uint64_t stillTreeBuiltAt = 0;  ///< step count after the last build (0: never built)

  /// Builds the broadphase's tree of still objects afresh when objects have settled into it,
  /// at most once a second of steps (code moving still ground often pays little), and stops
  /// Bullet reshuffling that tree itself.
  void tendStillTree(uint64_t stepCount);

  /// Queues the still records of `object`'s colliders for the next sync.
  void transformMoved(GameObject& object) override;
};

}  // namespace cs
