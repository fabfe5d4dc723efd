#pragma once

// Internal to the physics library: turns Bullet's contact manifolds into enter/stay/exit
// callbacks on components.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

class btDispatcher;

namespace cs::detail {

struct BodyRecord;

class ContactTracker {
 public:
  /// Reads this step's manifolds, works out which pairs started, kept or stopped touching, and
  /// calls the components of both sides: exits first, then enters and stays, each in the order
  /// of the records' creation.
  void update(btDispatcher& dispatcher);
  /// Drops every pair with this record (it is being freed); no exit is reported for them.
  void forget(const BodyRecord* record);
  void clear() { m_touching.clear(); }

 private:
  struct Side {
    BodyRecord* record = nullptr;
    int child = -1;  ///< compound child index of the collider at the strongest point
  };
  struct Pair {
    uint64_t idA = 0, idB = 0;  ///< record ids, idA < idB
    Side a, b;
    Vec3 point{0.0f};
    Vec3 normalOnB{0.0f, 1.0f, 0.0f};  ///< world normal pointing from b to a
    float impulse = 0.0f;
    float distance = 0.0f;  ///< deepest point, metres (negative when penetrating)
    bool trigger = false;
  };
  static bool keyLess(const Pair& x, const Pair& y) {
    return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
  }
  static bool sameKey(const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }
  void deliver(const Pair& pair, int phase) const;

  std::vector<Pair> m_touching;  ///< pairs touching after the last step, sorted by key
  std::vector<Pair> m_found;     ///< scratch: this step's manifolds
  std::vector<Pair> m_next;      ///< scratch: the pairs touching after this step
  std::vector<const Pair*> m_exits, m_enters, m_stays;
};

}  // namespace cs::detail
