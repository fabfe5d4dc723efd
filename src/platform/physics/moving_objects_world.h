#pragma once

// Internal to the physics library: Bullet's dynamics world with its per-step walks over every
// collision object (bounds, kinematic state, simulation islands) narrowed to the objects that
// can move, which the physics world lists. Static ground never moves, never wakes and belongs to
// no island, so Bullet's walks only skip it; skipping it here gives the same results bit for bit
// while a step costs what moves, not what exists.

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace cs::detail {

struct BodyRecord;

class MovingObjectsWorld final : public btDiscreteDynamicsWorld {
 public:
  /// `moving`: every record whose object is not static (rigidbodies, triggers riding on them),
  /// dead ones included until they are freed. Not owned.
  MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* configuration,
                     const std::vector<BodyRecord*>& moving);
  ~MovingObjectsWorld() override;
  MovingObjectsWorld(const MovingObjectsWorld&) = delete;
  MovingObjectsWorld& operator=(const MovingObjectsWorld&) = delete;

  void updateAabbs() override;
  /// The objects that can move, in the order of Bullet's own array of collision objects.
  const std::vector<btCollisionObject*>& movers();

  /// Marks a static object as Bullet's island walk would have after its first step.
  static void settleStatic(btCollisionObject& object);

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  const std::vector<BodyRecord*>& m_moving;
  std::vector<btCollisionObject*> m_movers;
};

}  // namespace cs::detail
