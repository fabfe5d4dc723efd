/*
 * Finds the closest live respawn point, removes pickups whose saved flag is already 1, and spins
 * and bobs objects about the height they had at start.
 */
#include "driving/trigger_markers.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/save/save_store.h"
#include "state/the_manager.h"

namespace cs {

GameObject* RestartCarPositions::nearest(const Vec3& position) const {
  GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (const Ref<GameObject>& ref : restartPositions) {
    GameObject* point = ref.get();
    if (!point) continue;
    const float d = glm::distance(point->transform().position(), position);
    // The first live point is taken at whatever distance, so `bestDistance` needs no sentinel
    // value.
    if (!best || d < bestDistance) {
      best = point;
      bestDistance = d;
    }
  }
  return best;
}

void ItemProperties::start() {
  if (TheManager::store().getInt(itemType + itemID) == 1) engine().destroy(gameObject());
}

void DiamondProperties::start() {
  if (TheManager::store().getInt("DiamondCollected" + diamondID) == 1)
    engine().destroy(gameObject());
}

void PickupSpinner::start() {
  m_baseY = transform().localPosition().y;
  // A phase taken from world x and z keeps neighbouring pickups out of step.
  m_phase = transform().position().x * 0.37f + transform().position().z * 0.11f;
}

void PickupSpinner::update() {
  const float t = static_cast<float>(engine().time().time()) + m_phase;
  Vec3 p = transform().localPosition();
  // Offset from the stored base, not the current height, so the bob cannot drift.
  p.y = m_baseY + std::sin(t * 2.0f) * bobHeight;
  transform().setLocalPosition(p);
  transform().setLocalEulerAngles({0.0f, std::fmod(t * degreesPerSecond, 360.0f), 0.0f});
}

}  // namespace cs
