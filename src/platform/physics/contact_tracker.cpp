#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/events.h"
#include "platform/physics/physics_world_impl.h"

namespace cs::detail {

namespace {

// A pair that was not touching must really touch (or push) to start: Bullet keeps points up to
// its breaking distance (2 cm) apart, and counting those would make a resting pair flicker
// between enter and exit. Once touching, the pair stays so until its manifold has no point left.
constexpr float kEnterDistance = 0.0f;

enum class Phase { Enter, Stay, Exit };

/// Velocity of a body's point: as it was before the step for a new contact (the speed of the
/// impact), as it is now for a lasting one.
Vec3 velocityAt(const BodyRecord* record, const Vec3& point, bool beforeStep) {
  const btRigidBody* body = record->body();
  if (!body) return Vec3(0.0f);
  const Vec3 arm = point - toVec(body->getCenterOfMassPosition());
  if (beforeStep)
    return record->velocityBeforeStep + glm::cross(record->angularVelocityBeforeStep, arm);
  return toVec(body->getVelocityInLocalPoint(toBt(arm)));
}

/// The object a side stands for in the other side's event: the collider's own object.
GameObject* eventObject(const BodyRecord* record, const Collider* collider) {
  return collider ? &collider->gameObject() : record->owner();
}

template <class Fn>
void callComponents(GameObject* target, Fn&& fn) {
  if (!target || target->destroyed() || !target->activeInHierarchy()) return;
  // By index and re-read each time: a callback may add components to the object.
  const auto& components = target->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c && !c->destroyed() && c->isActiveAndEnabled()) fn(*c);
  }
}

/// Calls the collider's object and, when different, the object of the body it moves with.
template <class Fn>
void callSide(const BodyRecord* record, const Collider* collider, Fn&& fn) {
  GameObject* first = eventObject(record, collider);
  callComponents(first, fn);
  if (record->rigidbody) {
    GameObject* bodyObject = &record->rigidbody->gameObject();
    if (bodyObject != first) callComponents(bodyObject, fn);
  }
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
  m_found.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    BodyRecord* r0 = recordOf(manifold->getBody0());
    BodyRecord* r1 = recordOf(manifold->getBody1());
    if (!r0 || !r1 || r0->dead || r1->dead || r0 == r1) continue;

    int best = 0;
    float minDistance = manifold->getContactPoint(0).getDistance();
    for (int p = 1; p < points; ++p) {
      const btManifoldPoint& candidate = manifold->getContactPoint(p);
      const btManifoldPoint& current = manifold->getContactPoint(best);
      minDistance = std::min(minDistance, candidate.getDistance());
      if (candidate.getAppliedImpulse() > current.getAppliedImpulse() ||
          (candidate.getAppliedImpulse() == current.getAppliedImpulse() &&
           candidate.getDistance() < current.getDistance()))
        best = p;
    }
    const btManifoldPoint& point = manifold->getContactPoint(best);
    Pair pair;
    const Vec3 normalOnBody1 = toVec(point.m_normalWorldOnB);  // from body 1 towards body 0
    pair.point = (toVec(point.getPositionWorldOnA()) + toVec(point.getPositionWorldOnB())) * 0.5f;
    pair.impulse = point.getAppliedImpulse();
    pair.distance = minDistance;
    pair.trigger = r0->kind == BodyKind::Trigger || r1->kind == BodyKind::Trigger;
    const Side s0{r0, point.m_index0};
    const Side s1{r1, point.m_index1};
    if (r0->id < r1->id) {
      pair.idA = r0->id, pair.idB = r1->id, pair.a = s0, pair.b = s1;
      pair.normalOnB = normalOnBody1;
    } else {
      pair.idA = r1->id, pair.idB = r0->id, pair.a = s1, pair.b = s0;
      pair.normalOnB = -normalOnBody1;
    }
    m_found.push_back(pair);
  }

  // A compound meets another object through one manifold per child: merge them per pair,
  // keeping the strongest point.
  std::stable_sort(m_found.begin(), m_found.end(), keyLess);
  std::size_t merged = 0;
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    if (merged > 0 && sameKey(m_found[merged - 1], m_found[i])) {
      Pair& kept = m_found[merged - 1];
      const float distance = std::min(kept.distance, m_found[i].distance);
      if (m_found[i].impulse > kept.impulse) kept = m_found[i];
      kept.distance = distance;
    } else {
      m_found[merged++] = m_found[i];
    }
  }
  m_found.resize(merged);

  // The lists are members so that a step allocates nothing once they have grown.
  std::vector<Pair>& touching = m_next;
  std::vector<const Pair*>& exits = m_exits;
  std::vector<const Pair*>& enters = m_enters;
  std::vector<const Pair*>& stays = m_stays;
  touching.clear(), exits.clear(), enters.clear(), stays.clear();
  touching.reserve(m_found.size());  // no reallocation below: `enters` and `stays` point into it
  std::size_t old = 0;
  for (const Pair& pair : m_found) {
    while (old < m_touching.size() && keyLess(m_touching[old], pair))
      exits.push_back(&m_touching[old++]);
    const bool wasTouching = old < m_touching.size() && sameKey(m_touching[old], pair);
    if (wasTouching) ++old;
    if (wasTouching || pair.distance <= kEnterDistance || pair.impulse > 0.0f) {
      touching.push_back(pair);
      (wasTouching ? stays : enters).push_back(&touching.back());
    }
  }
  while (old < m_touching.size()) exits.push_back(&m_touching[old++]);

  // Callbacks may disable colliders (their records die but stay allocated until the next flush)
  // or move bodies; they never change the lists walked here.
  for (const Pair* pair : exits) deliver(*pair, static_cast<int>(Phase::Exit));
  for (const Pair* pair : enters) deliver(*pair, static_cast<int>(Phase::Enter));
  for (const Pair* pair : stays) deliver(*pair, static_cast<int>(Phase::Stay));
  m_touching.swap(touching);
}

