#include "racing/car_control.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "racing/car_engine.h"

namespace cs {

void CarControl::awake() {
  m_car = gameObject().getComponent<CarEngine>();
}

void CarControl::fixedUpdate() {
  if (!m_car) return;
  const RaceDriveAxes a = inputs.read(engine().service<Input>());
  m_car->GetInput(a.horizontal, a.vertical, a.vertical, a.handbrake);
}

}  // namespace cs
