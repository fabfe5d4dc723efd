#include "racing/car_control.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "racing/car_engine.h"

namespace cs {

void CarControl::awake() {
  m_car = gameObject().getComponent<CarEngine>();
}

void CarControl::fixedUpdate() {
  if (!m_car) return;
  const DriveInput in = inputs.write(engine().time().fixedDelta(), m_car->GetCurrentMPS() * 3.6f,
                                     m_car->slideAngle());
  // The race car takes one pedal axis: gas forwards, brake (and then reverse) backwards.
  const float vertical = in.gas - in.brake;
  m_car->GetInput(in.steer, vertical, vertical, in.handbrake);
}

}  // namespace cs
