/*
 * Swaps Bullet's island manager for one that walks `movers()`, a list rebuilt from the live
 * records on each call. Within a step the manager first numbers the dynamic objects and unites the
 * touching ones, then writes each object's island back. Both walks must meet the same objects in
 * the same order, as the running index alone ties an object to its union-find element.
 */
#include "platform/physics/moving_objects_world.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/physics_world_impl.h"

namespace cs::detail {

namespace {

/// Bullet's island manager with its two walks over every object narrowed to the movers: each
/// does what Bullet's does, in the same order, for the objects that are not static.
class MovingObjectsIslands final : public btSimulationIslandManager {
 public:
  explicit MovingObjectsIslands(MovingObjectsWorld& world) : m_world(world) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    for (btCollisionObject* o : m_world.movers()) {
      // Kinematic movers take no number: dynamic, kinematic, dynamic gives tags 0, unchanged, 1
      // and a union-find of two elements.
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(btScalar(1.0));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (btCollisionObject* o : m_world.movers()) {
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(getUnionFind().find(index));
        // The island walk finds the object through its place in Bullet's array.
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
      } else {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      }
    }
  }

 private:
  MovingObjectsWorld& m_world;
};

}  // namespace

MovingObjectsWorld::MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver,
                                       btCollisionConfiguration* configuration,
                                       const std::vector<BodyRecord*>& moving)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_moving(moving) {
  if (m_ownsIslandManager) {
    // Bullet built its manager by placement new in aligned memory, hence the destructor call and
    // separate free. The replacement comes from plain `new`, so the ownership flag is cleared and
    // our destructor deletes it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = new MovingObjectsIslands(*this);
  m_ownsIslandManager = false;
}

MovingObjectsWorld::~MovingObjectsWorld() {
  delete m_islandManager;
  m_islandManager = nullptr;
}

// Returns a shared member that the next call refills, so don't keep the reference. An index below
// zero means the object is not in the world.
const std::vector<btCollisionObject*>& MovingObjectsWorld::movers() {
  m_movers.clear();
  for (const BodyRecord* r : m_moving)
    if (!r->dead && r->object && r->object->getWorldArrayIndex() >= 0)
      m_movers.push_back(r->object.get());
  // Creation order is not enough: Bullet fills the gap of a removed object with its last one.
  std::sort(m_movers.begin(), m_movers.end(),
            [](const btCollisionObject* a, const btCollisionObject* b) {
              return a->getWorldArrayIndex() < b->getWorldArrayIndex();
            });
  return m_movers;
}

// The narrowed walks pass static objects by, so these values have to be set here; the tags match
// the non-dynamic branch of `storeIslandActivationState`.
void MovingObjectsWorld::settleStatic(btCollisionObject& object) {
  object.setIslandTag(-1);
  object.setCompanionId(-2);
  object.setHitFraction(btScalar(1.0));
}

void MovingObjectsWorld::updateAabbs() {
  // As Bullet's with its bounds of static objects kept (setForceUpdateAllAabbs(false)): static
  // ground is never active.
  for (btCollisionObject* o : movers())
    if (getForceUpdateAllAabbs() || o->isActive()) updateSingleAabb(o);
}

void MovingObjectsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* o : movers()) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

}  // namespace cs::detail
