/*
 * Start applies the first reading of the sun, and after that the lamp is touched only on frames
 * where the reading flips.
 */
#include "cars/behaviour/headlights_by_daylight.h"

#include "cars/current_car.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/sky.h"

namespace cs {

bool HeadlightsByDaylight::dark() const {
  const Sky* sky = engine().activeComponents<Sky>().first();
  return sky && sky->sunDirection().y < kDuskElevation;
}

void HeadlightsByDaylight::start() {
  m_dark = dark();
  apply(m_dark);
}

void HeadlightsByDaylight::update() {
  const bool now = dark();
  if (now == m_dark) return;
  // Stored before applying, so a change that finds no lamp is not retried until the next flip.
  m_dark = now;
  apply(now);
}

void HeadlightsByDaylight::apply(bool on) {
  if (Light* lamp = CurrentCar::headLight.get()) lamp->setEnabled(on);
}

}  // namespace cs
