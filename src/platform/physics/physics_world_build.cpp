// PhysicsWorld: turning enabled colliders and rigidbodies into Bullet objects. Building is lazy
// (at the next step or query) so that a scene builder can add a body and its colliders in any
// order and set their sizes after `addComponent`.

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/terrain_collider.h"

namespace cs {

using detail::BodyKind;
using detail::BodyRecord;
using detail::toBt;
using detail::toVec;

namespace {

// A rigidbody without colliders still falls; it gets this tiny sphere that touches nothing.
constexpr float kPlaceholderRadius = 0.01f;

// The record leaves the Bullet world at once, but its memory stays until the end of `flush`,
// because `moving`, `movedStill` and the contact tracker may still point at it. The early return
// keeps a record from entering `killed` twice.
void killRecord(PhysicsWorld::Impl& w, BodyRecord& record) {
  if (record.dead) return;
  record.dead = true;
  if (record.object) w.world.removeCollisionObject(record.object.get());
  for (Collider*& c : record.colliders) c = nullptr;
  // Only still records carry a watch; rigidbodies and riding triggers have null here and skip
  // this.
  if (record.watched) {
    record.watched->unwatch(w);
    record.watched = nullptr;
  }
  w.killed.push_back(&record);
}

/// The colliders on `root` and every object below it that `accept` takes, sorted by `before`:
/// a walk of one subtree instead of every collider of the world.
std::vector<Collider*> collidersBelow(GameObject& root, auto&& accept, auto&& before) {
  std::vector<Collider*> found;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Every component, destroyed ones too: a collider stays in the world until it is disabled.
    for (const auto& component : o->components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && accept(*c)) found.push_back(c);
    stack.insert(stack.end(), o->children().begin(), o->children().end());
  }
  // The stack visits the last child first, so the walk order means nothing to callers; the sort
  // alone fixes the result.
  std::sort(found.begin(), found.end(), before);
  return found;
}

// Weighs a shape by the box around it, not by its true volume: a sphere of radius 1 counts as 2 x
// 2 x 2 = 8. The floor of 1e-6 keeps flat shapes from weighing nothing, so the sum that `flush`
// divides by is above zero.
float shapeVolume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 e = hi - lo;
  return std::max(e.x() * e.y() * e.z(), 1e-6f);
}

}  // namespace

// Registration numbers only grow, so a collider that leaves and comes back takes a later place
// among its body's children. No Bullet object is made here; the collider is only queued for
// `flush`.
void PhysicsWorld::addCollider(Collider& collider) {
  Impl& w = impl();
  collider.m_world = this;
  collider.m_registration = w.nextRegistration++;
  w.colliders.push_back(&collider);
  refreshCollider(collider);
}

// `m_pending` mirrors membership in `pendingColliders`, so several changes before one flush queue
// the collider once. `dirty` must be set as well, since `flush` returns at once without it.
void PhysicsWorld::refreshCollider(Collider& collider) {
  Impl& w = impl();
  if (!collider.m_pending) {
    collider.m_pending = true;
    w.pendingColliders.push_back(&collider);
  }
  w.dirty = true;
}

// A collider standing alone takes its record with it. One inside a compound only leaves a null
// slot, so that the child indices of its siblings stay right until the body is rebuilt.
void PhysicsWorld::removeCollider(Collider& collider) {
  Impl& w = impl();
  if (BodyRecord* r = collider.m_record) {
    if (r->kind == BodyKind::Dynamic) {
      if (collider.m_childIndex >= 0 &&
          collider.m_childIndex < static_cast<int>(r->colliders.size()))
        r->colliders[static_cast<std::size_t>(collider.m_childIndex)] = nullptr;
      // The compound still holds the shape of the collider that left; the rebuild is what drops
      // it.
      if (r->rigidbody && !r->rigidbody->m_pending) {
        r->rigidbody->m_pending = true;
        w.pendingBodies.push_back(r->rigidbody);
      }
    } else {
      killRecord(w, *r);
    }
  }
  // `flush` dereferences what it finds in the pending list, so no pointer to a collider that may
  // soon be destroyed can stay there.
  std::erase(w.colliders, &collider);
  std::erase(w.pendingColliders, &collider);
  collider.m_world = nullptr;
  collider.m_record = nullptr;
  collider.m_childIndex = -1;
  collider.m_pending = false;
  w.dirty = true;
}

