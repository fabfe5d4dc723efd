#include "cars/front_lens.h"

#include "cars/current_car.h"
#include "cars/flare_dimming.h"
#include "platform/core/game_object.h"
#include "platform/render/lens_flare.h"

namespace cs {

void FrontLens::awake() {
  m_flare = gameObject().getComponent<LensFlare>();
  if (m_flare) m_base = m_flare->brightness;
}

void FrontLens::update() {
  if (m_flare)
    m_flare->brightness = dimmedFlareBrightness(gameObject(), pivot.get(), m_base) *
                          CurrentCar::currentHeadLensFlareStrenght;
}

}  // namespace cs
