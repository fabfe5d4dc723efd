/*
 * Adds up fixed steps of throttle without movement and calls `onStuck` at the limit.
 */
#include "racing/player_stuck_watch.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "racing/car_engine.h"

namespace cs {

void PlayerStuckWatch::fixedUpdate() {
  const CarEngine* car = gameObject().getComponent<CarEngine>();
  const bool trying = car && car->_start && std::fabs(car->controllerThrottle()) > 0.1f;
  if (!trying || std::fabs(car->GetCurrentMPS()) > stuckSpeed) {
    m_stuckFor = 0.0f;
    return;
  }
  m_stuckFor += engine().time().fixedDelta();
  if (m_stuckFor < stuckSeconds) return;
  // Starting again from zero gives the car another full `stuckSeconds` before the next call.
  m_stuckFor = 0.0f;
  if (onStuck) onStuck();
}

}  // namespace cs
