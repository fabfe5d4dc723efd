/*
 * Sets a flare's brightness on each update from the value captured at waking, not from the current
 * one, so the dimming never compounds between frames.
 */
#include "cars/distance_dimmed_flare.h"

#include "cars/flare_dimming.h"
#include "platform/core/game_object.h"
#include "platform/render/lens_flare.h"

namespace cs {

void DistanceDimmedFlare::awake() {
  m_flare = gameObject().getComponent<LensFlare>();
  if (m_flare) m_base = m_flare->brightness;
}

void DistanceDimmedFlare::update() {
  if (m_flare)
    m_flare->brightness = dimmedFlareBrightness(gameObject(), distancePivot(), m_base) * strength();
}

}  // namespace cs
