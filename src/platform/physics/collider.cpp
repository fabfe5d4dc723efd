/*
 * Ties a collider's registration in the physics world to its enabling, disabling and destruction,
 * and finds the rigidbody it moves with.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace cs {

Collider::~Collider() {
  if (m_world) m_world->removeCollider(*this);
}

void Collider::onEnable() {
  if (PhysicsWorld* world = PhysicsWorld::of(engine()); world && !m_world)
    world->addCollider(*this);
}

void Collider::onDisable() {
  if (m_world) m_world->removeCollider(*this);
}

void Collider::refresh() {
  if (m_world) m_world->refreshCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The record may not be built yet, so queued work is flushed before it is read.
  if (m_world && (m_pending || !m_record)) m_world->flush();
  if (!m_record || m_record->dead) return nullptr;
  return m_record->kind == detail::BodyKind::Static ? nullptr : m_record->rigidbody;
}

}  // namespace cs
