/*
 * Keeps a body's settings and forwards them to the Bullet body that the world builds for it.
 * Setters store the value here first, then touch Bullet if a live record exists. Forces and other
 * calls that need the real body use record(), which flushes the world's queue; cheap reads and
 * settings use existing(), which builds nothing and falls back to stored values or the transform.
 * Bullet places a body by its centre of mass, so poses are converted to the object's origin.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace cs {

using detail::toBt;
using detail::toQuat;
using detail::toVec;

namespace {
constexpr float kMinMass = 1e-4f;  // kg; Bullet treats mass 0 as static ground
}

Rigidbody::~Rigidbody() {
  if (m_world) m_world->removeBody(*this);
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* world = PhysicsWorld::of(engine()); world && !m_world) world->addBody(*this);
}

void Rigidbody::onDisable() {
  if (m_world) m_world->removeBody(*this);
}

detail::BodyRecord* Rigidbody::record() const {
  // A queued rebuild is flushed too, so the caller doesn't act on a body about to be replaced. The
  // result is still null outside a world or when the record is dead.
  if (m_world && (!m_record || m_pending)) m_world->flush();
  return m_record && !m_record->dead ? m_record : nullptr;
}

detail::BodyRecord* Rigidbody::existing() const {
  return m_record && !m_record->dead ? m_record : nullptr;
}

void Rigidbody::applyMassProperties() {
  btRigidBody* body = m_record ? m_record->body() : nullptr;
  if (!body) return;
  if (m_kinematic) {
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet must not put a kinematic body to sleep, or it would stop following its transform.
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia = toBt(m_inertia);
    // Automatic inertia is worked out again for the current mass and stored for inertiaTensor(). A
    // custom one is kept as it is when the mass changes.
    if (!m_customInertia) {
      m_record->compound->calculateLocalInertia(m_mass, inertia);
      m_inertia = toVec(inertia);
    }
    body->setMassProps(m_mass, inertia);
    // Bullet also marks a zero-mass body static, so leaving kinematic mode has to clear both
    // flags.
    body->setCollisionFlags(body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                          btCollisionObject::CF_STATIC_OBJECT));
    // The forced call is needed: the ordinary setter refuses to leave DISABLE_DEACTIVATION.
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
  }
  // The world-space inverse inertia is cached, so torques applied before the next step would
  // otherwise use the old moments.
  body->updateInertiaTensor();
}

void Rigidbody::setMass(float kg) {
  // The clamp keeps a zero or negative mass from turning the body into static ground.
  m_mass = std::max(kg, kMinMass);
  if (existing()) applyMassProperties();
}

Vec3 Rigidbody::centerOfMass() const {
  // Called for its side effect: a pending build is flushed before the stored value is read.
  record();
  return m_centerOfMass;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  m_centerOfMass = local;
  m_customCenterOfMass = true;
  if (m_world) m_world->refreshBody(*this);
}

void Rigidbody::resetCenterOfMass() {
  m_customCenterOfMass = false;
  if (m_world) m_world->refreshBody(*this);
}

Vec3 Rigidbody::inertiaTensor() const {
  record();
  return m_inertia;
}

void Rigidbody::setInertiaTensor(const Vec3& moments) {
  // Bullet reads a zero moment as no rotation about that axis, so the moments are kept above zero.
  m_inertia = glm::max(moments, Vec3(1e-6f));
  m_customInertia = true;
  if (existing()) applyMassProperties();
}

void Rigidbody::resetInertiaTensor() {
  m_customInertia = false;
  if (existing()) applyMassProperties();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == m_kinematic) return;
  m_kinematic = kinematic;
  // Bullet sorts bodies into static, kinematic and dynamic when they are added: rebuild.
  if (m_world) m_world->refreshBody(*this);
}

void Rigidbody::setUseGravity(bool use) {
  m_useGravity = use;
  if (auto* r = existing()) {
    r->body()->setGravity(use ? toBt(m_world->gravity()) : btVector3(0, 0, 0));
    // A sleeping body would hang where it is and not react to the change.
    r->body()->activate();
  }
}

Vec3 Rigidbody::velocity() const {
  if (auto* r = existing()) return toVec(r->body()->getLinearVelocity());
  return m_pendingVelocity;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
  m_pendingVelocity = velocity;
  if (auto* r = existing()) {
    r->body()->setLinearVelocity(toBt(velocity));
    // A zero velocity doesn't wake the body, so stopping a sleeping one leaves it asleep.
    if (velocity != Vec3(0.0f)) r->body()->activate();
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (auto* r = existing()) return toVec(r->body()->getAngularVelocity());
  return m_pendingAngularVelocity;
}

void Rigidbody::setAngularVelocity(const Vec3& angularVelocity) {
  m_pendingAngularVelocity = angularVelocity;
  if (auto* r = existing()) {
    r->body()->setAngularVelocity(toBt(angularVelocity));
    if (angularVelocity != Vec3(0.0f)) r->body()->activate();
  }
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
  if (auto* r = existing()) {
    const btRigidBody* b = r->body();
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r.
    // Spinning at 2 rad/s about y, a point 3 m along x moves at 6 m/s along -z.
    return toVec(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
  }
  return m_pendingVelocity;
}

Vec3 Rigidbody::position() const {
  if (auto* r = existing()) {
    const btTransform& t = r->body()->getWorldTransform();
    // The offset is turned with the body before it is taken off. With com (0, 0.5, 0) and no
    // rotation, a Bullet origin at y = 2 puts the object at y = 1.5.
    return toVec(t.getOrigin()) - toQuat(t.getRotation()) * r->com;
  }
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (auto* r = existing()) return toQuat(r->body()->getWorldTransform().getRotation());
  return transform().rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (auto* r = record()) return toVec(r->body()->getCenterOfMassPosition());
  return transform().transformPoint(m_centerOfMass);
}

void Rigidbody::teleport(const Vec3& position, const Quat& rotation) {
  // The transform must hold the new pose before the world syncs from it.
  transform().setPositionAndRotation(position, rotation);
  if (m_world) m_world->syncTransforms();
}

Vec3 Rigidbody::interpolatedPosition() const {
  auto* r = record();
  if (!r) return transform().position();
  if (!m_interpolate) return r->currentPosition;
  // Going from x = 1 to x = 2 with an alpha of 0.25 draws 1.25, so the drawn pose trails the
  // simulated one.
  return glm::mix(r->previousPosition, r->currentPosition, engine().time().fixedAlpha());
}

Quat Rigidbody::interpolatedRotation() const {
  auto* r = record();
  if (!r) return transform().rotation();
  if (!m_interpolate) return r->currentRotation;
  return glm::slerp(r->previousRotation, r->currentRotation, engine().time().fixedAlpha());
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  auto* r = record();
  if (!r || m_kinematic) return;
  btRigidBody& b = *r->body();
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's division by it: 3 m/s² on 10 kg becomes 30 N.
      b.applyCentralForce(toBt(force * m_mass));
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(toBt(force * m_mass));
      break;
  }
  // Forces have no effect on a sleeping body, so it is woken. A zero force is left out so that
  // calling this every step doesn't keep a resting body awake.
  if (force != Vec3(0.0f)) b.activate();
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  auto* r = record();
  if (!r || m_kinematic) return;
  btRigidBody& b = *r->body();
  // Mass-independent modes scale by the inertia, so that the angular acceleration is the input.
  const btVector3 scaled = b.getInvInertiaTensorWorld().inverse() * toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(toBt(torque));
      break;
    case ForceMode::Acceleration:
      b.applyTorque(scaled);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(toBt(torque));
      break;
    case ForceMode::VelocityChange:
      b.applyTorqueImpulse(scaled);
      break;
  }
  if (torque != Vec3(0.0f)) b.activate();
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  auto* r = record();
  if (!r || m_kinematic) return;
  btRigidBody& b = *r->body();
  // The lever arm in world axes, not the point itself; a force through the centre of mass gives no
  // turn.
  const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(toBt(force), arm);
      break;
    // Only the push is independent of mass here; the turn still depends on the ratio of mass to
    // inertia.
    case ForceMode::Acceleration:
      b.applyForce(toBt(force * m_mass), arm);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(toBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(toBt(force * m_mass), arm);
      break;
  }
  if (force != Vec3(0.0f)) b.activate();
}

void Rigidbody::addExplosionForce(float force, const Vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (radius <= 0.0f) return;
  const Vec3 com = worldCenterOfMass();
  const float distance = glm::length(com - center);
  if (distance >= radius) return;
  // The push comes from below the blast when upwardsModifier > 0, so debris is thrown upwards.
  const Vec3 source = center - Vec3(0.0f, upwardsModifier, 0.0f);
  // Direction uses the lowered source, strength the true centre. With force 100, radius 10, a body
  // 4 m to the side and a modifier of 3, the strength is 60 along (0.8, 0.6): 48 sideways and 36
  // up.
  Vec3 direction = com - source;
  const float length = glm::length(direction);
  // A body exactly at the source has no direction of its own, so it goes straight up instead of
  // dividing by zero.
  direction = length > 1e-6f ? direction / length : Vec3(0.0f, 1.0f, 0.0f);
  addForce(direction * (force * (1.0f - distance / radius)), mode);
}

void Rigidbody::sleep() {
  if (auto* r = record(); r && !m_kinematic) {
    // Velocities are cleared first, or the body would resume its old motion once something wakes
    // it.
    r->body()->setLinearVelocity(btVector3(0, 0, 0));
    r->body()->setAngularVelocity(btVector3(0, 0, 0));
    r->body()->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::wakeUp() {
  // The flag forces activation, since a plain activate() skips static and kinematic bodies.
  if (auto* r = record()) r->body()->activate(true);
}

bool Rigidbody::isSleeping() const {
  auto* r = existing();
  // A body that isn't built yet counts as awake.
  return r && !r->body()->isActive();
}

}  // namespace cs