void PhysicsWorld::addBody(Rigidbody& body) {
  Impl& w = impl();
  body.m_world = this;
  w.bodies.push_back(&body);
  if (!body.m_pending) {
    body.m_pending = true;
    w.pendingBodies.push_back(&body);
  }
  // Colliders below the new body may stand as static ground so far: they join it.
  // In the order they joined the world, as a body takes them.
  const auto joinedFirst = [](const Collider* a, const Collider* b) {
    return a->m_registration < b->m_registration;
  };
  // Triggers are taken too: their old record is replaced by one that rides on the body. A collider
  // with a nearer body of its own is refreshed as well, and `flush` finds that nearer body again.
  for (Collider* c : collidersBelow(
           body.gameObject(), [this](const Collider& c) { return c.m_world == this; }, joinedFirst))
    refreshCollider(*c);
  w.dirty = true;
}

// Queues a rebuild of the compound; a body that already has a record keeps it, and its Bullet
// body, through that rebuild.
void PhysicsWorld::refreshBody(Rigidbody& body) {
  Impl& w = impl();
  if (!body.m_pending) {
    body.m_pending = true;
    w.pendingBodies.push_back(&body);
  }
  w.dirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
  Impl& w = impl();
  if (BodyRecord* r = body.m_record) {
    // The velocities are read while the Bullet body still exists. `flush` starts the next Bullet
    // body of this component with the pending values.
    if (const btRigidBody* b = r->body()) {
      body.m_pendingVelocity = toVec(b->getLinearVelocity());
      body.m_pendingAngularVelocity = toVec(b->getAngularVelocity());
    }
    // This has to run before `killRecord`, which nulls the record's collider list; afterwards
    // nobody could tell which colliders to queue again.
    for (Collider* c : r->colliders)
      if (c) {
        c->m_record = nullptr;
        c->m_childIndex = -1;
        refreshCollider(*c);  // they stand on their own (or join a body higher up) from now on
      }
    killRecord(w, *r);
  }
  std::erase(w.bodies, &body);
  std::erase(w.pendingBodies, &body);
  body.m_world = nullptr;
  body.m_record = nullptr;
  body.m_pending = false;
  w.dirty = true;
}

