/*
 * Keeps the brightness found at `awake` as the base and recomputes from it at each `update`, so
 * the dimming never compounds.
 */
#include "cars/rear_lens_flare.h"

#include "cars/flare_dimming.h"
#include "platform/core/game_object.h"
#include "platform/render/lens_flare.h"

namespace cs {

void RearLensFlare::awake() {
  m_flare = gameObject().getComponent<LensFlare>();
  if (m_flare) m_base = m_flare->brightness;
}

void RearLensFlare::update() {
  if (m_flare) m_flare->brightness = dimmedFlareBrightness(gameObject(), pivot.get(), m_base);
}

}  // namespace cs
