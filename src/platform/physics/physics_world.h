#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/physics_step_listener.h"
#include "platform/physics/raycast_hit.h"

namespace cs {

class Collider;
class Rigidbody;

/// Settings of a physics world.
struct PhysicsWorldDesc {
  Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
  int solverIterations = 10;         ///< contact solver passes per step
};

/// The rigid-body world of one engine, on Bullet. It registers itself as the engine's
/// `PhysicsWorld` service and as a subsystem, so that colliders and rigidbodies created in that
/// engine join it. Create it after the engine and destroy it before.
///
/// Each fixed step (after every component's `fixedUpdate`): bodies whose transform was moved by
/// code are teleported, step listeners (wheels) run, the world advances exactly once by the fixed
/// step, transforms take the new poses, then trigger enter/exit and collision
/// enter/stay/exit callbacks reach the components of the objects involved, in a fixed order.
/// Same scene, same inputs: same results, bit for bit.
class PhysicsWorld : public EngineSubsystem {
 public:
  explicit PhysicsWorld(Engine& engine, PhysicsWorldDesc desc = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of this engine, or null when it has none.
  static PhysicsWorld* of(const Engine& engine) { return engine.service<PhysicsWorld>(); }

  Engine& engine() const { return m_engine; }
  Vec3 gravity() const { return m_gravity; }
  void setGravity(const Vec3& gravity);

  /// Layers (`GameObject::layer`, 0..31) collide with each other unless switched off here.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  // Queries see every collider where the last step left it (colliders enabled since are built
  // first). After moving objects by code between steps, call `syncTransforms` to have queries
  // see them at their new places before the next step.

  /// The closest hit along a ray, if any within `maxDistance` metres. `direction` need not be unit.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               const QueryFilter& filter = {});
  /// Every hit along a ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     const QueryFilter& filter = {});
  /// The first hit of a sphere swept along a ray. Colliders that already overlap the sphere at
  /// its start are not reported.
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                  RaycastHit& hit, const QueryFilter& filter = {});

  /// Listeners run in the order added, inside every step. Not owned; remove before destroying.
  void addStepListener(PhysicsStepListener& listener);
  void removeStepListener(PhysicsStepListener& listener);

  /// Builds bodies for colliders and rigidbodies enabled since the last step, and takes the
  /// transforms that code moved since then. Runs by itself before each step.
  void syncTransforms();
  /// Fixed steps taken so far.
  uint64_t stepCount() const { return m_stepCount; }

  void beginFrame(Engine& engine) override;
  void fixedStep(Engine& engine, float dt) override;
  void endFrame(Engine& engine) override;

  struct Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void refreshCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void refreshBody(Rigidbody& body);
  /// Builds what is pending so that the body or collider can be used now.
  void flush();
  Impl& impl() { return *m_impl; }

  Engine& m_engine;
  Vec3 m_gravity;
  uint64_t m_stepCount = 0;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace cs