// Works in three stages: standalone colliders, then bodies, then freeing of dead records. While
// callbacks are being delivered it returns with `dirty` still set, so the queued work is kept for
// a later call.
void PhysicsWorld::flush() {
  Impl& w = impl();
  if (!w.dirty || w.delivering) return;
  w.dirty = false;

  // Finds the nearest registered body, starting at the collider's own object. Bodies not in this
  // world are passed over: with A above B above C and only A's body registered, a collider on C
  // joins A.
  auto ownerOf = [this](const Collider& c) -> Rigidbody* {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
      if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->m_world == this) return rb;
    return nullptr;
  };
  auto queueBody = [&w](Rigidbody& rb) {
    if (!rb.m_pending) {
      rb.m_pending = true;
      w.pendingBodies.push_back(&rb);
    }
  };

  // Colliders first: each either stands alone or marks the body it joins for a rebuild.
  std::vector<Collider*> colliders;
  // Swapping empties the queue before the walk, so a collider queued meanwhile goes to the member
  // list and cannot disturb this loop.
  colliders.swap(w.pendingColliders);
  for (Collider* c : colliders) {
    c->m_pending = false;
    if (c->m_world != this) continue;
    // The old standing is undone before a new one is chosen; otherwise a wall that became part of
    // a body would exist twice.
    if (BodyRecord* r = c->m_record) {
      if (r->kind == BodyKind::Dynamic) {
        if (c->m_childIndex >= 0 && c->m_childIndex < static_cast<int>(r->colliders.size()))
          r->colliders[static_cast<std::size_t>(c->m_childIndex)] = nullptr;
        // The former body needs a rebuild even when the collider now belongs to another one, or it
        // would keep the shape.
        if (r->rigidbody) queueBody(*r->rigidbody);
      } else {
        killRecord(w, *r);
      }
      c->m_record = nullptr;
      c->m_childIndex = -1;
    }
    Rigidbody* owner = ownerOf(*c);
    // Triggers and static-only colliders never enter a compound, even below a rigidbody; they get
    // a record of their own.
    if (owner && !c->isTrigger && !c->staticOnly()) {
      queueBody(*owner);
      continue;
    }
    const Vec3 scale = c->transform().lossyScale();
    std::unique_ptr<btCollisionShape> shape = c->createShape(scale);
    // A collider that yields no shape stays registered without a record and is tried again only
    // once it is refreshed.
    if (!shape) continue;
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& r = *record;
    r.kind = c->isTrigger ? BodyKind::Trigger : BodyKind::Static;
    r.id = w.nextRecordId++;
    r.rigidbody = c->isTrigger ? owner : nullptr;
    r.colliders = {c};
    r.terrain = dynamic_cast<TerrainCollider*>(c) != nullptr;
    r.offset = c->shapeOffset() * scale;
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(shape.get());
    r.object->setUserPointer(&r);
    // A trigger riding on a body moves: it is kinematic and always awake, so that it meets
    // static ground and sleeping bodies too.
    const bool riding = c->isTrigger && owner;
    int flags =
        riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    r.syncMaterial();
    // The object's own pose is stored, not that of the shape, so it can later be compared directly
    // with the transform.
    r.syncedPosition = c->transform().position();
    r.syncedRotation = c->transform().rotation();
    // With the object at (5, 0, 0), no rotation, scale 2 and a shape offset of (0, 1, 0), `offset`
    // is (0, 2, 0) and the shape sits at (5, 2, 0).
    r.object->setWorldTransform(
        toBt(r.syncedPosition + r.syncedRotation * r.offset, r.syncedRotation));
    r.shapes.push_back(std::move(shape));
    w.world.addCollisionObject(r.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    // Ground does not take part in island activation; Bullet does the same for static bodies.
    r.object->forceActivationState(riding ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!riding) detail::MovingObjectsWorld::settleStatic(*r.object);
    c->m_record = &r;
    c->m_childIndex = -1;
    if (riding) {
      w.moving.push_back(&r);
    } else {
      r.watched = &c->transform();
      r.watched->watch(w);
    }
    // Bullet, the collider and the lists above hold raw pointers to the record; moving the
    // `unique_ptr` leaves its address unchanged.
    w.records.push_back(std::move(record));
  }

  std::vector<Rigidbody*> bodies;
  // Taken only now, because the collider loop above adds bodies to this queue.
  bodies.swap(w.pendingBodies);
  for (Rigidbody* rb : bodies) {
    rb->m_pending = false;
    if (rb->m_world != this) continue;

    // The compound's children in the order the colliders joined the world.
    const std::vector<Collider*> members = collidersBelow(
        rb->gameObject(),
        [&](const Collider& c) {
          // The subtree can contain other registered bodies, so the owner is checked again and
          // their colliders are left to them.
          return c.m_world == this && !c.isTrigger && !c.staticOnly() && ownerOf(c) == rb;
        },
        [](const Collider* a, const Collider* b) { return a->m_registration < b->m_registration; });

    const Vec3 bodyPosition = rb->transform().position();
    const Quat bodyRotation = rb->transform().rotation();
    const Quat inverse = glm::inverse(bodyRotation);
    struct Child {
      Collider* collider;
      std::unique_ptr<btCollisionShape> shape;
      Vec3 position;
      Quat rotation;
    };
    std::vector<Child> children;
    for (Collider* c : members) {
      const Vec3 scale = c->transform().lossyScale();
      std::unique_ptr<btCollisionShape> shape = c->createShape(scale);
      if (!shape) continue;
      const Quat q = c->transform().rotation();
      const Vec3 p = c->transform().position() + q * (c->shapeOffset() * scale);
      children.push_back({c, std::move(shape), inverse * (p - bodyPosition), inverse * q});
    }

    // Without a custom centre the children are averaged by weight. Weights 1 at y = 0 and 3 at y =
    // 2 give y = 6 / 4 = 1.5. A body with neither keeps its own origin.
    Vec3 com(0.0f);
    if (rb->m_customCenterOfMass) {
      com = rb->m_centerOfMass;
    } else if (!children.empty()) {
      float total = 0.0f;
      for (const Child& child : children) {
        const float v = shapeVolume(*child.shape);
        com += child.position * v;
        total += v;
      }
      com /= total;
      rb->m_centerOfMass = com;
    }

    // Bullet builds a bounding tree over the children only from five up; fewer are simply tested
    // in turn.
    auto compound = std::make_unique<btCompoundShape>(children.size() > 4);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> childColliders;
    for (Child& child : children) {
      // Bullet turns a body about the origin of its shape, so the children are shifted to put the
      // centre of mass there. With the centre at y = 1.5, children at 0 and 2 move to -1.5 and
      // 0.5.
      compound->addChildShape(toBt(child.position - com, child.rotation), child.shape.get());
      childColliders.push_back(child.collider);
      shapes.push_back(std::move(child.shape));
    }
    if (children.empty()) {
      shapes.push_back(std::make_unique<btSphereShape>(kPlaceholderRadius));
      compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
      // The null keeps this list in step with the compound's child indices.
      childColliders.push_back(nullptr);
    }

    BodyRecord* r = rb->m_record;
    // The Bullet pose is that of the centre of mass, not of the object: an unrotated body at y =
    // 10 with its centre at 1.5 is placed at 11.5.
    const btTransform pose = toBt(bodyPosition + bodyRotation * com, bodyRotation);
    if (!r) {
      auto record = std::make_unique<BodyRecord>();
      r = record.get();
      r->kind = BodyKind::Dynamic;
      r->id = w.nextRecordId++;
      r->rigidbody = rb;
      // Bullet flags a body built with zero mass as static, hence the 1 until
      // `applyMassProperties` runs below.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
      r->object = std::make_unique<btRigidBody>(info);
      r->object->setUserPointer(r);
      r->body()->setLinearVelocity(toBt(rb->m_pendingVelocity));
      r->body()->setAngularVelocity(toBt(rb->m_pendingAngularVelocity));
      // Both poses start equal, so interpolation has no jump to blend over.
      r->previousPosition = r->currentPosition = bodyPosition;
      r->previousRotation = r->currentRotation = bodyRotation;
      w.moving.push_back(r);
      w.records.push_back(std::move(record));
    } else {
      // The body leaves the world before its shape changes, and `addRigidBody` below enters it
      // again with bounds taken from the new compound.
      w.world.removeRigidBody(r->body());
      r->body()->setCollisionShape(compound.get());
    }
    btRigidBody& body = *r->body();
    // The old shapes are released only now that the body points at the new compound.
    r->compound = std::move(compound);
    r->shapes = std::move(shapes);
    r->colliders = std::move(childColliders);
    r->com = com;
    r->syncedPosition = bodyPosition;
    r->syncedRotation = bodyRotation;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    r->material = nullptr;  // Bullet keeps one friction per body: the first collider's
    r->syncMaterial();
    body.setDamping(0.0f, 0.0f);
    // An earlier build without colliders may have switched contact response off; unless it is
    // cleared, the body would pass through everything after gaining its first collider.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // Without this flag `addRigidBody` would overwrite the body's gravity with that of the Bullet
    // world.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    for (std::size_t i = 0; i < r->colliders.size(); ++i)
      if (Collider* c = r->colliders[i]) {
        c->m_record = r;
        c->m_childIndex = static_cast<int>(i);
      }
    rb->m_record = r;
    // Comes before `addRigidBody`, because Bullet sorts a body into its lists and collision groups
    // by whether it is static or kinematic at that moment.
    rb->applyMassProperties();
    w.world.addRigidBody(&body);
    body.setGravity(rb->useGravity() ? toBt(m_gravity) : btVector3(0, 0, 0));
  }

  if (w.killed.empty()) return;
  // Each holder of raw record pointers is purged first and `records` last, since the tests on
  // `moving` and `movedStill` still read `dead` through those pointers.
  for (BodyRecord* record : w.killed) w.contacts.forget(record);
  w.killed.clear();
  std::erase_if(w.moving, [](const BodyRecord* r) { return r->dead; });
  std::erase_if(w.movedStill, [](const BodyRecord* r) { return r->dead; });
  std::erase_if(w.records, [](const std::unique_ptr<BodyRecord>& r) { return r->dead; });
}

}  // namespace cs