void ContactTracker::deliver(const Pair& pair, int phaseValue) const {
  const Phase phase = static_cast<Phase>(phaseValue);
  const BodyRecord* ra = pair.a.record;
  const BodyRecord* rb = pair.b.record;
  if (ra->dead || rb->dead) return;
  Collider* ca = ra->collider(pair.a.child);
  Collider* cb = rb->collider(pair.b.child);
  if (!ca || !cb) return;

  if (pair.trigger) {
    const TriggerEvent forA{eventObject(rb, cb), cb};
    const TriggerEvent forB{eventObject(ra, ca), ca};
    auto call = [phase](const TriggerEvent& event) {
      return [phase, &event](Component& c) {
        if (phase == Phase::Exit)
          c.onTriggerExit(event);
        else if (phase == Phase::Enter)
          c.onTriggerEnter(event);
      };
    };
    callSide(ra, ca, call(forA));
    if (!rb->dead) callSide(rb, cb, call(forB));
    return;
  }

  const bool impact = phase == Phase::Enter;
  const Vec3 relative = velocityAt(ra, pair.point, impact) - velocityAt(rb, pair.point, impact);
  const CollisionEvent forA{eventObject(rb, cb), cb,       pair.point,
                            pair.normalOnB,      relative, pair.impulse};
  const CollisionEvent forB{eventObject(ra, ca), ca,        pair.point,
                            -pair.normalOnB,     -relative, pair.impulse};
  auto call = [phase](const CollisionEvent& event) {
    return [phase, &event](Component& c) {
      if (phase == Phase::Exit)
        c.onCollisionExit(event);
      else if (phase == Phase::Enter)
        c.onCollisionEnter(event);
      else
        c.onCollisionStay(event);
    };
  };
  callSide(ra, ca, call(forA));
  if (!rb->dead) callSide(rb, cb, call(forB));
}

void ContactTracker::forget(const BodyRecord* record) {
  std::erase_if(m_touching,
                [record](const Pair& p) { return p.a.record == record || p.b.record == record; });
}

}  // namespace cs::detail
