#include "platform/physics/physics_world.h"

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/still_tree.h"

namespace cs {

namespace detail {

GameObject* BodyRecord::owner() const {
  if (kind == BodyKind::Dynamic) return rigidbody ? &rigidbody->gameObject() : nullptr;
  return !colliders.empty() && colliders[0] ? &colliders[0]->gameObject() : nullptr;
}

Collider* BodyRecord::collider(int childIndex) const {
  if (colliders.empty()) return nullptr;
  if (kind == BodyKind::Dynamic && childIndex >= 0 &&
      childIndex < static_cast<int>(colliders.size()))
    return colliders[static_cast<std::size_t>(childIndex)];
  return colliders[0];
}

void BodyRecord::syncMaterial() {
  const Collider* first = nullptr;
  for (const Collider* c : colliders)
    if (c) {
      first = c;
      break;
    }
  const PhysicsMaterial& m = first ? first->physicsMaterial() : PhysicsMaterial::defaultMaterial();
  if (&m == material && m.friction == friction && m.bounciness == bounciness) return;
  material = &m;
  friction = m.friction;
  bounciness = m.bounciness;
  object->setFriction(friction);
  object->setRestitution(bounciness);
}

int BodyRecord::layer() const {
  const GameObject* o = owner();
  return o ? (o->layer() & 31) : 0;
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                            btBroadphaseProxy* proxy1) const {
  const BodyRecord* r0 = recordOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const BodyRecord* r1 = recordOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!r0 || !r1 || r0->dead || r1->dead || r0 == r1) return false;
  const bool moving0 =
      r0->kind == BodyKind::Dynamic || (r0->kind == BodyKind::Trigger && r0->rigidbody);
  const bool moving1 =
      r1->kind == BodyKind::Dynamic || (r1->kind == BodyKind::Trigger && r1->rigidbody);
  if (!moving0 && !moving1) return false;
  if (r0->kind == BodyKind::Trigger && r1->kind == BodyKind::Trigger) return false;
  // A body never meets its own triggers.
  if (r0->rigidbody && r0->rigidbody == r1->rigidbody) return false;
  return ((*layerMasks)[static_cast<std::size_t>(r0->layer())] >> r1->layer()) & 1u;
}

namespace {

/// Bullet takes friction and bounciness from the two objects of a pair as it makes their contact
/// points: still ground takes its collider's current material then, so that the material stays
/// live without a look at every piece of ground every step.
void syncMaterialsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
  for (btBroadphaseProxy* proxy : {pair.m_pProxy0, pair.m_pProxy1})
    if (BodyRecord* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        r && !r->dead && r->watched)
      r->syncMaterial();
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

}  // namespace detail

void PhysicsWorld::Impl::transformMoved(GameObject& object) {
  for (const auto& component : object.components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (!c || !c->m_record) continue;
    detail::BodyRecord& r = *c->m_record;
    if (r.dead || !r.watched || r.moveQueued) continue;
    r.moveQueued = true;
    movedStill.push_back(&r);
  }
}

using detail::BodyKind;
using detail::BodyRecord;
using detail::toBt;
using detail::toQuat;
using detail::toVec;

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsWorldDesc desc)
    : m_engine(engine), m_gravity(desc.gravity), m_impl(std::make_unique<Impl>()) {
  Impl& w = *m_impl;
  w.layerMasks.fill(0xffffffffu);
  w.filter.layerMasks = &w.layerMasks;
  w.world.getPairCache()->setOverlapFilterCallback(&w.filter);
  w.world.setGravity(toBt(m_gravity));
  w.world.getSolverInfo().m_numIterations = std::max(1, desc.solverIterations);
  // Only moving objects need fresh bounds each step; static ground keeps its own.
  w.world.setForceUpdateAllAabbs(false);
  w.dispatcher.setNearCallback(detail::syncMaterialsNearCallback);
  engine.setService<PhysicsWorld>(this);
  engine.addSubsystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  Impl& w = *m_impl;
  for (Collider* c : w.colliders) {
    c->m_world = nullptr;
    c->m_record = nullptr;
    c->m_childIndex = -1;
  }
  for (Rigidbody* b : w.bodies) {
    b->m_world = nullptr;
    b->m_record = nullptr;
  }
  w.contacts.clear();
  for (auto& record : w.records) {
    if (record->object && !record->dead) w.world.removeCollisionObject(record->object.get());
    if (record->watched && !record->dead) record->watched->unwatch(w);
  }
  w.records.clear();
  m_engine.removeSubsystem(*this);
  if (m_engine.service<PhysicsWorld>() == this) m_engine.setService<PhysicsWorld>(nullptr);
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
  m_gravity = gravity;
  m_impl->world.setGravity(toBt(gravity));
  for (auto& record : m_impl->records)
    if (btRigidBody* body = record->body(); body && record->rigidbody && !record->dead) {
      body->setGravity(record->rigidbody->useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
      body->activate();
    }
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
  const auto a = static_cast<std::size_t>(layerA & 31), b = static_cast<std::size_t>(layerB & 31);
  auto set = [collide](uint32_t& mask, std::size_t bit) {
    mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
  };
  set(m_impl->layerMasks[a], b);
  set(m_impl->layerMasks[b], a);
  // Pairs that already exist were let through by the old matrix: drop them so that the
  // broadphase asks the filter again.
  for (auto& record : m_impl->records)
    if (record->object && !record->dead && record->object->getBroadphaseHandle())
      m_impl->world.getPairCache()->cleanProxyFromPairs(record->object->getBroadphaseHandle(),
                                                        &m_impl->dispatcher);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  return (m_impl->layerMasks[static_cast<std::size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
}

void PhysicsWorld::addStepListener(PhysicsStepListener& listener) {
  auto& l = m_impl->listeners;
  if (std::find(l.begin(), l.end(), &listener) == l.end()) l.push_back(&listener);
}

void PhysicsWorld::removeStepListener(PhysicsStepListener& listener) {
  std::erase(m_impl->listeners, &listener);
}

void PhysicsWorld::beginFrame(Engine&) {
  // Put back the stepped pose where the last frame drew an interpolated one, unless code has
  // moved the object since.
  for (BodyRecord* record : m_impl->moving) {
    if (!record->interpolationWritten || record->dead) continue;
    record->interpolationWritten = false;
    GameObject* o = record->owner();
    if (!o) continue;
    Transform& t = o->transform();
    if (t.position() == record->writtenPosition && t.rotation() == record->writtenRotation) {
      t.setPositionAndRotation(record->currentPosition, record->currentRotation);
      record->syncedPosition = t.position();
      record->syncedRotation = t.rotation();
    }
  }
}

void PhysicsWorld::endFrame(Engine& engine) {
  const float alpha = engine.time().fixedAlpha();
  for (BodyRecord* record : m_impl->moving) {
    if (record->kind != BodyKind::Dynamic || record->dead || !record->rigidbody) continue;
    if (!record->rigidbody->interpolate() || record->rigidbody->isKinematic()) continue;
    GameObject* o = record->owner();
    Transform& t = o->transform();
    if (t.position() != record->syncedPosition || t.rotation() != record->syncedRotation) continue;
    t.setPositionAndRotation(glm::mix(record->previousPosition, record->currentPosition, alpha),
                             glm::slerp(record->previousRotation, record->currentRotation, alpha));
    record->writtenPosition = t.position();
    record->writtenRotation = t.rotation();
    record->interpolationWritten = true;
  }
}

void PhysicsWorld::syncTransforms() {
  flush();
  Impl& w = *m_impl;
  auto sync = [&w](BodyRecord& r) {
    r.moveQueued = false;
    if (r.dead) return;
    GameObject* o = r.owner();
    if (!o) return;
    // Still ground takes its material when Bullet meets it (syncMaterialsNearCallback).
    if (!r.watched) r.syncMaterial();
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    if (p == r.syncedPosition && q == r.syncedRotation) return;
    r.syncedPosition = p;
    r.syncedRotation = q;
    if (btRigidBody* body = r.body()) {
      const btTransform pose = toBt(p + q * r.com, q);
      body->setWorldTransform(pose);
      // A kinematic body gets its velocity from the move (Bullet compares with the
      // interpolation pose); a dynamic one is teleported.
      if (!r.rigidbody || !r.rigidbody->isKinematic()) {
        body->setInterpolationWorldTransform(pose);
        r.previousPosition = r.currentPosition = p;
        r.previousRotation = r.currentRotation = q;
      }
      body->activate();
    } else {
      r.object->setWorldTransform(toBt(p + q * r.offset, q));
    }
    w.world.updateSingleAabb(r.object.get());
  };
  if (w.movedStill.empty()) {
    for (BodyRecord* r : w.moving) sync(*r);
    return;
  }
  // What moves by itself and the still ground that code moved, together in creation order
  // (the order the broadphase hears of them in).
  std::vector<BodyRecord*> moved;
  moved.swap(w.movedStill);
  const auto older = [](const BodyRecord* a, const BodyRecord* b) { return a->id < b->id; };
  std::sort(moved.begin(), moved.end(), older);
  std::vector<BodyRecord*> all;
  all.reserve(moved.size() + w.moving.size());
  std::merge(w.moving.begin(), w.moving.end(), moved.begin(), moved.end(), std::back_inserter(all),
             older);
  for (BodyRecord* r : all) sync(*r);
}

void PhysicsWorld::Impl::tendStillTree(uint64_t stepCount) {
  // Bullet arms its own reshuffle of the still set whenever objects settle into it.
  if (broadphase.m_fixedleft > 0) {
    broadphase.m_fixedleft = 0;
    stillTreeStale = true;
  }
  constexpr uint64_t kMinStepsBetweenBuilds = 50;
  if (!stillTreeStale) return;
  if (stillTreeBuiltAt != 0 && stepCount < stillTreeBuiltAt + kMinStepsBetweenBuilds) return;
  detail::rebuildStillTree(broadphase.m_sets[1]);
  stillTreeStale = false;
  stillTreeBuiltAt = stepCount;
}

void PhysicsWorld::fixedStep(Engine&, float dt) {
  Impl& w = *m_impl;
  syncTransforms();

  for (BodyRecord* recordPtr : w.moving) {
    BodyRecord& r = *recordPtr;
    btRigidBody* body = r.body();
    if (!body || r.dead || !r.rigidbody) continue;
    r.velocityBeforeStep = toVec(body->getLinearVelocity());
    r.angularVelocityBeforeStep = toVec(body->getAngularVelocity());
    if (r.rigidbody->isKinematic() || !body->isActive()) continue;
    // Drag as a rational decay: stable for any drag and step, unlike Bullet's own damping.
    const float linear = 1.0f / (1.0f + dt * r.rigidbody->drag());
    const float angular = 1.0f / (1.0f + dt * r.rigidbody->angularDrag());
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
  }

  for (std::size_t i = 0; i < w.listeners.size(); ++i) w.listeners[i]->prePhysicsStep(dt);

  // One step of exactly dt: no substeps, no interpolation inside Bullet.
  w.world.stepSimulation(dt, 0, dt);
  ++m_stepCount;
  w.tendStillTree(m_stepCount);

  for (BodyRecord* recordPtr : w.moving) {
    BodyRecord& r = *recordPtr;
    btRigidBody* body = r.body();
    if (!body || r.dead || !r.rigidbody || r.rigidbody->isKinematic()) continue;
    const btTransform& pose = body->getWorldTransform();
    const Quat q = toQuat(pose.getRotation());
    const Vec3 p = toVec(pose.getOrigin()) - q * r.com;
    r.previousPosition = r.currentPosition;
    r.previousRotation = r.currentRotation;
    r.currentPosition = p;
    r.currentRotation = q;
    if (!body->isActive() && p == r.syncedPosition && q == r.syncedRotation) continue;
    Transform& t = r.rigidbody->gameObject().transform();
    t.setPositionAndRotation(p, q);
    r.syncedPosition = t.position();
    r.syncedRotation = t.rotation();
  }
  // Triggers riding on bodies follow them now, so that queries between steps see them in place.
  for (BodyRecord* recordPtr : w.moving) {
    BodyRecord& r = *recordPtr;
    if (r.kind != BodyKind::Trigger || r.dead || !r.rigidbody) continue;
    GameObject* o = r.owner();
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    r.syncedPosition = p;
    r.syncedRotation = q;
    r.object->setWorldTransform(toBt(p + q * r.offset, q));
    w.world.updateSingleAabb(r.object.get());
  }
  // Fresh bounds for the queries that components make before the next step.
  w.world.updateAabbs();

  w.delivering = true;
  w.contacts.update(w.dispatcher);
  w.delivering = false;
}

}  // namespace cs
